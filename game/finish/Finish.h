#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/tween/OwnedTween.h"

#include <array>
#include <vector>

namespace Engine {
class Collider;
class ParticleBurst;
class WorldText;
}  // namespace Engine

namespace Vorn {

class Character;

// The finish line: the first racer body through its volume decides the race; the podium
// then takes the winner and the two racers nearest to the finish and rises, each place
// labelled with its racer's name.
class Finish : public Engine::Component {
public:
    Engine::Ref<Engine::GameObject> firstPlace, secondPlace, thirdPlace;
    std::vector<Engine::Ref<Engine::WorldText>> nameLabels;  // one per place, first to third
    Engine::Ref<Engine::GameObject> cameraPoint;
    // The height over the finish the camera keeps while it glides across the line: above the
    // arch over it.
    float cameraClearance = 0;
    Engine::Ref<Engine::Collider> collider;
    std::vector<Engine::Ref<Engine::ParticleBurst>> particles;
    float finishAnimDuration = 2;

    void Serialize(Engine::Archive& a) override;
    void OnTriggerEnter(Engine::Collider& other) override;
    void OnDestroy() override;

    void SetCharacters(Character& _firstCharacter);
    void AnimateBlocks(Character& _firstCharacter);

    Engine::Transform* CameraPoint() const;
    // The racers on the podium, first to third; empty refs until the race is decided there.
    const std::array<Engine::Ref<Character>, 3>& Podium() const { return _podium; }
    Engine::Event<> OnPodiumFilled;

private:
    Engine::OwnedTween<> firstRise, secondRise, thirdRise;
    std::array<Engine::Ref<Character>, 3> _podium;
};

}  // namespace Vorn
