#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

#include <memory>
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
    void Lose();
    void StartLevel();
    void Restart();

    Vorn::Player* Player() const;
    const std::vector<Engine::Ref<Character>>& Characters() const { return _characters; }
    Vorn::Finish* Finish() const;
    UIManager* UI() const;
    const Vorn::LevelSettings* LevelSettings() const { return levelSettings.get(); }
    Outcome RaceOutcome() const { return _outcome; }
    // The racer that crossed the finish first; null until then, and when the player fell.
    Character* Winner() const;

private:
    void Initialize();
    void LoadLevel();
    void DealColors();
    void UpdateBotsNickname();
    void Win();

    Engine::Ref<Vorn::Player> _player;
    std::vector<Engine::Ref<Character>> _characters;
    Engine::Ref<Vorn::Finish> _finish;
    Outcome _outcome = Outcome::None;
    Engine::Ref<Character> _winner;
};

}  // namespace Vorn
