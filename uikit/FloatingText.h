#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

#include <string>

namespace Engine {
class RectTransform;
class Text;
}  // namespace Engine

namespace Trevane {

// The label of a pooled floating text.
class FloatingText : public Engine::Component {
public:
    void Serialize(Engine::Archive& a) override;

    Engine::Text* Text() const;
    Engine::RectTransform* RectTransform() const;
    // Colour with alpha, so a reused text is opaque again.
    void Initialize(const std::string& text, Engine::Color color);

private:
    Engine::Ref<Engine::Text> _text;
    Engine::Ref<Engine::RectTransform> _rectTransform;
};

}  // namespace Trevane
