#include "game/hud/PauseMenu.h"

#include "engine/core/Archive.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "framework/timing/TimeManager.h"
#include "game/hud/UIManager.h"
#include "game/race/RaceContext.h"
#include "uikit/BasePage.h"

namespace Vorn {

using Engine::GamepadButton;
using Engine::Key;

void PauseMenu::Serialize(Engine::Archive& a) { a("overlay", overlay); }

// The time service outlives the level, so the handler is taken off again in OnDestroy.
void PauseMenu::OnBeforeFirstFrame() {
    Zarvik::ITimeManager* time = Zarvik::TimeManager::Instance();
    if (!time) return;
    Engine::Ref<PauseMenu> self(this);
    _pauseHandler = time->OnPauseEvent().Add([self](bool paused) {
        if (PauseMenu* menu = self.Get()) menu->OnPauseChanged(paused);
    });
    // Remembered apart from the handler id, so OnDestroy removes nothing when no time service was
    // there to subscribe to.
    _subscribed = true;
}

void PauseMenu::OnDestroy() {
    if (Zarvik::ITimeManager* time = Zarvik::TimeManager::Instance(); time && _subscribed)
        time->OnPauseEvent().Remove(_pauseHandler);
}

void PauseMenu::OnFrame() {
    const Engine::Input& input = Engine::Input::Of(world());
    if (input.GetKeyDown(Key::Escape) || input.GetKeyDown(Key::P) || input.GetGamepadButtonDown(GamepadButton::Start))
        Toggle();
}

bool PauseMenu::CanPause() const {
    RaceContext* race = RaceContext::Current();
    UIManager* ui = race ? race->UI() : nullptr;
    return ui && ui->CurrentPage() == UIManager::Page::Gameplay && race->RaceOutcome() == RaceContext::Outcome::None;
}

// A pause from elsewhere (the window losing focus) opens the overlay and becomes its pause.
void PauseMenu::OnPauseChanged(bool paused) {
    if (paused && !_open && CanPause())
        Pause();
    else if (!paused && _open) {
        // Time is already running again here, so only the overlay and the flag follow; Resume
        // would set the time service once more.
        _open = false;
        ShowOverlay(false);
    }
}

void PauseMenu::Pause() {
    if (_open || !CanPause()) return;
    // Set before SetIsPaused, so a pause event raised by that call finds the menu open and does
    // not start a second Pause. Resume clears it first for the same reason.
    _open = true;
    ShowOverlay(true);
    if (Zarvik::ITimeManager* time = Zarvik::TimeManager::Instance()) time->SetIsPaused(true);
}

void PauseMenu::Resume() {
    if (!_open) return;
    _open = false;
    ShowOverlay(false);
    if (Zarvik::ITimeManager* time = Zarvik::TimeManager::Instance()) time->SetIsPaused(false);
}

void PauseMenu::Toggle() { _open ? Resume() : Pause(); }

void PauseMenu::Restart() {
    Resume();
    if (RaceContext* race = RaceContext::Current()) race->Restart();
}

void PauseMenu::ShowOverlay(bool shown) {
    Engine::GameObject* page = overlay.Get();
    if (!page) return;
    if (auto* base = page->GetComponent<Trevane::BasePage>())
        shown ? base->Show() : base->Hide();
    else
        page->SetActive(shown);
}

}  // namespace Vorn
