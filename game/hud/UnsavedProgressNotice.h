#pragma once

#include "engine/core/Component.h"

namespace Vorn {

// Tells the player, on the first start page of a run whose saves cannot be kept, that
// progress is not being saved; hides its object everywhere else.
class UnsavedProgressNotice : public Engine::Component {
public:
    void OnCreate() override;
};

}  // namespace Vorn
