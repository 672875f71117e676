#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

#include <vector>

namespace Vorn {

// Sits on the finish's camera point and moves it, every frame, so that a camera parked there
// sees the winner large inside a band of the screen (above the result page's title), with the
// lower places beside it while they fit: the columns rise to n, n / 2 and n / 3, and a shot of
// all three on tall columns would shrink every racer to a speck. The result page names the
// places left out. The point stays between the podium and the finish arch behind it, and over
// the finish's ground: where a low podium would put it underground, it stands on that floor
// and looks up instead.
class PodiumFraming : public Engine::Component {
public:
    std::vector<Engine::Ref<Engine::GameObject>> places;  // first to third
    float viewportBottom = 0.6f;  // the band the podium fills, as fractions of the screen height
    float viewportTop = 0.9f;
    float racerHeight = 2.35f;  // above a place's top: the racer and its name label
    float columnShown = 0.8f;   // of each column below its racer, so the racer reads as standing on it
    float sideRoom = 0.5f;      // beside a place's centre
    // The camera's distance in front of the places, along its heading: at least the first, so a
    // low podium is not seen from inside the band's edges, at most the second, the arch's place.
    float minDistance = 4.0f;
    float maxDistance = 6.9f;
    float minWinnerShare = 0.2f;  // of the screen's height for the winner's place, or a lower place leaves the shot
    float lowest = 1.0f;          // the camera's least height over the finish (the point's parent)

    struct Shot {
        Engine::Vec3 position;
        Engine::Quat rotation{1, 0, 0, 0};
        int places = 0;  // how many of the places, from the first, are in the picture
    };

    void Serialize(Engine::Archive& a) override;
    void OnCreate() override;
    void OnAfterFrame() override { Frame(); }
    void Frame();

    // Where a camera of this rotation (or pitched up from it) and vertical angle stands for the
    // places whose tops are given (first to third), on a screen of this aspect (width over
    // height), never below `floor`.
    Shot Choose(const std::vector<Engine::Vec3>& placeTops, Engine::Quat rotation, float verticalFieldOfView,
                float aspect, float floor) const;
    // Where such a camera stands, as near as it may, to show the points inside the band.
    Engine::Vec3 CameraPosition(const std::vector<Engine::Vec3>& points, Engine::Quat rotation,
                                float verticalFieldOfView, float aspect) const;
    // Whether every point shows inside the band (and the screen's width) from `camera`, within
    // a little slack below it.
    bool Fits(const std::vector<Engine::Vec3>& points, Engine::Vec3 camera, Engine::Quat rotation,
              float verticalFieldOfView, float aspect) const;
    // The share of the screen's height a place's racer and label fill, seen from `camera`.
    float PlaceShare(Engine::Vec3 placeTop, Engine::Vec3 camera, Engine::Quat rotation,
                     float verticalFieldOfView) const;

private:
    Engine::Quat _rotation{1, 0, 0, 0};
};

}  // namespace Vorn
