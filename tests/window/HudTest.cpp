// The in-race HUD in a real window under Xvfb, driven by SDL key events pushed into the
// window's own queue: the race starts on Enter, the racer runs on the arrows, and the number
// over its stack is the stack's size in every frame, through pickups and steps laid.
#include "app/CommandLine.h"
#include "app/FrameLoop.h"
#include "app/Frontend.h"
#include "app/ReplaySession.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/graphics/RenderSystem.h"
#include "engine/input/Input.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "framework/audio/AudioOutput.h"
#include "framework/core/Framework.h"
#include "game/RegisterAllTypes.h"
#include "game/blocks/Block.h"
#include "game/blocks/Inventory.h"
#include "game/bridges/Bridge.h"
#include "game/bridges/FenceGate.h"
#include "game/bridges/Island.h"
#include "game/hud/CourseMap.h"
#include "game/level/LevelManager.h"
#include "game/racers/Player.h"
#include "tests/engine/platform/TempDir.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <string>

using namespace Engine;

namespace {

struct HudWindow : ::testing::Test {
    static void SetUpTestSuite() { Vorn::RegisterAllTypes(); }

    TempDir data;
    std::unique_ptr<World> world;
    Vorn::Options options;
    Vorn::ReplaySession replay;
    std::unique_ptr<Vorn::FrameLoop> loop;
    std::unique_ptr<Vorn::Frontend> frontend;
    bool loaded = false;
    std::map<SDL_Scancode, bool> held;

    void SetUp() override {
        Zarvik::Framework::Configure({data.Path()});
        Random::Seed(3);
        world = std::make_unique<World>(VORN_SOURCE_DIR "/assets");
        world->GetSystem<TweenSystem>();
        auto& ui = world->GetSystem<UiSystem>();
        world->GetSystem<RenderSystem>().SetUiSource([&ui](RenderFrame& f) { ui.AppendDrawList(f); });
        loop = std::make_unique<Vorn::FrameLoop>(*world, Input::Of(*world), replay, options, "InitScene");
        frontend = Vorn::Frontend::Windowed(*world, [&](const std::atomic<bool>&) {
            Zarvik::AudioOutput::Of(*world).SetDevice(AudioDevice::CreateSilent());
            loaded = world->LoadScene("InitScene").Ok();
        });
        ASSERT_NE(frontend, nullptr) << "no window under Xvfb";
        ASSERT_TRUE(loaded);
        ui.SetRenderer(&frontend->renderer());
        for (int i = 0; i < 600 && !Level(); ++i) Frame();
        ASSERT_NE(Level(), nullptr) << world->LastSceneError();
        Frame(60);
    }
    void TearDown() override {
        frontend.reset();
        loop.reset();
        world.reset();
        Zarvik::Framework::Shutdown();
    }

    Vorn::LevelManager* Level() const { return Vorn::LevelManager::Instance(); }
    Vorn::Player& Player() const { return *Level()->Player(); }
    int Carried() const { return Player().Inventory()->blocksCount(); }
    std::string Shown(const char* path) const {
        Transform* t = world->FindObject("UI")->transform().Find(path);
        return t ? t->gameObject().GetComponent<Text>()->text : "(missing)";
    }

