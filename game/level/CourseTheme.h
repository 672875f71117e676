#pragma once

#include "engine/core/Component.h"

#include <memory>
#include <string>

namespace Vorn {

class LevelTheme;

// On a child of a level's root (its scenery, the level's last child, so that every object of
// the course is made before it as before the levels had themes): dresses that level in its
// theme while it is live. The level's renderers of the theme's palette materials draw in the
// theme's colours (copies; the shared materials stay as they are for the next level) and the
// sky and haze are the theme's. Looks only: nothing it does reaches physics, navigation or
// the random draws.
class CourseTheme : public Engine::Component {
public:
    std::string theme;  // a LevelTheme record, "themes/Meadow"

    void Serialize(Engine::Archive& a) override;
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    // The record `theme` names, or null (logged once) when it does not load.
    std::shared_ptr<LevelTheme> Theme();

private:
    std::shared_ptr<LevelTheme> _theme;
    bool _looked = false;
};

}  // namespace Vorn
