#pragma once

namespace Zarvik {

// For components that add OnSceneLoadPercentChangedHandler to
// ISceneManager::OnSceneLoadPercentChangedEvent; `percent` is the load's fraction, 0…1.
class ISceneLoadPercentChangedListener {
public:
    virtual ~ISceneLoadPercentChangedListener() = default;
    virtual void OnSceneLoadPercentChangedHandler(float percent) = 0;
};

}  // namespace Zarvik
