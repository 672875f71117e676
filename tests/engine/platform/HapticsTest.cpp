/*
 * Tests the mapping from haptic kinds to motor strengths, the recording device, and the SDL
 * device. For the last, a virtual controller is attached to SDL, and the strengths its callback
 * receives are compared with the mapping. The virtual controller must be attached while the
 * fixture keeps the SDL subsystem up.
 */
#include "engine/platform/RecordingHaptics.h"
#include "engine/platform/SdlRumbleHaptics.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

using namespace Engine;

namespace {

// Kinds are plain integers, so a caller can pass any number; these are the ones that must produce
// a rumble.
const int PlayableKinds[] = {HapticKind::Selection,   HapticKind::Success,     HapticKind::Warning,
                             HapticKind::Failure,     HapticKind::LightImpact, HapticKind::MediumImpact,
                             HapticKind::HeavyImpact, HapticKind::SoftImpact};

TEST(HapticsTest, EveryKnownKindRumblesAndOthersDoNot) {
    for (int kind : PlayableKinds) {
        SCOPED_TRACE(kind);
        const auto rumble = SdlRumbleHaptics::RumbleFor(kind);
        ASSERT_TRUE(rumble);
        EXPECT_GT(rumble->lengthMs, 0u);
        // One motor may stay still, but not both.
        EXPECT_GT(rumble->lowFrequency + rumble->highFrequency, 0);
    }
    // None and numbers outside the known kinds yield an empty result, including negative and very
    // large ones.
    for (int kind : {HapticKind::None, 7, -1, 10, 1 << 30}) {
        EXPECT_FALSE(SdlRumbleHaptics::RumbleFor(kind)) << kind;
    }
    // Adds both motors as int, since two 16-bit strengths can sum to more than 65535.
    const auto strength = [](int kind) {
        const auto r = *SdlRumbleHaptics::RumbleFor(kind);
        return static_cast<int>(r.lowFrequency) + r.highFrequency;
    };
    EXPECT_LT(strength(HapticKind::LightImpact), strength(HapticKind::MediumImpact));
    EXPECT_LT(strength(HapticKind::MediumImpact), strength(HapticKind::HeavyImpact));
}

TEST(HapticsTest, RecordingDeviceKeepsEveryCallInOrder) {
    RecordingHaptics device;
    HapticsDevice& asDevice = device;
    const HapticOptions defaults;
    const HapticOptions custom{false, true, "Player", 2};
    asDevice.Play(HapticKind::LightImpact, defaults);
    // The recorder keeps None as well, although the SDL device plays nothing for it.
    asDevice.Play(HapticKind::None, custom);
    const std::vector<RecordingHaptics::Call> expected = {{HapticKind::LightImpact, defaults},
                                                          {HapticKind::None, custom}};
    EXPECT_EQ(device.Calls(), expected);
    device.Clear();
    EXPECT_TRUE(device.Calls().empty());
}

// A virtual controller that records the motor strengths SDL hands to it.
class VirtualPad {
public:
    VirtualPad() {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "Vorn test pad";
        // SDL hands this pointer back to the callback, so the object must stay at its address
        // while attached.
        desc.userdata = this;
        // The lambda captures nothing, which lets it convert to the C function pointer SDL
        // expects; the object comes in through the first argument instead.
        desc.Rumble = [](void* self, Uint16 low, Uint16 high) {
            static_cast<VirtualPad*>(self)->rumbles.push_back({low, high});
            return 0;
        };
        // Negative on failure, which the tests assert against before using the pad.
        deviceIndex = SDL_JoystickAttachVirtualEx(&desc);
    }
    ~VirtualPad() {
        // After a failed attach there is nothing to detach.
        if (deviceIndex >= 0) {
            SDL_JoystickDetachVirtual(deviceIndex);
        }
    }

    int deviceIndex = -1;
    std::vector<std::pair<Uint16, Uint16>> rumbles;
};

class SdlRumbleHapticsTest : public testing::Test {
protected:
    // Keeps SDL up across the fixture so the virtual device outlives the haptics object.
    void SetUp() override { ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError(); }
    // SDL counts subsystem starts, so this undoes just the one from SetUp.
    void TearDown() override { SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER); }
};

TEST_F(SdlRumbleHapticsTest, HarmlessWithoutController) {
    // A real controller plugged into the machine would be rumbled by this test, so it stops here
    // if one is found.
    ASSERT_EQ(SDL_NumJoysticks(), 0);
    SdlRumbleHaptics haptics;
    for (int kind : PlayableKinds) {
        haptics.Play(kind, HapticOptions{});
        haptics.Play(kind, HapticOptions{true, true, "", 3});
    }
}

TEST_F(SdlRumbleHapticsTest, RumblesTheControllerWithTheKindsStrength) {
    // Declared before the haptics object and therefore destroyed after it, so the device is still
    // attached when that object goes away.
    VirtualPad pad;
    ASSERT_GE(pad.deviceIndex, 0) << SDL_GetError();
    ASSERT_TRUE(SDL_IsGameController(pad.deviceIndex));
    SdlRumbleHaptics haptics;

    std::vector<std::pair<Uint16, Uint16>> expected;
    for (int kind : {HapticKind::HeavyImpact, HapticKind::Selection, HapticKind::Failure}) {
        haptics.Play(kind, HapticOptions{});
        const auto rumble = *SdlRumbleHaptics::RumbleFor(kind);
        expected.emplace_back(rumble.lowFrequency, rumble.highFrequency);
    }
    // Compares order and count too, so a repeated or extra rumble fails as well as a wrong
    // strength.
    EXPECT_EQ(pad.rumbles, expected);
}

TEST_F(SdlRumbleHapticsTest, RequestsThatMustNotRumble) {
    VirtualPad pad;
    ASSERT_GE(pad.deviceIndex, 0) << SDL_GetError();
    SdlRumbleHaptics haptics;

    haptics.Play(HapticKind::None, HapticOptions{});
    haptics.Play(7, HapticOptions{});
    // Neither of the two permitting options is set, so even the strongest impact stays silent.
    haptics.Play(HapticKind::HeavyImpact, HapticOptions{false, false, "", -1});
    // Permitted, but aimed at an index one past the only pad; it must not fall back to another
    // controller.
    haptics.Play(HapticKind::HeavyImpact, HapticOptions{true, false, "", pad.deviceIndex + 1});
    EXPECT_TRUE(pad.rumbles.empty());

    // Either option allows it, and the controller can be named by index.
    haptics.Play(HapticKind::LightImpact, HapticOptions{false, true, "", pad.deviceIndex});
    // Exactly one entry also shows that none of the refused requests arrived late.
    EXPECT_EQ(pad.rumbles.size(), 1u);
}

}  // namespace
