#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "framework/util/ServiceRegistry.h"

#include <string>

namespace Zarvik {

// Watches internet availability: resolves the configured host and pings it about once a
// second. The probe runs off the main thread; its result is taken up on the main thread.
class NetworkManager : public Engine::Component {
public:
    static NetworkManager* Instance() { return ServiceRegistry::Current<NetworkManager>(); }

    bool HasConnection() const { return _hasConnection; }
    // Raised only on a change, after the new value is stored.
    Engine::Event<bool> OnChangeInternetAvailability;

    void OnCreate() override;
    void OnEnable() override;

private:
    void SetHasConnection(bool value);
    Engine::Routine PingUpdate();

    static constexpr int PingTimeoutMs = 4999;

    bool _hasConnection = false;
    bool _startPending = false;
    std::string _host;
};

}  // namespace Zarvik
