#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "framework/haptics/TapticType.h"

namespace Zarvik {

class TapticClient;

// Forwards feedback requests to the configured back-end while the user's switch (stored)
// and the application's switch (settings) are both on.
class TapticManager : public Engine::Component {
public:
    static TapticManager* Instance();

    bool Enabled() const;
    // Stores the value, then raises OnTapticEnabled, also when it did not change.
    void SetEnabled(bool value);
    Engine::Event<bool> OnTapticEnabled;

    void Call(TapticType type);
    TapticClient* Client() const;

    void OnCreate() override;

private:
    Engine::Ref<TapticClient> _tapticClient;
};

}  // namespace Zarvik
