#pragma once
// The game as the app makes it, headless, on the shipped assets: a world with every system,
// a temporary data folder, and an AutoPilot on a persistent object playing the player.

#include "engine/core/World.h"
#include "engine/render/NullRenderer.h"

#include <filesystem>

namespace Vorn {
class AutoPilot;
}

class RaceSession {
public:
    static constexpr float kFrameSeconds = 1.0f / 60.0f;

    RaceSession();
    ~RaceSession();
    RaceSession(const RaceSession&) = delete;
    RaceSession& operator=(const RaceSession&) = delete;

    Engine::World& world() { return _world; }
    // Steps until the first level is live and the pilot has pressed start.
    bool StartRace(long maxFrames);
    bool RaceOver() const;

private:
    std::filesystem::path _data;
    Engine::NullRenderer _renderer;
    Engine::World _world;
    Vorn::AutoPilot* _pilot = nullptr;  // on a persistent object: lives as long as the world
};