    void Frame(int count = 1) {
        for (int i = 0; i < count; ++i) {
            ASSERT_TRUE(frontend->BeginFrame());
            ASSERT_FALSE(loop->Step(1.0f / 60, frontend.get()));
            frontend->EndFrame();
        }
    }
    static void Key(SDL_Scancode code, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.scancode = code;
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
    void Hold(SDL_Scancode code, bool down) {
        if (held[code] == down) return;
        held[code] = down;
        Key(code, down);
    }
    // The arrow keys that run towards `target` (+x right, +z up the course).
    void RunTowards(Vec3 target) {
        Vec3 d = target - Player().transform().position();
        d.y = 0;
        const float reach = glm::length(d) * 0.38f;
        Hold(SDL_SCANCODE_UP, d.z > reach);
        Hold(SDL_SCANCODE_DOWN, d.z < -reach);
        Hold(SDL_SCANCODE_RIGHT, d.x > reach);
        Hold(SDL_SCANCODE_LEFT, d.x < -reach);
    }
    void Stop() {
        for (SDL_Scancode code : {SDL_SCANCODE_UP, SDL_SCANCODE_DOWN, SDL_SCANCODE_LEFT, SDL_SCANCODE_RIGHT})
            Hold(code, false);
    }

    Vorn::Block* NearestOwnBlock(const Vorn::Island& island) const {
        const Vec3 here = Player().transform().position();
        Vorn::Block* best = nullptr;
        float nearest = std::numeric_limits<float>::max();
        for (Vorn::Block* block : world->FindAll<Vorn::Block>()) {
            const Vec3 at = block->transform().position();
            if (block->CurrentBlockType() != Player().CollectableBlockType() || !block->InteractEnabled() ||
                std::abs(at.y - island.transform().position().y) > 0.6f)
                continue;
            const float d = glm::length(Vec2(at.x - here.x, at.z - here.z));
            if (d < nearest) nearest = d, best = block;
        }
        return best;
    }

    // Steps a frame and checks the number against the stack; counts what changed the stack.
    void Step() {
        const int before = Carried();
        Frame();
        const int now = Carried();
        if (now > before) ++pickups;
        if (now < before) ++spends;
        ASSERT_EQ(Shown("GameplayPage/Stack"), std::to_string(now))
            << "after " << pickups << " pickups, " << spends << " spends";
    }
    int pickups = 0, spends = 0;
};

TEST_F(HudWindow, TheStackNumberFollowsPickupsAndStepsLaid) {
    EXPECT_FALSE(Input::Of(*world).TouchSeen());
    EXPECT_NE(Shown("StartPage/Tutorial/Keys").find("WASD"), std::string::npos) << "no finger yet: the keys";
    bool started = false;
    Level()->OnLevelStarted.Add([&started] { started = true; });
    Key(SDL_SCANCODE_RETURN, true);
    Frame();
    Key(SDL_SCANCODE_RETURN, false);
    Frame(40);  // the gameplay page fades in
    ASSERT_TRUE(started) << "Enter starts the race";

    const Vorn::CourseMap course = Vorn::CourseMap::Of(*world);
    const Vorn::Island& first = *course.Islands().front().Get();
    for (int frame = 0; frame < 60 * 25 && Carried() < 3; ++frame) {
        Vorn::Block* block = NearestOwnBlock(first);
        ASSERT_NE(block, nullptr) << "no block of the player's colour left on the first island";
        RunTowards(block->transform().position());
        Step();
        if (HasFatalFailure()) return;
    }
    ASSERT_GE(pickups, 3);

    // Up the shortest bridge without a fence, until the stack is spent.
    const Vorn::Bridge* bridge = nullptr;
    for (const auto& candidate : first.Bridges())
        if (candidate && !candidate->GetComponentInChildren<Vorn::FenceGate>() &&
            (!bridge || candidate->BridgeParts().size() < bridge->BridgeParts().size()))
            bridge = candidate.Get();
    ASSERT_NE(bridge, nullptr);
    const Vec3 foot = bridge->transform().position(), end = bridge->BridgeEnd()->position();
    bool toldMore = false;
    for (int frame = 0; frame < 60 * 20 && Carried() > 0; ++frame) {
        const Vec3 here = Player().transform().position();
        const bool onIt = course.BridgeAt(here).bridge == bridge;
        const Vec3 approach = foot - Vec3(0, 0, 1.5f);  // square in front of the stairs
        const bool lined = std::abs(here.x - foot.x) < 0.5f && here.z > approach.z - 0.5f;
        RunTowards(onIt || lined ? end : approach);
        Step();
        if (HasFatalFailure()) return;
        if (onIt && Shown("GameplayPage/Stack/More").find(" more") != std::string::npos) toldMore = true;
    }
    Stop();
    Frame();
    const Vec3 at = Player().transform().position();
    EXPECT_GE(spends, 3) << "each step laid took a block; the racer stands at " << at.x << ", " << at.y << ", " << at.z
                         << ", the bridge's foot at " << foot.x << ", " << foot.y << ", " << foot.z;
    EXPECT_EQ(Carried(), 0);
    EXPECT_TRUE(toldMore) << "on the bridge the steps still to lay showed";
}

}  // namespace
