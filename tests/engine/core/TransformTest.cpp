/*
 * Checks a transform hierarchy against a separately computed matrix product, then its world-space
 * setters, reparenting and change tracking. The fixture builds a three-level chain from kChain for
 * each test, and ReferenceMatrix multiplies the same poses, so the first test's expected values
 * don't come from the hierarchy itself. Comparisons allow a small tolerance because the two sides
 * round differently. The last test reads a clock before each change and asks whether the watched
 * leaf counts as moved since then.
 */
#include "engine/core/World.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

using namespace Engine;

namespace {

struct Pose {
    Vec3 position;
    Vec3 degrees;
    Vec3 scale;
};

// Rotated, offset and non-uniformly scaled levels, so that every term of a level counts.
const std::vector<Pose> kChain = {
    {{3, -1, 2}, {0, 90, 0}, {2, 1, 0.5f}},
    {{0.5f, 2, -4}, {30, 0, 45}, {1, 3, 1}},
    {{-1, 0.25f, 1}, {-20, 60, 10}, {0.5f, 0.5f, 2}},
};

// The world matrix as translate · rotate · scale per level, multiplied from the root down.
Mat4 ReferenceMatrix(std::size_t depth) {
    // The depth counts levels: 0 gives the identity and 1 the root's matrix alone. It must not
    // exceed kChain.size(), since the loop indexes without a check.
    Mat4 m(1.0f);
    for (std::size_t i = 0; i < depth; ++i) {
        const Pose& p = kChain[i];
        // A point is multiplied on the right, so it is scaled first, then rotated, then moved.
        // Deeper levels are appended on the right too, so the root acts last.
        m = m * glm::translate(Mat4(1.0f), p.position) * glm::mat4_cast(QuatFromEuler(p.degrees)) *
            glm::scale(Mat4(1.0f), p.scale);
    }
    return m;
}

void ExpectNear(Vec3 actual, Vec3 expected, const std::string& what) {
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(actual[i], expected[i], 1e-4f) << what << " [" << i << "]";
}

// A quaternion and its negation describe the same rotation, so the sign of the dot product is
// dropped. For unit quaternions an absolute value of 1 means the same turn.
void ExpectSameRotation(Quat actual, Quat expected) { EXPECT_NEAR(std::abs(glm::dot(actual, expected)), 1.0f, 1e-5f); }

struct TransformFixture : ::testing::Test {
    World world;
    std::vector<GameObject*> chain;  // root first

