/*
 * Provides a world, a temporary preferences folder and settings for framework tests. Settings are
 * shared with the framework by pointer, so a test can still change them after construction, as
 * long as it does so before creating the component that reads them.
 */
#pragma once

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "framework/core/Framework.h"
#include "framework/startup/RegisterFrameworkTypes.h"
#include "framework/startup/ZarvikSettings.h"
#include "tests/engine/platform/TempDir.h"
#include "tests/support/SceneFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// A world on the virtual clock, preferences in a fresh folder, settings made in code.
class FrameworkFixture : public ::testing::Test, public Engine::Test::SceneFixture {
protected:
    FrameworkFixture() {
        Zarvik::RegisterFrameworkTypes();
        Zarvik::Framework::Configure({dir.Path()});
        world = std::make_unique<Engine::World>();
        settings = std::make_shared<Zarvik::ZarvikSettings>();
        Zarvik::ZarvikSettings::SetInstance(settings);
    }
    ~FrameworkFixture() override {
        // Components are destroyed while the framework is still configured. The members go after
        // this body, so the preferences folder outlasts both steps.
        world.reset();
        Zarvik::Framework::Shutdown();
    }

    Engine::World& SteppedWorld() override { return *world; }

    // A template (never live) carrying one component of type T.
    template <class T> T* MakeTemplate(const std::string& name) {
        auto object = std::make_unique<Engine::GameObject>(*world, name);
        // The pointer is taken before ownership moves to the world. It stays usable because moving
        // a unique_ptr does not move the object.
        T* component = object->AddComponent<T>();
        world->StoreTemplate(std::move(object));
        return component;
    }

    Engine::LogCapture logs;
    TempDir dir;
    std::unique_ptr<Engine::World> world;
    std::shared_ptr<Zarvik::ZarvikSettings> settings;
};
