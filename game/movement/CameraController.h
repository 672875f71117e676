#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/level/Tween.h"

namespace Vorn {

class LevelManager;

// Follows the player with a fixed offset that grows with the player's stack; parks on the
// finish's camera point when the first racer crosses the finish.
class CameraController : public Engine::Component {
public:
    float Zoom = 1;
    float maxZoom = 2;
    int blocksForMaxZoom = 20;
    Engine::Vec3 offset{0, 10, -8};
    float smooth = 4;
    Engine::Ref<Engine::GameObject> target;  // the followed object; its transform is used
    Tween moveSequence;  // the glide to the finish camera point
    bool followEnabled = true;

    void Serialize(Engine::Archive& a) override;
    void OnBeforeFirstFrame() override;
    void OnDestroy() override;
    void OnPhysicsStep() override;

    void ForceFollow();
    void UpdateZoom();
    void OnCharacterFinished();

private:
    LevelManager* levelManager() const;
};

}  // namespace Vorn
