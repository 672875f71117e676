#pragma once

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "game/level/LevelManager.h"
#include "game/level/LevelSettings.h"
#include "tests/support/SceneFixture.h"

#include <memory>

// A world stepped on the virtual clock with a LevelManager whose level template is empty,
// so a test builds its small course in code before calling MakeLevelManager.
struct RaceFixture : Engine::Test::SceneFixture {
    Engine::World world;
    std::shared_ptr<Vorn::LevelSettings> settings = std::make_shared<Vorn::LevelSettings>();

    Engine::World& SteppedWorld() override { return world; }

    Engine::GameObject* Ground(Engine::Vec3 centre, Engine::Vec3 size) {
        Engine::GameObject* g = world.CreateObject("Ground");
        g->transform().SetPosition(centre);
        auto* box = g->AddComponent<Engine::BoxCollider>();
        box->size = size;
        box->walkable = true;
        box->Refresh();
        return g;
    }

    Vorn::LevelManager* MakeLevelManager() {
        Engine::GameObject* course = world.CreateObject("Course");
        course->SetActive(false);
        Engine::GameObject* stored = course;
        world.StoreTemplate(world.DetachRoot(course));
        stored->SetActive(true);
        settings->levels = {stored};
        settings->nicknames = {"A", "B", "C", "D"};
        Engine::GameObject* o = world.CreateObject("LevelManager");
        o->SetActive(false);
        auto* lm = o->AddComponent<Vorn::LevelManager>();
        lm->levelSettings = settings;
        o->SetActive(true);
        return lm;
    }
};
