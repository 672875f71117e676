/*
 * Follows a haptic request from a button or a direct call, through the service and its client, to
 * a device. The service drops the request when the user's or the application's switch is off, or
 * when its client is gone. A recording device stands in for the motor, and tests compare the calls
 * it has collected. The user's switch is kept in the preferences, so a second world on the same
 * folder acts as a restart.
 */
#include "framework/haptics/TapticManager.h"

#include "engine/core/World.h"
#include "engine/platform/RecordingHaptics.h"
#include "framework/core/Framework.h"
#include "framework/data/DataContainer.h"
#include "framework/data/DataManager.h"
#include "framework/haptics/HapticsOutput.h"
#include "framework/haptics/TapticButton.h"
#include "framework/haptics/VibrationTapticClient.h"
#include "framework/startup/ZarvikSettings.h"
#include "tests/engine/ui/ClickThroughUi.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

using namespace Engine;
using namespace Zarvik;

namespace {

// Data service on an in-memory store, the vibration back-end named in the settings,
// and the recording device in place of a motor.
struct HapticsWorld {
    World world;
    std::shared_ptr<ZarvikSettings> settings = std::make_shared<ZarvikSettings>();
    // A view only; the output owns the device.
    RecordingHaptics* device = nullptr;

    HapticsWorld() {
        ZarvikSettings::SetInstance(settings);
        auto recording = std::make_unique<RecordingHaptics>();
        // Taken before the move, which leaves the unique_ptr empty.
        device = recording.get();
        HapticsOutput::Of(world).SetDevice(std::move(recording));
        auto clientObject = std::make_unique<GameObject>(world, "Vibration");
        // The settings point at this client, so its object has to outlive the constructor; the
        // world takes it over below.
        settings->optionalManagers.haptics.tapticClient = clientObject->AddComponent<VibrationTapticClient>();
        world.StoreTemplate(std::move(clientObject));
        world.CreateObject("DataManager")->AddComponent<DataManager>();
    }

    TapticManager& CreateService() {
        world.CreateObject("TapticManager")->AddComponent<TapticManager>();
        return *TapticManager::Instance();
    }

