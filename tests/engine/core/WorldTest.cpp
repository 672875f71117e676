/*
 * Tests the life of objects and components in a world: hook order, cloning, destruction, scene
 * loads, physics steps, system callbacks and lookup. Recorder logs each hook as "tag:hook", and
 * tests compare the log with an exact list. WorldFixture hands its own world to the scene fixture,
 * whose Frames() the tests call to move time on. Deferred destruction and asynchronous loads need
 * such frames before their effect can be seen.
 */
#include "engine/core/World.h"

#include "tests/support/SceneFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Engine;

namespace {
// The tag is read when a hook fires, so changing it affects later log entries only.
class Recorder : public Component {
public:
    std::string tag = "r";
    // Gives the clone test a reference to follow, once to an object inside the copied tree and
    // once to one outside it.
    Ref<GameObject> other;
    void Note(const char* hook) { Test::SceneFixture::Record(tag + ":" + hook); }
    void OnCreate() override { Note("create"); }
    void OnEnable() override { Note("enable"); }
    void OnDisable() override { Note("disable"); }
    void OnBeforeFirstFrame() override { Note("start"); }
    void OnFrame() override { Note("frame"); }
    void OnDestroy() override { Note("destroy"); }
};

// Destroys its own object while its OnFrame is still running, so the world must cope with a
// component going away in the middle of the frame's hooks. The destroy call is the last thing the
// hook does, so no member is touched after it.
class SelfDestroyer : public Component {
public:
    bool immediate = false;
    void OnFrame() override {
        if (immediate)
            world().DestroyImmediate(&gameObject());
        else
            world().Destroy(&gameObject());
    }
};

// Overrides no hook, which makes it the counterpart to Recorder when the frame list is counted.
class Idle : public Component {};

// Googletest constructs a new fixture for each test, so objects and systems don't carry over from
// one World to the next.
struct WorldFixture : ::testing::Test, Test::SceneFixture {
    World world;
    World& SteppedWorld() override { return world; }
};
}  // namespace

TEST_F(WorldFixture, HooksRunInOrderForObjectBuiltInCode) {
    GameObject* o = world.CreateObject("A");
    o->AddComponent<Recorder>();
    Frames();
    Frames();
    // Create, enable and start come once, ahead of the first frame entry; the second step adds
    // nothing but another frame entry.
    EXPECT_EQ(hooks, (std::vector<std::string>{"r:create", "r:enable", "r:start", "r:frame", "r:frame"}));
}

TEST_F(WorldFixture, InactiveObjectGetsNothingUntilActivated) {
    GameObject* o = world.CreateObject("A");
    o->SetActive(false);
    o->AddComponent<Recorder>();
    Frames();
    EXPECT_TRUE(hooks.empty());
    o->SetActive(true);
    Frames();
    o->SetActive(false);
    o->SetActive(true);
    // Switching the object off and on again gives only disable and enable. Create and start aren't
    // repeated for a component that has had them.
    EXPECT_EQ(hooks, (std::vector<std::string>{"r:create", "r:enable", "r:start", "r:frame", "r:disable", "r:enable"}));
}

TEST_F(WorldFixture, CloneRunsCreateForActiveCopiesAndRemapsInnerRefs) {
    GameObject* outside = world.CreateObject("Outside");
    GameObject* root = world.CreateObject("Root");
    GameObject* child = world.CreateObject("Child", &root->transform());
    auto* rootRec = root->AddComponent<Recorder>();
    rootRec->other = child;
    auto* childRec = child->AddComponent<Recorder>();
    childRec->other = outside;
    // Drops whatever the originals logged, so the list checked below belongs to the copies.
    hooks.clear();

    GameObject* copy = world.Instantiate(*root);
    ASSERT_NE(copy, root);
    auto* copyRec = copy->GetComponent<Recorder>();
    auto* copyChildRec = copy->children().at(0)->GetComponent<Recorder>();
    // The root's reference pointed at its child, inside the cloned tree, so the copy must point at
    // the copied child. The child's pointed outside the tree, so its copy keeps the same target.
    EXPECT_EQ(copyRec->other.Get(), copy->children().at(0).get());
    EXPECT_EQ(copyChildRec->other.Get(), outside);
    // No frame is stepped in this test, so the hooks must have run within Instantiate. One copy
    // gets both create and enable before the other gets either.
    EXPECT_EQ(hooks, (std::vector<std::string>{"r:create", "r:enable", "r:create", "r:enable"}));
}

