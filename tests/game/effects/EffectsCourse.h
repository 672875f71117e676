#pragma once

#include "engine/platform/RecordingHaptics.h"
#include "framework/core/Framework.h"
#include "framework/data/DataContainer.h"
#include "framework/data/DataManager.h"
#include "framework/haptics/HapticsOutput.h"
#include "framework/haptics/TapticManager.h"
#include "framework/haptics/VibrationTapticClient.h"
#include "framework/startup/ZarvikSettings.h"
#include "game/effects/CameraShake.h"
#include "game/effects/SquashStretch.h"
#include "game/effects/StackPop.h"
#include "tests/game/support/Course.h"

#include <cstdlib>

// A course with the data and haptic services of start-up on a fresh preferences folder, the
// recording device in place of a controller's motor, and a player and a bot that meet when
// Bump() says.
class EffectsCourse : public Course {
protected:
    std::filesystem::path folder;
    std::shared_ptr<Zarvik::ZarvikSettings> root = std::make_shared<Zarvik::ZarvikSettings>();
    Engine::RecordingHaptics* device = nullptr;
    Vorn::Player* player = nullptr;
    Vorn::Bot* bot = nullptr;
    Vorn::LevelManager* level = nullptr;
    Engine::GameObject* camera = nullptr;
    std::vector<Engine::GameObject*> services;

    void SetUp() override {
        Course::SetUp();
        std::string pattern = (std::filesystem::temp_directory_path() / "vorn-effects-XXXXXX").string();
        folder = mkdtemp(pattern.data());
        Zarvik::Framework::Configure({folder});
        Zarvik::ZarvikSettings::SetInstance(root);
        auto recording = std::make_unique<Engine::RecordingHaptics>();
        device = recording.get();
        Zarvik::HapticsOutput::Of(world).SetDevice(std::move(recording));
        auto client = std::make_unique<Engine::GameObject>(world, "Vibration");
        root->optionalManagers.haptics.tapticClient = client->AddComponent<Zarvik::VibrationTapticClient>();
        world.StoreTemplate(std::move(client));
        services.push_back(world.CreateObject("DataManager"));
        services.back()->AddComponent<Zarvik::DataManager>();
        services.push_back(world.CreateObject("TapticManager"));
        services.back()->AddComponent<Zarvik::TapticManager>();
    }

    void TearDown() override {
        for (Engine::GameObject* o : services) world.DestroyImmediate(o);
        Course::TearDown();
        Zarvik::Framework::Shutdown();
        std::filesystem::remove_all(folder);
    }

    // The racers with their effects, a camera that shakes, and the level around them.
    void Race() {
        player = Racer<Vorn::Player>("Player", {0, 0, 0});
        bot = Racer<Vorn::Bot>("Bot", {10, 0, 0});
        for (Vorn::Character* racer : {static_cast<Vorn::Character*>(player), static_cast<Vorn::Character*>(bot)}) {
            Engine::GameObject* model = world.CreateObject("Model", &racer->transform());
            racer->gameObject().AddComponent<Vorn::SquashStretch>()->model = model;
        }
        player->gameObject().AddComponent<Vorn::StackPop>();
        camera = world.CreateObject("Camera");
        camera->transform().SetPosition({0, 10, -8});
        camera->AddComponent<Vorn::CameraShake>();
        level = Level();
        Frames(1);
    }

    static Zarvik::DataContainer& Data() { return Zarvik::DataManager::Instance()->DataContainer(); }

    // Brings the player against the bot; the racer with fewer blocks falls (the bot on a tie).
    void Bump() {
        player->GetComponent<Engine::Rigidbody>()->SetKinematic(false);
        player->transform().SetPosition({9.3f, 0, 0});
        Frames(3);
    }

    std::vector<int> Kinds() const {
        std::vector<int> out;
        for (const auto& call : device->Calls()) out.push_back(call.kind);
        return out;
    }
};
