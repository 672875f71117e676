#include "framework/timing/NetworkManager.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/NetworkProbe.h"
#include "framework/core/ServiceSettings.h"
#include "framework/timing/NetworkSettings.h"
#include "framework/util/ServiceInstance.h"

#include <chrono>
#include <future>

namespace Zarvik {

void NetworkManager::OnCreate() {
    if (!ClaimServiceInstance(*this, DuplicateRule::DeactivateAndDestroy())) return;
    _host = ServiceSettings<NetworkSettings>::Get().networkProbeHost;
    _startPending = true;
}

void NetworkManager::OnEnable() {
    // Routines can only run on an enabled component, which this one is just after creation.
    if (!_startPending) return;
    // Cleared first so that enabling the component again does not start a second loop.
    _startPending = false;
    StartRoutine(PingUpdate());
}

void NetworkManager::SetHasConnection(bool value) {
    // The stored value starts as false, so a failed first probe raises no event.
    if (value == _hasConnection) return;
    _hasConnection = value;
    OnChangeInternetAvailability.Invoke(value);
}

Engine::Routine NetworkManager::PingUpdate() {
#ifdef __EMSCRIPTEN__
    // No threads to probe on and no ICMP in a browser: the page knows.
    while (true) {
        SetHasConnection(Engine::NetworkProbe::BrowserOnline());
        co_await Engine::WaitSeconds(1);
    }
#else
    while (true) {
        std::string host = _host;
        auto ready = [](const auto& f) { return f.wait_for(std::chrono::seconds(0)) == std::future_status::ready; };
        std::future<Engine::NetworkProbe::Lookup> lookup =
            std::async(std::launch::async, [host] { return Engine::NetworkProbe::ResolveHost(host); });
        while (!ready(lookup)) co_await Engine::NextFrame();
        Engine::NetworkProbe::Lookup found = lookup.get();
        if (!found.error.empty()) Engine::Log::Warning("{}", found.error);
        if (found.addresses.empty()) {
            SetHasConnection(false);
        } else {
            // The probe gives up after the timeout itself, so this wait always ends.
            std::string address = found.addresses.front();
            std::future<bool> ping = std::async(
                std::launch::async, [address] { return Engine::NetworkProbe::Ping(address, PingTimeoutMs); });
            while (!ready(ping)) co_await Engine::NextFrame();
            SetHasConnection(ping.get());
        }
        co_await Engine::WaitSeconds(1);
    }
#endif
}

}  // namespace Zarvik