    // Reduces the calls to their kinds, so one comparison covers number and order.
    std::vector<int> Kinds() const {
        std::vector<int> out;
        for (auto& c : device->Calls()) out.push_back(c.kind);
        return out;
    }
};

// A fresh preferences file per test; it outlives the worlds so a "restart" reads it back.
struct TapticManagerTest : ::testing::Test {
    std::filesystem::path folder;
    TapticManagerTest() {
        std::string pattern = (std::filesystem::temp_directory_path() / "vorn-haptics-XXXXXX").string();
        // mkdtemp writes the final name over the X characters, so it needs a writable string that
        // is still alive.
        folder = mkdtemp(pattern.data());
        Framework::Configure({folder});
    }
    ~TapticManagerTest() override {
        // The store is shut down before the folder that holds its file is deleted.
        Framework::Shutdown();
        std::filesystem::remove_all(folder);
    }
};

TEST_F(TapticManagerTest, UserSwitchGatesFeedbackAndIsStored) {
    {
        // The scope ends this world before the next one starts. The framework stays configured in
        // between, so stored values carry over.
        HapticsWorld w;
        TapticManager& taptic = w.CreateService();
        EXPECT_TRUE(taptic.Enabled());  // first run: the stored default
        taptic.SetEnabled(false);
        taptic.Call(TapticType::ImpactHeavy);
        EXPECT_TRUE(w.device->Calls().empty());

        taptic.SetEnabled(true);
        taptic.Call(TapticType::ImpactHeavy);
        ASSERT_EQ(w.device->Calls().size(), 1u);
        EXPECT_EQ(w.device->Calls()[0].kind, HapticKind::HeavyImpact);
        EXPECT_EQ(w.device->Calls()[0].options, (HapticOptions{true, false, "", -1}));
        // Off differs from the first-run default of on, so a switch that was not stored would read
        // true after the restart.
        taptic.SetEnabled(false);
    }
    HapticsWorld restarted;
    TapticManager& taptic = restarted.CreateService();
    EXPECT_FALSE(taptic.Enabled());
    taptic.Call(TapticType::ImpactLight);
    EXPECT_TRUE(restarted.device->Calls().empty());
}

TEST_F(TapticManagerTest, EveryEnabledWriteIsAnnounced) {
    HapticsWorld w;
    TapticManager& taptic = w.CreateService();
    std::vector<bool> heard;
    taptic.OnTapticEnabled.Add([&](bool v) { heard.push_back(v); });
    taptic.SetEnabled(true);
    // Writing the value it already has is announced as well, so listeners must cope with repeats.
    taptic.SetEnabled(true);
    taptic.SetEnabled(false);
    EXPECT_EQ(heard, (std::vector<bool>{true, true, false}));
}

TEST_F(TapticManagerTest, KindsMapToDeviceNumbersAndUnknownOnesToNone) {
    HapticsWorld w;
    TapticManager& taptic = w.CreateService();
    struct Case {
        int type;
        int kind;
    };
    // Pairs of request type and expected device kind. Numbers outside the known types, such as -1
    // and 1000, give 9 just as type 8 does, and they still reach the device as a call.
    const Case cases[] = {{0, 4}, {1, 5}, {2, 6}, {3, 1}, {4, 2}, {5, 3}, {6, 0}, {7, 8}, {8, 9}, {-1, 9}, {1000, 9}};
    std::vector<int> expected;
    for (Case c : cases) {
        taptic.Call(static_cast<TapticType>(c.type));
        expected.push_back(c.kind);
    }
    EXPECT_EQ(w.Kinds(), expected);
}

TEST_F(TapticManagerTest, ApplicationSwitchOrMissingBackEndSilencesFeedback) {
    HapticsWorld w;
    TapticManager& taptic = w.CreateService();
    w.settings->optionalManagers.haptics.tapticEnabled = false;
    taptic.Call(TapticType::Selection);
    EXPECT_TRUE(w.device->Calls().empty());

    // Switched back on so that only the missing client can explain the silence that follows.
    w.settings->optionalManagers.haptics.tapticEnabled = true;
    // The service still refers to the client when it disappears, so the next call has to notice
    // that and do nothing.
    w.world.DestroyImmediate(&taptic.Client()->gameObject());
    taptic.Call(TapticType::Selection);
    EXPECT_TRUE(w.device->Calls().empty());
}

TEST_F(TapticManagerTest, ButtonGivesItsKindOnAClickDefaultingToSelection) {
    HapticsWorld w;
    w.CreateService();
    auto* button = ScreenElement(w.world, "Button")->AddComponent<TapticButton>();
    // Clicked before a type is set, which shows the default.
    ClickScreenCentre(w.world);
    button->SetTapticType(TapticType::NotificationSuccess);
    ClickScreenCentre(w.world);
    EXPECT_EQ(w.Kinds(), (std::vector<int>{HapticKind::Selection, HapticKind::Success}));
}

TEST_F(TapticManagerTest, SecondServiceRemovesItselfAndFirstKeepsItsBackEnd) {
    HapticsWorld w;
    TapticManager& first = w.CreateService();
    TapticClient* client = first.Client();
    Ref<GameObject> second(w.world.CreateObject("TapticManager"));
    second->AddComponent<TapticManager>();
    // Inactive at once, although the object itself is gone only after the next step.
    EXPECT_FALSE(second->activeSelf());
    w.world.Step(1.0f / 60);
    EXPECT_FALSE(second);
    EXPECT_EQ(TapticManager::Instance(), &first);
    // The duplicate must not take the client away or replace it on its way out.
    EXPECT_EQ(first.Client(), client);
    EXPECT_EQ(first.gameObject().scene(), &w.world.PersistentScene());
}

TEST_F(TapticManagerTest, WithoutServiceButtonDoesNothing) {
    HapticsWorld w;
    // No service is created here, so the button has to cope with its absence.
    ScreenElement(w.world, "Button")->AddComponent<TapticButton>();
    ClickScreenCentre(w.world);
    EXPECT_TRUE(w.device->Calls().empty());
}

TEST(VibrationTapticClient, SupportsAndroidThenIos) {
    World world;
    auto* client = world.CreateObject("Vibration")->AddComponent<VibrationTapticClient>();
    // Vector equality compares positions too, so the order counts as well as the members.
    EXPECT_EQ(client->AvailablePlatforms(),
              (std::vector<TapticPlatform>{TapticPlatform::Android, TapticPlatform::IOS}));
}

}  // namespace

// A headless run sets no device: the one that records the requests keeps the current level's
// only, or a long run grows by every block the player picks up.
TEST(HapticsOutput, TheRecordingDeviceForgetsTheLastLevelsRequests) {
    World world;
    world.RegisterSceneBuilder("Next", [](World&) { return Status{}; });
    // No device was set, so this is the default one. A cast to a reference throws on another type,
    // which fails the test.
    auto& device = dynamic_cast<RecordingHaptics&>(HapticsOutput::Of(world).Device());
    device.Play(HapticKind::Success, {});
    ASSERT_EQ(device.Calls().size(), 1u);
    ASSERT_TRUE(world.LoadScene("Next").Ok());
    // Read through the reference taken before the load: the same device must stay in place and be
    // emptied, not replaced.
    EXPECT_TRUE(device.Calls().empty());
}
