#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/race/RaceContext.h"

#include <memory>
#include <string>
#include <vector>

namespace Vorn {

// The hub of one race: builds it from the saved level index, deals colours and nicknames,
// decides the outcome once, pays and reports it, and raises the events racers stop on.
class LevelSettings;

class LevelManager : public Engine::Component, public RaceContext {
public:
    // The live manager, or null once its scene is gone.
    static LevelManager* Instance();

    std::shared_ptr<Vorn::LevelSettings> levelSettings;
    Engine::Ref<UIManager> ui;

    void Serialize(Engine::Archive& a) override;
    void OnCreate() override;

    void CharacterFinished(Character& finishedCharacter) override;
    void Lose() override;
    void StartLevel();
    void Restart() override;

    Vorn::Player* Player() const override;
    const std::vector<Engine::Ref<Character>>& Characters() const override { return _characters; }
    Vorn::Finish* Finish() const override;
    UIManager* UI() const override;
    const Vorn::LevelSettings* LevelSettings() const { return levelSettings.get(); }
    Outcome RaceOutcome() const override { return _outcome; }
    LoseReason HowLost() const override { return _loseReason; }
    Character* Winner() const override;
    std::optional<std::shared_ptr<Engine::Material>> ArmourOf(BlockType colour) const override;
    NicknameView* SpawnNicknameView() override;

private:
    void Initialize();
    void LoadLevel();
    void DealColors();
    void UpdateBotsNickname();
    void Win();
    void LoseRace(LoseReason reason);

    Engine::Ref<Vorn::Player> _player;
    std::vector<Engine::Ref<Character>> _characters;
    Engine::Ref<Vorn::Finish> _finish;
    Outcome _outcome = Outcome::None;
    LoseReason _loseReason = LoseReason::None;
    Engine::Ref<Character> _winner;
};

}  // namespace Vorn
