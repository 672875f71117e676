#include "game/race/RaceServices.h"

#include "engine/platform/PrefsStore.h"
#include "framework/audio/SFXPlayer.h"
#include "framework/core/Framework.h"
#include "framework/data/DataManager.h"
#include "framework/haptics/TapticManager.h"
#include "framework/scenes/SceneManager.h"
#include "game/race/StepPitch.h"
#include "integration/OutsideServices.h"

#include <algorithm>

namespace Vorn {

namespace {
Engine::PrefsStore* g_prefs = nullptr;
constexpr const char* kLevelKey = "Level";
constexpr const char* kMoneyKey = "Money";
constexpr const char* kNicknameKey = "Nickname";
constexpr const char* kDefaultNickname = "Player";
}  // namespace

void RaceServices::UsePrefs(Engine::PrefsStore* store) { g_prefs = store; }

// The data container when the framework runs; a bare store in race-only scenes.
namespace {
Zarvik::DataContainer* Container() {
    Zarvik::IDataManager* data = Zarvik::DataManager::Instance();
    return data ? &data->DataContainer() : nullptr;
}
}  // namespace

int RaceServices::SavedLevel() {
    if (auto* c = Container()) return c->Level();
    return g_prefs ? std::max(0, g_prefs->GetInt(kLevelKey, 0)) : 0;
}
void RaceServices::SetSavedLevel(int level) {
    if (auto* c = Container())
        c->SetLevel(level);
    else if (g_prefs)
        g_prefs->SetInt(kLevelKey, level);
}
int RaceServices::SavedMoney() {
    if (auto* c = Container()) return c->Money();
    return g_prefs ? std::max(0, g_prefs->GetInt(kMoneyKey, 0)) : 0;
}
void RaceServices::SetSavedMoney(int money) {
    if (auto* c = Container())
        c->SetMoney(money);
    else if (g_prefs)
        g_prefs->SetInt(kMoneyKey, money);
}
Engine::PrefsStore::Transaction RaceServices::BeginOutcome() {
    return Engine::PrefsStore::Transaction(Container() ? &Zarvik::Framework::Prefs() : g_prefs);
}
std::string RaceServices::SavedNickname() {
    if (auto* c = Container()) return c->Nickname();
    return g_prefs ? g_prefs->GetString(kNicknameKey, kDefaultNickname) : kDefaultNickname;
}

void RaceServices::PlaySound(Sound sound, float pitchScale) {
    if (Zarvik::SFXPlayer* sfx = Zarvik::SFXPlayer::Instance())
        sfx->Play(static_cast<Zarvik::SFXName>(sound), pitchScale);
    SoundPlayed().Invoke(sound);
}

void RaceServices::PlayBridgeStep(int step) { PlaySound(Sound::BridgeStep, StepPitch::ForStep(step)); }

void RaceServices::CallHaptic(Haptic haptic) {
    if (Zarvik::TapticManager* taptic = Zarvik::TapticManager::Instance()) {
        switch (haptic) {
            case Haptic::ImpactLight: taptic->Call(Zarvik::TapticType::ImpactLight); break;
            case Haptic::ImpactMedium: taptic->Call(Zarvik::TapticType::ImpactMedium); break;
            case Haptic::NotificationSuccess: taptic->Call(Zarvik::TapticType::NotificationSuccess); break;
            case Haptic::NotificationWarning: taptic->Call(Zarvik::TapticType::NotificationWarning); break;
        }
    }
    HapticCalled().Invoke(haptic);
}

void RaceServices::ReportProgression(Progression status, const std::string& levelName) {
    using Orvel::ProgressionStatus;
    ProgressionStatus s = status == Progression::Start      ? ProgressionStatus::Start
                          : status == Progression::Complete ? ProgressionStatus::Complete
                                                            : ProgressionStatus::Fail;
    Orvel::OutsideServices::Analytics().SendProgressionEvent(s, levelName);
    ProgressionReported().Invoke(status, levelName);
}

void RaceServices::ReloadLevel() {
    if (Zarvik::ISceneManager* scenes = Zarvik::SceneManager::Instance())
        scenes->ChangeScene(Zarvik::SceneName::Level, true);
}

Engine::Event<RaceServices::Sound>& RaceServices::SoundPlayed() {
    static Engine::Event<Sound> e;
    return e;
}
Engine::Event<RaceServices::Haptic>& RaceServices::HapticCalled() {
    static Engine::Event<Haptic> e;
    return e;
}
Engine::Event<RaceServices::Progression, const std::string&>& RaceServices::ProgressionReported() {
    static Engine::Event<Progression, const std::string&> e;
    return e;
}

}  // namespace Vorn
