#pragma once

#include "engine/core/WorldSystem.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Engine {
class World;
}

namespace Vorn {

// Watches the scene switches of a recorded or replayed run: the state hash of the scene as it
// was left (gone by the end of the frame), and the shared generator's state as the next one
// began. A replay that starts at a level load sets that state here.
class ReplayBoundary : public Engine::WorldSystem {
public:
    explicit ReplayBoundary(Engine::World&) {}
    static ReplayBoundary& Of(Engine::World& world);

    void SceneUnloading() override;
    void SceneUnloaded() override;

    // The generator state the next scene starts from, instead of the one it would have.
    void SetRandomForNextScene(std::string state) { _randomForNext = std::move(state); }
    struct Frame {
        // Of the scene the frame left when it switched scenes, so the last frame of a race is
        // hashed on that race; else of the scene now.
        std::uint64_t hash = 0;
        bool switched = false;
        std::string randomOfNewScene;  // when it switched
    };
    // What the frame just stepped ended with; call once after each step.
    Frame TakeFrame();

private:
    std::optional<std::uint64_t> _leftHash;
    std::optional<std::string> _randomForNext;
    std::optional<std::string> _randomOfNew;
};

}  // namespace Vorn
