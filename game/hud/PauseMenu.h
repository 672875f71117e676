#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace Vorn {

// The race's pause: the gameplay page's pause button, Escape, P or a controller's Start open
// the overlay (and close it again); losing the window's focus opens it too. While it is up
// the game's time stands still, until Resume or Restart.
class PauseMenu : public Engine::Component {
public:
    Engine::Ref<Engine::GameObject> overlay;  // a page fading on unscaled time

    void Serialize(Engine::Archive& a) override;
    void OnBeforeFirstFrame() override;
    void OnFrame() override;
    void OnDestroy() override;

    void Pause();
    void Resume();
    void Toggle();
    // Resumes first, so the reloaded level does not start frozen.
    void Restart();
    bool IsOpen() const { return _open; }

private:
    // Only a race under way pauses with the overlay.
    bool CanPause() const;
    void OnPauseChanged(bool paused);
    void ShowOverlay(bool shown);

    bool _open = false;
    bool _subscribed = false;
    Engine::Event<bool>::HandlerId _pauseHandler = 0;
};

}  // namespace Vorn
