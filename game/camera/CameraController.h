#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/OwnedTween.h"

#include <limits>

namespace Vorn {

// Follows the player with a fixed offset that grows with the player's stack; glides over the
// finish's arch to the finish's camera point when the first racer crosses the finish.
class CameraController : public Engine::Component {
public:
    float Zoom = 1;
    float maxZoom = 2;
    int blocksForMaxZoom = 20;
    Engine::Vec3 offset{0, 10, -8};
    // A landscape screen shows less height and more width: with frameWideScreens the offset
    // and the camera's rotation move toward wideOffset and wideRotation as the screen widens
    // from 9:16 to 16:9, so either shape sees more of the way ahead than behind.
    bool frameWideScreens = false;
    Engine::Vec3 wideOffset{0, 10, -8};
    Engine::Quat wideRotation{1, 0, 0, 0};
    float smooth = 4;
    Engine::Ref<Engine::GameObject> target;  // the followed object; its transform is used
    Engine::OwnedTween<> moveSequence;       // the glide to the finish camera point
    bool followEnabled = true;

    void Serialize(Engine::Archive& a) override;
    void OnCreate() override;
    void OnBeforeFirstFrame() override;
    void OnDestroy() override;
    void OnPhysicsStep() override;

    void ForceFollow();
    void UpdateZoom();
    void OnCharacterFinished();
    // The offset at zoom 1 for the screen's current shape.
    Engine::Vec3 FramedOffset() const;
    // The glide's place at `progress` (0…1): up to `clearHeight` (or the higher end), across,
    // then down onto `to`.
    static Engine::Vec3 GlidePoint(Engine::Vec3 from, Engine::Vec3 to, float clearHeight, float progress);

private:
    void FrameScreenShape();
    bool TargetStands(const Engine::GameObject& target) const;

    float _stoodY = -std::numeric_limits<float>::max();  // the target's height where it last stood
    Engine::Quat _tallRotation{1, 0, 0, 0};
};

}  // namespace Vorn