    void SetUp() override {
        // The null parent makes the first object a root; each later one is created below the one
        // before it.
        Transform* parent = nullptr;
        for (std::size_t i = 0; i < kChain.size(); ++i) {
            GameObject* o = world.CreateObject("level" + std::to_string(i), parent);
            o->transform().SetLocalPosition(kChain[i].position);
            o->transform().SetLocalEulerAngles(kChain[i].degrees);
            o->transform().SetLocalScale(kChain[i].scale);
            chain.push_back(o);
            parent = &o->transform();
        }
    }
    Transform& Level(std::size_t i) { return chain[i]->transform(); }
};

TEST_F(TransformFixture, WorldValuesAtEveryDepthMatchTheMatrixProduct) {
    const Vec3 point(0.7f, -1.3f, 2.1f);
    for (std::size_t i = 0; i < kChain.size(); ++i) {
        const Transform& t = Level(i);
        // Level i includes its own pose, so it needs i + 1 factors: level 0 uses the root's pose,
        // level 2 all three.
        const Mat4 m = ReferenceMatrix(i + 1);
        const std::string depth = "depth " + std::to_string(i);
        // Column 3 of the matrix holds the translation, which is where the local origin lands in
        // the world.
        ExpectNear(t.position(), Vec3(m[3]), depth + " position");
        ExpectNear(t.TransformPoint(point), Vec3(m * Vec4(point, 1)), depth + " TransformPoint");
        // The input is the reference's world point, so getting the local point back checks the
        // inverse against the matrix and not merely against TransformPoint.
        ExpectNear(t.InverseTransformPoint(Vec3(m * Vec4(point, 1))), point, depth + " InverseTransformPoint");
        ExpectNear(Vec3(t.LocalToWorld() * Vec4(point, 1)), Vec3(m * Vec4(point, 1)), depth + " LocalToWorld");
        ExpectNear(Vec3(t.WorldToLocal() * (m * Vec4(point, 1))), point, depth + " WorldToLocal");
    }
}

TEST_F(TransformFixture, WorldSettersUnderAScaledRotatedParentLandOnTheWorldPose) {
    Transform& leaf = Level(kChain.size() - 1);
    const Vec3 target(4, -2, 7);
    const Quat turn = QuatFromEuler({10, -35, 80});
    // Both ancestors rotate and scale, so the setter has to convert the target into the parent's
    // space. Storing the world value as the local one would put the leaf somewhere else.
    leaf.SetPosition(target);
    leaf.SetRotation(turn);
    ExpectNear(leaf.position(), target, "position");
    ExpectSameRotation(leaf.rotation(), turn);
    leaf.LookAt(Vec3(0));
    // The leaf stands at target and looks at the origin, so its direction is 0 - target,
    // normalized.
    ExpectNear(leaf.forward(), glm::normalize(-target), "forward after LookAt");
}

TEST_F(TransformFixture, SetParentKeepsTheWorldPoseOrTheLocalOne) {
    Transform& leaf = Level(kChain.size() - 1);
    GameObject* other = world.CreateObject("other");
    other->transform().SetPosition({-5, 1, 0});
    other->transform().SetRotation(QuatFromEuler({0, 45, 0}));

    const Vec3 worldBefore = leaf.position();
    const Quat rotationBefore = leaf.rotation();
    // Passing true keeps the world pose, so the local pose has to be worked out again under the
    // new parent.
    leaf.SetParent(&other->transform(), true);
    ExpectNear(leaf.position(), worldBefore, "kept world position");
    ExpectSameRotation(leaf.rotation(), rotationBefore);

    // Passing false keeps the local numbers as they are. Without a parent nothing is applied on
    // top of them, so the world position must equal the local one.
    const Vec3 local = leaf.localPosition();
    leaf.SetParent(nullptr, false);
    ExpectNear(leaf.position(), local, "kept local position as a root");
}

// Which change is made where, and whether the watched leaf must count as moved.
struct Change {
    const char* name;
    std::size_t level;  // 0 the root .. 2 the watched leaf, 3 a child below the leaf
    // The second transform serves as a new parent for the one case that needs it; the others
    // ignore it.
    std::function<void(Transform&, Transform& spare)> apply;
};

TEST_F(TransformFixture, AnyChangeUpTheChainAndNothingElseMovesTheLeaf) {
    const std::vector<Change> changes = {
        {"SetLocalPosition", 0,
         [](Transform& t, Transform&) {
             t.SetLocalPosition({1, 2, 3});
         }},
        {"SetLocalRotation", 1,
         [](Transform& t, Transform&) {
             t.SetLocalRotation(QuatFromEuler({0, 10, 0}));
         }},
        {"SetLocalScale", 1, [](Transform& t, Transform&) { t.SetLocalScale(Vec3(2)); }},
        {"SetLocalEulerAngles", 2,
         [](Transform& t, Transform&) {
             t.SetLocalEulerAngles({5, 0, 0});
         }},
        {"SetPosition", 2,
         [](Transform& t, Transform&) {
             t.SetPosition({0, 0, 9});
         }},
        {"SetRotation", 0,
         [](Transform& t, Transform&) {
             t.SetRotation(QuatFromEuler({0, 0, 30}));
         }},
        {"SetPositionAndRotation", 1,
         [](Transform& t, Transform&) {
             t.SetPositionAndRotation({1, 1, 1}, Quat(1, 0, 0, 0));
         }},
        {"LookAt", 2,
         [](Transform& t, Transform&) {
             t.LookAt({10, 0, 0});
         }},
        // The reparenting cases come last: they reshape the chain.
        {"SetParent with the local pose kept", 1, [](Transform& t, Transform& spare) { t.SetParent(&spare, false); }},
        {"SetParent with the world pose kept", 2, [](Transform& t, Transform&) { t.SetParent(nullptr, true); }},
        {"a change below the leaf", 3,
         [](Transform& t, Transform&) {
             t.SetLocalPosition({4, 4, 4});
         }},
        {"a change beside the chain", 4,
         [](Transform& t, Transform&) {
             t.SetLocalPosition({4, 4, 4});
         }},
    };
    Transform& child = world.CreateObject("below", &Level(2))->transform();
    // A sibling of the leaf as created: both hang below level 1, but neither is an ancestor of the
    // other.
    Transform& beside = world.CreateObject("beside", &Level(1))->transform();
    Transform& spare = world.CreateObject("spare")->transform();  // unchanged since before any look
    // The cases share one chain, so each starts from the poses and parents that the previous one
    // left.
    for (const Change& c : changes) {
        // A fresh reading per case leaves earlier changes out of the question, and the check after
        // it shows the leaf at rest before apply runs.
        const std::uint64_t seen = Transform::PoseClock();
        EXPECT_FALSE(Level(2).MovedSince(seen)) << c.name;
        // Levels 0 to 2 index the chain, 3 picks the child below the leaf, and the remaining
        // value, 4, picks the object beside it.
        Transform& target = c.level < 3 ? Level(c.level) : c.level == 3 ? child : beside;
        c.apply(target, spare);
        EXPECT_EQ(Level(2).MovedSince(seen), c.level < 3) << c.name;
        EXPECT_TRUE(target.MovedSince(seen)) << c.name << " on the changed transform itself";
    }
}

}  // namespace
