#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Rect.h"

#include <optional>
#include <vector>

namespace Engine {
class RectTransform;
}  // namespace Engine

namespace Vorn {

class AboveTargetDisplay;

// The layer the floating tags live in, drawn before the HUD beside it. After the tags have
// followed their targets it places them as a player can read them: each inside the screen,
// none over another (the nearer keeps its place, a farther one moves up or down clear of
// it), none over the HUD's rectangles (a tag that would be is hidden until it is clear), and
// none over a racer it matters to see: a tag moves up off its own racer, and one that would
// cover the player's racer is hidden.
class AboveTargetDisplayLayer : public Engine::Component {
public:
    std::vector<Engine::Ref<Engine::RectTransform>> hud;
    // The number over the player's stack: counted as part of the player's racer, so the
    // player's own tag rises above it and no other tag covers it.
    Engine::Ref<Engine::RectTransform> playerStack;
    float margin = 6;       // UI units kept from the screen's edges, the HUD and each other
    float fadeInSpeed = 6;  // alpha per second as a hidden tag comes back

    void Serialize(Engine::Archive& a) override;
    void OnAfterFrame() override;

    // One tag as the layer sees it, in the layer's own rectangle (UI units, y up).
    struct Tag {
        Engine::Vec2 centre, half;
        float depth = 0;
        bool shown = true;                 // its point is on the screen
        std::optional<Engine::Rect> body;  // its racer on the screen
        bool player = false;               // the tag of the player's racer
    };
    // Where each tag goes (the same order as given) and whether it stays visible; pure, so
    // the rules can be checked without a scene.
    struct Placement {
        Engine::Vec2 centre;
        bool visible = false;
    };
    static std::vector<Placement> Arrange(const std::vector<Tag>& tags, const Engine::Rect& screen,
                                          const std::vector<Engine::Rect>& hud, float margin);
};

}  // namespace Vorn
