#pragma once

#include <functional>

namespace Orvel {

// The social-network SDK: initialisation completes through a callback, possibly frames later.
class ISocialService {
public:
    virtual ~ISocialService() = default;
    virtual bool IsInitialized() const = 0;
    virtual void Initialize(std::function<void()> onInitialized) = 0;
    virtual void ActivateApp() = 0;
};

}  // namespace Orvel
