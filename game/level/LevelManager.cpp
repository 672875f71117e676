#include "game/level/LevelManager.h"

#include "engine/core/Archive.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "framework/util/ServiceRegistry.h"
#include "game/finish/Finish.h"
#include "game/hud/UIManager.h"
#include "game/level/LevelSettings.h"
#include "game/race/RaceServices.h"
#include "game/racers/NicknameView.h"
#include "game/racers/Player.h"

#include <algorithm>
#include <array>
#include <limits>

namespace Vorn {

using namespace Engine;

namespace {

constexpr std::array kRacerColors{BlockType::Diamond, BlockType::Gold, BlockType::Emerald, BlockType::RedStone};

// A stable sort by one random key 0…9 per element, drawn in list order.
template <class T> std::vector<T> ShuffleByKey(const std::vector<T>& items) {
    // Keys 7, 2, 7, 0 turn A, B, C, D into D, B, A, C: items with equal keys keep their list
    // order. With more than ten items some keys must repeat.
    std::vector<std::pair<int, T>> keyed;
    for (const T& item : items) keyed.emplace_back(Random::Range(0, 10), item);
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<T> out;
    for (auto& [key, item] : keyed) out.push_back(item);
    return out;
}

std::string LevelName(int level) { return fmt::format("Level{}", level); }

// Saved numbers stop at the ends of int instead of wrapping round.
int AddSaturated(int value, int amount) {
    int sum = 0;
    // The builtin returns true on overflow, so 2147483000 + 1200 gives 2147483647. An amount of 0
    // cannot overflow, so its sign alone tells which end was passed.
    if (!__builtin_add_overflow(value, amount, &sum)) return sum;
    return amount > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
}

}  // namespace

LevelManager* LevelManager::Instance() { return dynamic_cast<LevelManager*>(RaceContext::Current()); }

void LevelManager::Serialize(Archive& a) { a("levelSettings", levelSettings)("ui", ui); }

Player* LevelManager::Player() const { return _player.Get(); }
Finish* LevelManager::Finish() const { return _finish.Get(); }
Character* LevelManager::Winner() const { return _winner.Get(); }
UIManager* LevelManager::UI() const { return ui.Get(); }

std::optional<std::shared_ptr<Material>> LevelManager::ArmourOf(BlockType colour) const {
    if (!levelSettings) return std::nullopt;
    return levelSettings->GetMaterialByType(colour);
}

NicknameView* LevelManager::SpawnNicknameView() {
    UIManager* u = UI();
    return u ? u->SpawnNicknameView() : nullptr;
}

void LevelManager::OnCreate() {
    Zarvik::ServiceRegistry& services = Zarvik::ServiceRegistry::Of(world());
    if (RaceContext* live = services.Find<RaceContext>(); live && live != this) {
        world().Destroy(&gameObject());
        return;
    }
    services.Set<RaceContext>(*this);
    Initialize();
}

void LevelManager::Initialize() {
    LoadLevel();
    _characters.clear();
    for (Character* c : world().FindAll<Character>()) _characters.emplace_back(c);
    // Qualified because inside this class the plain names Player and Finish mean the methods, not
    // the types.
    _player = world().FindFirst<Vorn::Player>();
    _finish = world().FindFirst<Vorn::Finish>();
    DealColors();
    UpdateBotsNickname();
    RaceServices::ReportProgression(RaceServices::Progression::Start, LevelName(RaceServices::SavedLevel()));
}

void LevelManager::LoadLevel() {
    if (!levelSettings || levelSettings->Levels().empty()) {
        Log::Error("LevelManager: the level settings hold no level template; no course is loaded");
        return;
    }
    const auto& levels = levelSettings->Levels();
    int count = static_cast<int>(levels.size());
    // Levels repeat once the saved index passes the end: with 3 templates, 7 gives 1. Adding count
    // keeps a negative index in range, so -1 gives 2. The check for an empty list above keeps
    // count from being 0.
    int index = ((RaceServices::SavedLevel() % count) + count) % count;
    GameObject* level = levels[static_cast<std::size_t>(index)].Get();
    if (!level) {
        Log::Error("LevelManager: level template {} is missing; no course is loaded", index);
        return;
    }
    world().Instantiate(*level, Vec3(0, 0, 0), QuatIdentity(), nullptr);
}

void LevelManager::DealColors() {
    std::vector<BlockType> colors = ShuffleByKey(std::vector<BlockType>(kRacerColors.begin(), kRacerColors.end()));
    // Four racers get four different colours; a fifth would take the first colour again.
    for (std::size_t i = 0; i < _characters.size(); ++i)
        if (Character* c = _characters[i].Get()) c->Initialize(colors[i % colors.size()]);
}

void LevelManager::UpdateBotsNickname() {
    std::vector<std::string> names =
        levelSettings ? ShuffleByKey(levelSettings->Nicknames()) : std::vector<std::string>{};
    if (names.size() < _characters.size())
        Log::Error("LevelManager: {} nicknames for {} racers; the racers past the list keep their tags empty",
                   names.size(), _characters.size());
    Vorn::Player* player = Player();
    // Names go by position, and the player's position uses one up without showing it. The list
    // therefore needs as many names as there are racers, not bots.
    for (std::size_t i = 0; i < _characters.size() && i < names.size(); ++i) {
        Character* c = _characters[i].Get();
        if (c && !(player && &c->gameObject() == &player->gameObject())) c->UpdateNickname(names[i]);
    }
}

void LevelManager::StartLevel() {
    OnLevelStarted.Invoke();
    if (UIManager* u = UI()) u->OpenGameplayPage();
}

void LevelManager::CharacterFinished(Character& finishedCharacter) {
    if (_outcome != Outcome::None) return;
    _winner = &finishedCharacter;
    OnFinished.Invoke();
    Vorn::Player* player = Player();
    if (player && &finishedCharacter.gameObject() == &player->gameObject())
        Win();
    else
        LoseRace(LoseReason::Beaten);
}

void LevelManager::Win() {
    if (_outcome != Outcome::None) return;
    _outcome = Outcome::Won;
    RaceServices::PlaySound(RaceServices::Sound::Win);
    RaceServices::CallHaptic(RaceServices::Haptic::NotificationSuccess);
    if (UIManager* u = UI()) u->OpenWinPage();
    int reward = levelSettings ? levelSettings->RandomWinMoneyCount() : 0;
    auto outcome = RaceServices::BeginOutcome();
    RaceServices::SetSavedMoney(AddSaturated(RaceServices::SavedMoney(), reward));
    if (UIManager* u = UI()) u->AddEarnedMoney(reward);
    int level = RaceServices::SavedLevel();
    RaceServices::ReportProgression(RaceServices::Progression::Complete, LevelName(level));
    RaceServices::SetSavedLevel(AddSaturated(level, 1));
    outcome.Commit();
    OnWin.Invoke();
}

void LevelManager::Lose() { LoseRace(LoseReason::FellOff); }

void LevelManager::LoseRace(LoseReason reason) {
    if (_outcome != Outcome::None) return;
    _outcome = Outcome::Lost;
    _loseReason = reason;
    RaceServices::PlaySound(RaceServices::Sound::Lose);
    if (UIManager* u = UI()) u->OpenLosePage();
    int amount = levelSettings ? levelSettings->LoseMoneyCount() : 0;
    RaceServices::SetSavedMoney(AddSaturated(RaceServices::SavedMoney(), amount));
    if (UIManager* u = UI()) u->AddEarnedMoney(amount);
    RaceServices::ReportProgression(RaceServices::Progression::Fail, LevelName(RaceServices::SavedLevel()));
    OnLose.Invoke();
}

void LevelManager::Restart() { RaceServices::ReloadLevel(); }

}  // namespace Vorn
