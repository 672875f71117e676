#include "framework/startup/Initializer.h"

#include "framework/core/ServiceFactories.h"
#include "framework/scenes/FirstSceneLoadExampleCondition.h"
#include "framework/scenes/SceneManager.h"
#include "framework/startup/ServiceInitializer.h"
#include "tests/framework/support/FrameworkFixture.h"

#include <map>

using namespace Zarvik;

namespace {
// Global so that clones made from the service templates can report here without knowing the
// fixture. It outlives each test, so the fixture's constructor clears it.
std::vector<std::string> g_events;

std::uint64_t Frame() { return Engine::World::Current().Time().frameCount; }

// Loaded a given number of frames after it was started.
class FakeService : public ServiceInitializer {
public:
    int loadAfterFrames = 0;
    bool destroyScript = false;
    bool destroyObject = false;

    bool DestroyScriptInstance() const override { return destroyScript; }
    bool DestroyObjectInstance() const override { return destroyObject; }
    void StartLoad(Engine::Component&) override {
        _startFrame = Frame();
        g_events.push_back(gameObject().name() + " start@" + std::to_string(Frame()));
    }
    // Started at frame 0 with loadAfterFrames 3, this turns true at frame 3; with 0 it is true
    // from the start.
    bool IsLoaded() const override { return Frame() >= _startFrame + static_cast<std::uint64_t>(loadAfterFrames); }
    void OnDestroy() override { g_events.push_back(gameObject().name() + " destroyed@" + std::to_string(Frame())); }

private:
    std::uint64_t _startFrame = 0;
};

class FixedCondition : public BaseSceneLoadCondition {
public:
    SceneName GetSceneName() override { return SceneName::InitScene; }
};

// The order is part of the expectation: the first test compares the creation sequence with this
// list.
const char* const AllServices[] = {"TimeManager",       "JsonManager",          "DataManager",        "SceneManager",
                                   "AudioGroupManager", "AudioSettingsManager", "AudioStreamManager", "SFXPlayer",
                                   "InputController",   "MonoHelpers",          "NetworkManager",     "TapticManager"};
}  // namespace

class InitializerTest : public FrameworkFixture {
protected:
    InitializerTest() {
        g_events.clear();
        settings->sceneManagement.firstSceneToLoad = SceneName::Level;
        // LoadScene runs this builder, and adding the component sets off the whole service
        // creation. Settings changed after that come too late for it.
        world->RegisterSceneBuilder("InitScene", [](Engine::World& w) {
            w.CreateObject("Initializer")->AddComponent<Initializer>();
            return Engine::Status{};
        });
        world->RegisterSceneBuilder("Level", [](Engine::World&) { return Engine::Status{}; });
    }

    // Starts the world at InitScene and notes when the first scene is requested.
    void Start() {
        world->LoadScene("InitScene");
        // The scene manager is itself one of the services, so the handler can only be added once
        // InitScene has been built.
        if (ISceneManager* scenes = SceneManager::Instance())
            scenes->OnSceneLoadStartedEvent().Add([this](SceneName s) {
                // The suffix makes a request raised between frames differ from the plain text the
                // tests compare with.
                g_events.push_back("change " + SceneNameToString(s) + "@" + std::to_string(Frame()) +
                                   (world->InFrame() ? "" : " outside frame"));
            });
    }

    // Services are listed in call order, and this must run before Start. The returned pointer is
    // the template's component, not the running clone.
    FakeService* Service(const std::string& name, int loadAfterFrames, bool destroyScript = false,
                         bool destroyObject = false) {
        FakeService* s = MakeTemplate<FakeService>(name);
        s->loadAfterFrames = loadAfterFrames;
        s->destroyScript = destroyScript;
        s->destroyObject = destroyObject;
        settings->initialization.serviceInitializers.emplace_back(s);
        return s;
    }
};

TEST_F(InitializerTest, CreatesServicesInTheFixedOrderEachRegisteringOnePersistentObject) {
    // Wrap every factory to see the order, including services of modules not linked here.
    std::map<std::string, ServiceFactories::Factory> original;
    std::vector<std::string> order;
    // The factory is copied out before Register replaces the entry under the same name. A name
    // without a factory is kept as an empty one.
    for (const char* name : AllServices) {
        const ServiceFactories::Factory* f = ServiceFactories::Find(name);
        original[name] = f ? *f : nullptr;
        ServiceFactories::Register(name, [&order, inner = original[name], name](Engine::GameObject& o) {
            order.push_back(name);
            // The name is recorded even when no factory exists, so a service that cannot be built
            // here still takes its place in the order.
            return inner ? inner(o) : nullptr;
        });
    }
    settings->optionalManagers.networkManagerEnabled = false;
    Start();
    // The wrappers refer to the local order vector while the registry outlives this test. Putting
    // the old factories back before the first ASSERT means a failed check cannot leave the
    // wrappers behind.
    for (auto& [name, f] : original) ServiceFactories::Register(name, f);

    std::vector<std::string> expected(std::begin(AllServices), std::end(AllServices));
    // Twelve names less the disabled network service leave eleven expected calls.
    expected.erase(std::find(expected.begin(), expected.end(), "NetworkManager"));
    EXPECT_EQ(order, expected);
    EXPECT_EQ(world->Time().targetFrameRate, 60);
    for (const char* name :
         {"TimeManager", "JsonManager", "DataManager", "SceneManager", "InputController", "MonoHelpers"}) {
        Engine::GameObject* o = world->FindObject(name);
        ASSERT_NE(o, nullptr) << name;
        // Living in the persistent scene is what lets a service survive the change from InitScene
        // to Level.
        EXPECT_EQ(o->scene(), &world->PersistentScene()) << name;
    }
    EXPECT_EQ(world->FindObject("NetworkManager"), nullptr);
}