TEST_F(WorldFixture, DestroyIsDeferredAndImmediateIsNot) {
    GameObject* a = world.CreateObject("A");
    GameObject* child = world.CreateObject("Child", &a->transform());
    Ref<GameObject> refA(a), refChild(child);
    world.Destroy(a);
    // The object is still there right after Destroy; the next frame removes it together with its
    // child.
    EXPECT_TRUE(refA);
    Frames();
    EXPECT_FALSE(refA);
    EXPECT_FALSE(refChild);
    EXPECT_FALSE(refA == refChild);  // empty refs equal no object, not even each other

    GameObject* b = world.CreateObject("B");
    Ref<GameObject> refB(b);
    world.DestroyImmediate(b);
    EXPECT_FALSE(refB);
}

TEST_F(WorldFixture, ComponentCanDestroyItsOwnObjectFromAHook) {
    for (bool immediate : {false, true}) {
        GameObject* o = world.CreateObject("Doomed");
        o->AddComponent<SelfDestroyer>()->immediate = immediate;
        // Taken before any frame runs, because the raw pointer dangles once the object is gone and
        // can't be asked about it.
        Ref<GameObject> ref(o);
        Frames();
        Frames();
        EXPECT_FALSE(ref) << "immediate=" << immediate;
    }
}

TEST_F(WorldFixture, DestroyRunsDisableThenDestroyHooks) {
    GameObject* o = world.CreateObject("A");
    o->AddComponent<Recorder>();
    Frames();
    hooks.clear();
    // No frame follows, so both hooks have to run inside this call.
    world.DestroyImmediate(o);
    EXPECT_EQ(hooks, (std::vector<std::string>{"r:disable", "r:destroy"}));
}

TEST_F(WorldFixture, ComponentsWithoutFrameHookAreNotListed) {
    for (int i = 0; i < 100; ++i) world.CreateObject("Idle")->AddComponent<Idle>();
    world.CreateObject("Busy")->AddComponent<Recorder>();
    Frames();
    // A hundred Idle components and one Recorder give a list of 1, so its length follows the
    // components that override OnFrame and not the number of objects.
    EXPECT_EQ(world.FrameHooks().size(), 1u);
}

TEST_F(WorldFixture, PersistentObjectsSurviveSceneLoads) {
    world.RegisterSceneBuilder("Next", [](World& w) {
        w.CreateObject("Fresh");
        return Status{};
    });
    GameObject* keep = world.CreateObject("Keep");
    world.MarkPersistent(keep);
    Ref<GameObject> keepRef(keep), goneRef(world.CreateObject("Gone"));
    ASSERT_TRUE(world.LoadScene("Next").Ok());
    EXPECT_TRUE(keepRef);
    EXPECT_FALSE(goneRef);
    EXPECT_NE(world.FindObject("Fresh"), nullptr);
    // No builder was registered under this name, so the load has to report failure.
    EXPECT_FALSE(world.LoadScene("Missing").Ok());
}

TEST_F(WorldFixture, AsyncLoadReportsProgressThenSwitches) {
    world.RegisterSceneBuilder("Next", [](World& w) {
        w.CreateObject("Fresh");
        return Status{};
    });
    auto load = world.LoadScene("Next", true).Value();
    // Starting below 0 lets the first comparison pass when progress is still 0.
    float last = -1;
    int frames = 0;
    // The cap of 20 frames stops the loop if the load never finishes; the check on isDone then
    // fails and the test doesn't hang.
    while (!load->isDone && frames < 20) {
        EXPECT_GE(load->progress, last);
        last = load->progress;
        Frames();
        ++frames;
    }
    EXPECT_TRUE(load->isDone);
    EXPECT_GT(frames, 1);
    EXPECT_NE(world.FindObject("Fresh"), nullptr);
}

TEST_F(WorldFixture, PhysicsStepsFollowScaledTime) {
    struct Stepper : Component {
        int steps = 0;
        void OnPhysicsStep() override { ++steps; }
    };
    auto* s = world.CreateObject("S")->AddComponent<Stepper>();
    for (int i = 0; i < 60; ++i) Frames();
    // Sixty frames of 1/60 s make one second, and 50 steps in it mean a fixed step of 0.02 s. The
    // margin of 1 allows for a step falling just across the end.
    EXPECT_NEAR(s->steps, 50, 1);
    world.Time().timeScale = 0;
    int before = s->steps;
    for (int i = 0; i < 60; ++i) Frames();
    EXPECT_EQ(s->steps, before);
    // Both loops count here: 120 frames of 1/60 s make 2 s, because unscaled time runs on while
    // timeScale is 0.
    EXPECT_NEAR(world.Time().unscaledTime, 2.0, 1e-3);
}

