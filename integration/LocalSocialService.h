#pragma once

#include "integration/ISocialService.h"

namespace Orvel {

// Stands in for the social-network SDK: initialisation completes at the start of the next
// frame of the current world, as a real SDK's callback would arrive later.
class LocalSocialService final : public ISocialService {
public:
    bool IsInitialized() const override { return _initialized; }
    void Initialize(std::function<void()> onInitialized) override;
    void ActivateApp() override { ++_activations; }

    int Activations() const { return _activations; }

private:
    bool _initialized = false;
    int _activations = 0;
};

}  // namespace Orvel