TEST_F(InitializerTest, OptionalServicesFollowTheirFlags) {
    settings->optionalManagers.inputManagerEnabled = false;
    settings->optionalManagers.monoHelpersEnabled = false;
    settings->optionalManagers.networkManagerEnabled = true;
    // The probe is pointed at this machine, so the test needs no outside network.
    settings->optionalManagers.network.networkProbeHost = "localhost";
    Start();
    EXPECT_EQ(world->FindObject("InputController"), nullptr);
    EXPECT_EQ(world->FindObject("MonoHelpers"), nullptr);
    EXPECT_NE(world->FindObject("NetworkManager"), nullptr);
}

TEST_F(InitializerTest, WithoutServicesOrWithOnlyEmptyEntriesTheFirstSceneIsRequestedDuringCreation) {
    // The list is not empty here, but its one entry is null and must not be waited for.
    settings->initialization.serviceInitializers.emplace_back(nullptr);
    Start();
    // The request came before the handler could be added: the load is already pending.
    EXPECT_TRUE(g_events.empty());
    Frames(5);
    EXPECT_EQ(world->ActiveScene().name(), "Level");
}

TEST_F(InitializerTest, OneServiceLoadedAtOnceOpensTheFirstSceneAtTheEndOfTheFirstFrame) {
    Service("Analytics", 0);
    Start();
    EXPECT_EQ(g_events, (std::vector<std::string>{"Analytics start@0"}));
    // The service counts as loaded from frame 0, and the request follows one frame later, at 1.
    Frames();
    EXPECT_EQ(g_events.back(), "change Level@1");
}

TEST_F(InitializerTest, EachServiceIsDestroyedWhenFoundLoadedAndTheSceneChangesOneFrameAfterTheLast) {
    Service("First", 1, /*destroyScript*/ true, false);
    settings->initialization.serviceInitializers.emplace_back(nullptr);
    Service("Second", 3, false, /*destroyObject*/ true);
    Service("Kept", 0);
    Start();
    Frames(5);
    // First is ready at 0+1 and Second at 0+3, so they go at frames 1 and 3, and the request
    // follows at 4. The null entry between them delays nothing, and Kept has no destroy flag, so
    // it leaves no destroyed entry.
    EXPECT_EQ(g_events, (std::vector<std::string>{"First start@0", "Second start@0", "Kept start@0",
                                                  "First destroyed@1", "Second destroyed@3", "change Level@4"}));
    // Neither flag: the clone stays until the first scene replaces the start scene.
    Frames(5);
    EXPECT_EQ(world->ActiveScene().name(), "Level");
}

// Both entries become ready at frame 2. If removing A made the poll step over its neighbour, B
// would be reported later than A.
TEST_F(InitializerTest, AdjacentServicesLoadedInOnePollAreBothRemoved) {
    Service("A", 2, true);
    Service("B", 2, true);
    Start();
    Frames(3);
    EXPECT_EQ(g_events,
              (std::vector<std::string>{"A start@0", "B start@0", "A destroyed@2", "B destroyed@2", "change Level@3"}));
}

TEST_F(InitializerTest, LoadingTheStartSceneAgainKeepsOneSetOfServices) {
    Start();
    Frames(5);
    ASSERT_EQ(world->ActiveScene().name(), "Level");
    // The count is taken before the start scene returns, so a second set of services would show up
    // as extra roots.
    std::size_t persistent = world->PersistentScene().roots().size();
    ISceneManager* scenes = SceneManager::Instance();
    scenes->ChangeScene(SceneName::InitScene, false);
    Frames();
    EXPECT_EQ(world->ActiveScene().name(), "InitScene");
    EXPECT_EQ(world->PersistentScene().roots().size(), persistent);
    EXPECT_EQ(SceneManager::Instance(), scenes);
    // One more frame lets the second Initializer object disappear, which leaves InitScene without
    // roots.
    Frames();
    EXPECT_EQ(world->FindObject("Initializer"), nullptr);
    EXPECT_EQ(world->ActiveScene().roots().size(), 0u);
}

TEST_F(InitializerTest, AnEnabledConditionChoosesTheFirstScene) {
    settings->sceneManagement.firstSceneConditionEnabled = true;
    // The condition answers InitScene while firstSceneToLoad is Level, so the logged name tells
    // which of the two was used.
    settings->sceneManagement.firstSceneLoadCondition = MakeTemplate<FixedCondition>("Condition");
    Service("S", 0);
    Start();
    Frames();
    EXPECT_EQ(g_events.back(), "change InitScene@1");
}

// A run started without ZarvikSettings::LoadRequired meets the bad condition only here.
TEST_F(InitializerTest, AConditionThatNamesNoSceneLeavesTheStartSceneSayingWhy) {
    settings->sceneManagement.firstSceneConditionEnabled = true;
    settings->sceneManagement.firstSceneLoadCondition = MakeTemplate<FirstSceneLoadExampleCondition>("Condition");
    Engine::LogCapture log;
    Start();
    Frames(3);
    EXPECT_TRUE(
        log.Contains(Engine::LogLevel::Error, "The first scene cannot be chosen: 'Level_0' is not a SceneName value"));
    EXPECT_EQ(world->ActiveScene().name(), "InitScene");
    EXPECT_TRUE(g_events.empty());
}
