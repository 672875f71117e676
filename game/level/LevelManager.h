#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

#include <memory>
#include <string>
#include <vector>

namespace Vorn {

class Character;
class Finish;
class LevelSettings;
class Player;
class UIManager;

// The hub of one race: builds it from the saved level index, deals colours and nicknames,
// decides the outcome once, pays and reports it, and raises the events racers stop on.
class LevelManager : public Engine::Component {
public:
    enum class Outcome { None, Won, Lost };
    // Why a lost race was lost: the player fell off the course, or another racer finished first.
    enum class LoseReason { None, FellOff, Beaten };

    // The live manager, or null once its scene is gone.
    static LevelManager* Instance();

    Engine::Event<> OnLevelStarted;
    Engine::Event<> OnFinished;
    Engine::Event<> OnLose;
    Engine::Event<> OnWin;

    std::shared_ptr<Vorn::LevelSettings> levelSettings;
    Engine::Ref<UIManager> ui;

    void Serialize(Engine::Archive& a) override;
    void OnCreate() override;

    // Called by the finish with the first racer whose body crossed it.
    void CharacterFinished(Character& finishedCharacter);
    // The player fell off the course (the fall-out volume calls it).
    void Lose();
    void StartLevel();
    void Restart();

    Vorn::Player* Player() const;
    const std::vector<Engine::Ref<Character>>& Characters() const { return _characters; }
    Vorn::Finish* Finish() const;
    UIManager* UI() const;
    const Vorn::LevelSettings* LevelSettings() const { return levelSettings.get(); }
    Outcome RaceOutcome() const { return _outcome; }
    LoseReason HowLost() const { return _loseReason; }
    // The racer that crossed the finish first; null until then, and when the player fell.
    Character* Winner() const;
    // The name a racer races under: its tag's (the player's saved nickname, a bot's dealt one).
    static std::string NicknameOf(const Character& racer);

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
