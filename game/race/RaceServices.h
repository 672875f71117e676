#pragma once

#include "engine/core/Event.h"
#include "engine/platform/PrefsStore.h"

#include <string>

namespace Vorn {

// The application services the race calls (saved values, sounds, haptics, analytics, scene
// reload), each behind one function so the race reads the same whichever backs them.
class RaceServices {
public:
    enum class Sound { BlockImpact = 0, Win = 1, Lose = 2, Collide = 3, BridgeStep = 4, Gate = 5 };
    enum class Haptic { ImpactLight = 0, ImpactMedium = 1, NotificationSuccess = 3, NotificationWarning = 5 };
    enum class Progression { Start, Complete, Fail };

    // The store the saved values live in; none: reads give the defaults, writes are dropped.
    static void UsePrefs(Engine::PrefsStore* store);

    static int SavedLevel();
    static void SetSavedLevel(int level);
    static int SavedMoney();
    static void SetSavedMoney(int money);
    static std::string SavedNickname();
    // The saved values written until Commit (the reward and the level advance of one
    // outcome) land together: a game killed part way through has paid nothing, never half.
    static Engine::PrefsStore::Transaction BeginOutcome();

    // `pitchScale` multiplies the effect's own pitch.
    static void PlaySound(Sound sound, float pitchScale = 1);
    // The sound of a block laid into the `step`th step from a bridge's foot: higher up the climb.
    static void PlayBridgeStep(int step);
    static void CallHaptic(Haptic haptic);
    // `levelName` is "Level{n}".
    static void ReportProgression(Progression status, const std::string& levelName);
    static void ReloadLevel();

    // Raised after each request, for whoever presents it (and for tests).
    static Engine::Event<Sound>& SoundPlayed();
    static Engine::Event<Haptic>& HapticCalled();
    static Engine::Event<Progression, const std::string&>& ProgressionReported();
};

}  // namespace Vorn
