/*
 * Exercises the small helpers for transforms, tweens, vectors, flags and conversions. The
 * hierarchy, position and tween tests each build their own World, so no objects carry over between
 * them, while the maths and flag test needs none. Results are compared as exact end states, and
 * several inputs are picked so that a simpler implementation would give a different answer.
 */
#include "engine/core/World.h"
#include "engine/tween/TweenSystem.h"
#include "framework/util/ConvertExtensions.h"
#include "framework/util/FlagExtensions.h"
#include "framework/util/MathExtensions.h"
#include "framework/util/TransformExtensions.h"
#include "framework/util/TweenExtensions.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

using namespace Zarvik;
using Engine::Vec2;
using Engine::Vec3;

namespace {
struct Tag : Engine::Component {
    std::string label;
};

// The label repeats the object's name, so a list of found components reads back as the order of
// the search.
Tag* Tagged(Engine::World& world, const std::string& name, Engine::Transform* parent) {
    Engine::GameObject* o = world.CreateObject(name, parent);
    Tag* tag = o->AddComponent<Tag>();
    tag->label = name;
    return tag;
}
}  // namespace

TEST(ExtensionsTest, ComponentsInChildrenComeDescendantsFirst) {
    Engine::World world;
    Tag* root = Tagged(world, "root", nullptr);
    Tag* a = Tagged(world, "a", &root->transform());
    Tagged(world, "a1", &a->transform());
    Tagged(world, "a2", &a->transform());
    Tagged(world, "b", &root->transform());
    auto labels = [](const std::vector<Tag*>& tags) {
        std::string out;
        for (Tag* t : tags) out += t->label + " ";
        return out;
    };
    // The starting object comes first when it is asked for. Below it each parent follows its own
    // children: a1 and a2, then a, then b.
    EXPECT_EQ(labels(TransformExtensions::GetComponentsInChildrenRecursively<Tag>(root->gameObject(), true)),
              "root a1 a2 a b ");
    EXPECT_EQ(labels(TransformExtensions::GetComponentsInChildrenRecursively<Tag>(root->gameObject(), false)),
              "a1 a2 a b ");
    // Child 1 of a is a2, two levels down, so the search has to climb past a.
    EXPECT_EQ(&TransformExtensions::GetRoot(a->transform().GetChild(1)), &root->transform());
    // Only the direct children a and b count, not a1 and a2.
    EXPECT_EQ(TransformExtensions::GetChildren(root->transform()).size(), 2u);
}

TEST(ExtensionsTest, TransformShortcutsWorkOnTheWorldPosition) {
    Engine::World world;
    Engine::GameObject* parent = world.CreateObject("p");
    // The offset keeps world and local positions apart, so a helper that wrote local coordinates
    // would miss the expected values.
    parent->transform().SetPosition({10, 0, 0});
    Engine::Transform& t = world.CreateObject("c", &parent->transform())->transform();
    t.SetPosition({1, 2, 3});
    // From (1, 2, 3): x becomes 5, y goes up to 3, then both gain 1, which gives (6, 4, 3).
    TransformExtensions::SetX(t, 5);
    TransformExtensions::MoveY(t, 1);
    TransformExtensions::MoveXY(t, {1, 1});
    EXPECT_EQ(t.position(), Vec3(6, 4, 3));
    TransformExtensions::SetXY(t, {0, 0});
    TransformExtensions::MoveZ(t, -3);
    EXPECT_EQ(t.position(), Vec3(0, 0, 0));
    // The world origin seen from a parent at x = 10.
    EXPECT_EQ(t.localPosition(), Vec3(-10, 0, 0));
}

TEST(ExtensionsTest, MathFlagsAndConversions) {
    EXPECT_FLOAT_EQ(MathExtensions::Frac(2.25f), 0.25f);
    // Measured up from the floor: -0.25 - (-1) = 0.75.
    EXPECT_FLOAT_EQ(MathExtensions::Frac(-0.25f), 0.75f);
    EXPECT_EQ(MathExtensions::Clamp(Vec2(5, -5), Vec2(-1, 1), Vec2(1, -1)), Vec2(1, -1));
    // The bounds come larger first. 0 lies between 1 and -1 and must stay, where a plain
    // max-then-min would return -1.
    EXPECT_EQ(MathExtensions::Clamp(Vec3(0, 9, -9), Vec3(1, 2, 3), Vec3(-1, -2, -3)), Vec3(0, 2, -3));

    EXPECT_TRUE(FlagExtensions::HasFlag(5, 0));
    // Every bit of the flag is needed: 5 (101) shares the 4 with 6 (110) but lacks the 2.
    EXPECT_FALSE(FlagExtensions::HasFlag(5, 6));
    EXPECT_TRUE(FlagExtensions::HasFlag<std::uint8_t>(0xF0, 0x30));
    // Bit 63 is lost if the value passes through a narrower type.
    EXPECT_TRUE(FlagExtensions::HasFlag<std::uint64_t>(1ull << 63 | 1, 1ull << 63));

    EXPECT_EQ(ConvertExtensions::ToInt(true), 1);
    EXPECT_EQ(ConvertExtensions::ToInt(false), 0);
    EXPECT_TRUE(ConvertExtensions::ToBool(-3));
    EXPECT_FALSE(ConvertExtensions::ToBool(0));
}

TEST(ExtensionsTest, KillIfActiveOrPlayingLeavesPausedAndDeadTweens) {
    Engine::World world;
    auto& tweens = world.GetSystem<Engine::TweenSystem>();
    float value = 0;
    int completions = 0;
    // Each tween drives the shared value to 1 and counts its completion, so the two variables tell
    // a finished tween from one that was merely stopped.
    auto make = [&] {
        return tweens.To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0f).OnComplete([&] {
            ++completions;
        });
    };

    Engine::Tween paused = make();
    paused.Pause();
    // A paused tween is active but not playing, and both helpers must refuse it and leave it
    // alive.
    EXPECT_FALSE(TweenExtensions::KillIfActiveOrPlaying(paused, false));
    EXPECT_FALSE(TweenExtensions::KillIfPlaying(paused, false));
    EXPECT_TRUE(paused.IsActive());
    paused.Kill();

    // An empty handle and one whose tween is already dead both report that nothing was killed.
    EXPECT_FALSE(TweenExtensions::KillIfActiveOrPlaying(Engine::Tween(), true));
    EXPECT_FALSE(TweenExtensions::KillIfActiveOrPlaying(paused, true));

    Engine::Tween running = make();
    // Passing true finishes the tween on the spot: the value jumps to its end and the completion
    // runs without a world step.
    EXPECT_TRUE(TweenExtensions::KillIfActiveOrPlaying(running, true));
    EXPECT_EQ(value, 1);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(running.IsActive());

    value = 0;
    Engine::Tween other = make();
    EXPECT_TRUE(TweenExtensions::KillIfPlaying(other, false));
    // Still 1 from the tween before, because a kill with false skips the completion.
    EXPECT_EQ(completions, 1);
}
