#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/UiAction.h"

#include <vector>

namespace Trevane {

// Reacts as soon as the pointer goes down on its element, not on release.
class PointerDownButton : public Engine::Component, public Engine::IPointerDownHandler {
public:
    Engine::Event<> PointerDown;
    std::vector<Engine::UiAction> pointerDownActions;

    void Serialize(Engine::Archive& a) override;
    void OnPointerDown(const Engine::PointerEventData& event) override;
};

}  // namespace Trevane
