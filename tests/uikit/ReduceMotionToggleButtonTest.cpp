#include "uikit/ReduceMotionToggleButton.h"

#include "engine/ui/Toggle.h"
#include "framework/core/Framework.h"
#include "framework/data/DataContainer.h"
#include "framework/data/DataManager.h"
#include "tests/engine/ui/ClickThroughUi.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

using namespace Engine;

namespace {

// A toggle filling the screen, with the data service on a preferences folder that outlives
// the world, so a new world reads back what an earlier one stored.
struct MotionSwitch {
    World world;
    Toggle* toggle = nullptr;

    MotionSwitch() {
        world.CreateObject("DataManager")->AddComponent<Zarvik::DataManager>();
        GameObject* element = ScreenElement(world, "Motion");
        toggle = element->AddComponent<Toggle>();
        element->AddComponent<Trevane::ReduceMotionToggleButton>();
        world.Step(1.0f / 60);
    }
};

struct ReduceMotionToggleButtonTest : ::testing::Test {
    std::filesystem::path folder;
    ReduceMotionToggleButtonTest() {
        std::string pattern = (std::filesystem::temp_directory_path() / "vorn-motion-XXXXXX").string();
        folder = mkdtemp(pattern.data());
        Zarvik::Framework::Configure({folder});
    }
    ~ReduceMotionToggleButtonTest() override {
        Zarvik::Framework::Shutdown();
        std::filesystem::remove_all(folder);
    }
    static bool Stored() { return Zarvik::DataManager::Instance()->DataContainer().ReduceMotion(); }
};

TEST_F(ReduceMotionToggleButtonTest, EachClickIsStoredAndAnotherRunShowsIt) {
    {
        MotionSwitch first;
        EXPECT_FALSE(first.toggle->isOn()) << "motion is on by default";
        ClickScreenCentre(first.world);
        EXPECT_TRUE(first.toggle->isOn());
        EXPECT_TRUE(Stored());
    }
    MotionSwitch restarted;
    EXPECT_TRUE(restarted.toggle->isOn());
    ClickScreenCentre(restarted.world);
    EXPECT_FALSE(Stored());
}

}  // namespace
