#pragma once
// The game as the app makes it, headless: a world with every system, a temporary data folder,
// and (by default) an AutoPilot on a persistent object playing the player.

#include "engine/core/World.h"
#include "engine/render/NullRenderer.h"

#include <filesystem>

namespace Vorn {
class AutoPilot;
}

struct RaceOptions {
    int savedLevel = 0;            // index into the level settings' list, as the save holds it
    std::filesystem::path assets;  // empty: $VORN_ASSETS, else the shipped assets
    bool pilot = true;             // false: nobody steers the player; the session presses start
};

// The asset folder a session on `options` loads.
std::filesystem::path RaceAssetFolder(const RaceOptions& options);

class RaceSession {
public:
    static constexpr float kFrameSeconds = 1.0f / 60.0f;

    explicit RaceSession(const RaceOptions& options = {});
    ~RaceSession();
    RaceSession(const RaceSession&) = delete;
    RaceSession& operator=(const RaceSession&) = delete;

    Engine::World& world() { return _world; }
    // Steps until the first level is live and its start button has been pressed.
    bool StartRace(long maxFrames);
    bool RaceOver() const;

private:
    std::filesystem::path _data;
    Engine::NullRenderer _renderer;
    Engine::World _world;
    Vorn::AutoPilot* _pilot = nullptr;  // on a persistent object: lives as long as the world
};
