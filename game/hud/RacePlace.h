#pragma once

#include "engine/core/Component.h"
#include "game/hud/CourseMap.h"

#include <string>
#include <vector>

namespace Vorn {

// The player's place in the race (1st … 4th) on its Text: every racer ranked by how far
// along the course it stands (CourseMap::Progress), once a frame; a tie goes to the player.
class RacePlace : public Engine::Component {
public:
    void OnBeforeFirstFrame() override;
    void OnFrame() override;

    int Place() const { return _place; }
    // 1 + the racers strictly ahead of `progress`.
    static int PlaceOf(float progress, const std::vector<float>& others);
    static std::string Ordinal(int place);

private:
    CourseMap _course;
    int _place = 0;
};

}  // namespace Vorn
