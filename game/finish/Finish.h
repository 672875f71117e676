#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/OwnedTween.h"

#include <vector>

namespace Engine {
class Collider;
class ParticleBurst;
}  // namespace Engine

namespace Vorn {

class Character;
class LevelManager;

// The finish line: the first racer body through its volume decides the race; the podium
// then takes the winner and the two racers nearest to the finish and rises.
class Finish : public Engine::Component {
public:
    Engine::Ref<Engine::GameObject> firstPlace, secondPlace, thirdPlace;
    Engine::Ref<Engine::GameObject> cameraPoint;
    Engine::Ref<Engine::Collider> collider;
    std::vector<Engine::Ref<Engine::ParticleBurst>> particles;
    float finishAnimDuration = 2;

    void Serialize(Engine::Archive& a) override;
    void OnTriggerEnter(Engine::Collider& other) override;
    void OnDestroy() override;

    void SetCharacters(Character& _firstCharacter);
    void AnimateBlocks(Character& _firstCharacter);

    Engine::Transform* CameraPoint() const;

private:
    LevelManager* levelManager() const;

    Engine::OwnedTween<> firstRise, secondRise, thirdRise;
};

}  // namespace Vorn