// A scene switch tells the systems before the old objects go (they can still read them) and
// after (they drop what they kept for the level), and restarts the physics step phase: the
// level's first step comes a whole fixed step after its start, however many frames came before.
TEST_F(WorldFixture, SceneSwitchTellsSystemsAroundTheUnloadAndRestartsThePhysicsPhase) {
    // Each callback looks up "Old" and logs whether it is still there, so the log shows when the
    // calls come relative to the unload as well as their order.
    struct Watcher : WorldSystem {
        explicit Watcher(World& w) : world(w) {}
        World& world;
        std::vector<std::string> seen;
        void SceneUnloading() override {
            seen.push_back(world.FindObject("Old") ? "unloading, old live" : "unloading");
        }
        void SceneUnloaded() override { seen.push_back(world.FindObject("Old") ? "unloaded, old live" : "unloaded"); }
    };
    struct Stepper : Component {
        int steps = 0;
        void OnPhysicsStep() override { ++steps; }
    };
    world.RegisterSceneBuilder("Next", [](World& w) {
        w.CreateObject("New")->AddComponent<Stepper>();
        return Status{};
    });
    Watcher& watcher = world.GetSystem<Watcher>();
    world.CreateObject("Old");
    // Seven frames last about 0.117 s, which is five steps of 0.02 s with about 0.017 s left over.
    // If such a remainder carried into the new level, its first frame would already complete a
    // step.
    for (int i = 0; i < 7; ++i) Frames();  // frames that leave the fixed steps out of phase
    ASSERT_TRUE(world.LoadScene("Next", true).Ok());
    while (!world.FindObject("New")) Frames();
    EXPECT_EQ(watcher.seen, (std::vector<std::string>{"unloading, old live", "unloaded"}));
    auto* stepper = world.FindObject("New")->GetComponent<Stepper>();
    Frames();
    EXPECT_EQ(stepper->steps, 0) << "a sixtieth of a second is less than a fixed step";
    Frames();
    // Two frames last about 0.033 s, enough for one step of 0.02 s but not for two.
    EXPECT_EQ(stepper->steps, 1);
}

// FindFirst stops at the first match, so it must skip what FindAll leaves out and keep its
// order: the persistent scene first, then depth first, an object's components before its
// children's.
TEST_F(WorldFixture, FindFirstIsTheFrontOfFindAll) {
    auto tagged = [](GameObject* o, const char* tag) {
        auto* r = o->AddComponent<Recorder>();
        r->tag = tag;
        return r;
    };
    GameObject* root = world.CreateObject("Root");
    GameObject* child = world.CreateObject("Child", &root->transform());
    // Comes first on the root and is disabled further down, so a search that ignored the enabled
    // state would return it.
    Recorder* disabled = tagged(root, "disabled");
    tagged(child, "child");
    // Added after the child's Recorder but expected ahead of it, so the order must come from the
    // tree and not from the time of adding.
    Recorder* own = tagged(root, "own");
    GameObject* hidden = world.CreateObject("Hidden");
    GameObject* hiddenChild = world.CreateObject("HiddenChild", &hidden->transform());
    tagged(hiddenChild, "hidden");
    // Only the parent is switched off; the Recorder below it must be left out because an ancestor
    // is inactive.
    hidden->SetActive(false);
    disabled->SetEnabled(false);

    auto firstTag = [&] {
        Recorder* first = world.FindFirst<Recorder>();
        auto all = world.FindAll<Recorder>();
        // Runs on each firstTag() call, so every state set up below also compares the two searches
        // with each other.
        EXPECT_EQ(first, all.empty() ? nullptr : all.front());
        return first ? first->tag : std::string("none");
    };
    EXPECT_EQ(firstTag(), "own");
    own->SetEnabled(false);
    EXPECT_EQ(firstTag(), "child");
    child->SetActive(false);
    // Both Recorders on the root are disabled, and the other two sit under inactive objects, so
    // nothing is left to find.
    EXPECT_EQ(firstTag(), "none");
    GameObject* kept = world.CreateObject("Kept");
    world.MarkPersistent(kept);
    tagged(world.CreateObject("KeptChild", &kept->transform()), "persistent");
    // Makes "own" a candidate again, so the persistent Recorder has to win by its scene although
    // it was added last.
    own->SetEnabled(true);
    EXPECT_EQ(firstTag(), "persistent");
    EXPECT_EQ(world.FindFirst<Idle>(), nullptr);
}
