#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/TrailRenderer.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/PrefsStore.h"
#include "game/blocks/Block.h"
#include "game/blocks/Inventory.h"
#include "game/bots/Bot.h"
#include "game/bridges/BridgePart.h"
#include "game/hud/UIManager.h"
#include "game/level/LevelManager.h"
#include "game/level/LevelSettings.h"
#include "game/movement/Animator.h"
#include "game/movement/RigidbodyTopDownMovement.h"
#include "game/race/BlockType.h"
#include "game/race/RaceServices.h"
#include "game/racers/CharacterAnimatorController.h"
#include "game/racers/NicknameView.h"
#include "game/racers/Player.h"
#include "game/racers/SeparateTrigger.h"
#include "tests/support/SceneFixture.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

// A world on the virtual clock with real physics and a real SQLite store behind the saved
// values; small courses are built in code. Racers are kinematic: tests move them by hand.
class Course : public ::testing::Test, public Engine::Test::SceneFixture {
protected:
    using Vec3 = Engine::Vec3;

    Engine::World world;
    std::filesystem::path prefsFile;
    std::unique_ptr<Engine::PrefsStore> prefs;
    std::shared_ptr<Vorn::LevelSettings> settings = std::make_shared<Vorn::LevelSettings>();
    // One material per block type, shared by the block template and the armour settings, so a test
    // can compare materials by identity.
    std::map<Vorn::BlockType, std::shared_ptr<Engine::Material>> blockMaterials;
    // Points to the stored template, not to a block in the scene; null until SetUp has run.
    Engine::GameObject* blockTemplate = nullptr;
    // Null until Level has been called.
    Vorn::UIManager* ui = nullptr;
    std::vector<Vorn::RaceServices::Sound> sounds;
    std::vector<Vorn::RaceServices::Haptic> haptics;
    std::vector<std::string> progression;

    void SetUp() override {
        prefsFile = std::filesystem::temp_directory_path() /
                    ("vorn-race-" + std::to_string(::getpid()) + "-" +
                     ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".sqlite");
        std::filesystem::remove(prefsFile);
        prefs = Engine::PrefsStore::Open(prefsFile).store;
        // Only a raw pointer is handed over, so the store must outlive its use. TearDown therefore
        // passes null before it frees prefs.
        Vorn::RaceServices::UsePrefs(prefs.get());
        // The events are global and these handlers capture this. TearDown must clear them, or an
        // event raised in the next test would call into a destroyed fixture.
        Vorn::RaceServices::SoundPlayed().Add([this](Vorn::RaceServices::Sound s) { sounds.push_back(s); });
        Vorn::RaceServices::HapticCalled().Add([this](Vorn::RaceServices::Haptic h) { haptics.push_back(h); });
        Vorn::RaceServices::ProgressionReported().Add(
            [this](Vorn::RaceServices::Progression status, const std::string& name) {
                // Indexed by the numeric value of the status, so the order here must match the
                // enum. A status of value 1 with the name "x" is recorded as "Complete x".
                static const char* names[] = {"Start", "Complete", "Fail"};
                progression.push_back(std::string(names[static_cast<int>(status)]) + " " + name);
            });
        for (auto type : {Vorn::BlockType::Default, Vorn::BlockType::Diamond, Vorn::BlockType::Gold,
                          Vorn::BlockType::Emerald, Vorn::BlockType::RedStone}) {
            auto m = std::make_shared<Engine::Material>();
            m->color = Vorn::Block::GetColorByType(type);
            blockMaterials[type] = m;
        }
        // Only the four racer colours get armour; Default is the grey of dropped blocks, which no
        // racer wears.
        settings->diamondArmorM = blockMaterials[Vorn::BlockType::Diamond];
        settings->goldArmorM = blockMaterials[Vorn::BlockType::Gold];
        settings->emeraldArmorM = blockMaterials[Vorn::BlockType::Emerald];
        settings->redStoneArmorM = blockMaterials[Vorn::BlockType::RedStone];
        settings->nicknames = {"Ash", "Bo", "Cy", "Di", "Ed"};
        // Comes after the loop because the template copies its five materials out of
        // blockMaterials.
        blockTemplate = MakeBlockTemplate();
    }

    void TearDown() override {
        Vorn::RaceServices::SoundPlayed().Clear();
        Vorn::RaceServices::HapticCalled().Clear();
        Vorn::RaceServices::ProgressionReported().Clear();
        Vorn::RaceServices::UsePrefs(nullptr);
        prefs.reset();
        // SQLite can keep a write-ahead log and a shared-memory file beside the database, so these
        // go as well, once the store is closed.
        for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(prefsFile.string() + suffix);
    }

    Engine::World& SteppedWorld() override { return world; }
    // Adding a half rounds to the nearest frame instead of cutting off. With frames of 1/60
    // second, 1.4 seconds is 84 frames even if the division comes out slightly below that.
    void Seconds(float s) { Frames(static_cast<int>(s / kFrame + 0.5f)); }

    // Builds under an inactive object so every component sees its siblings on creation.
    Engine::GameObject* Inactive(const std::string& name, Vec3 position = {0, 0, 0},
                                 Engine::Transform* parent = nullptr) {
        Engine::GameObject* o = world.CreateObject(name, parent);
        o->transform().SetPosition(position);
        // The caller adds its components next, then activates the object or passes it to Store.
        o->SetActive(false);
        return o;
    }

    // Moves a root object out of the scene and into the world's templates; the returned pointer
    // still names it there. The active flag is raised only after that, since raising it earlier
    // would switch the object on while it still stood in the live scene.
    Engine::GameObject* Store(Engine::GameObject* root) {
        world.StoreTemplate(world.DetachRoot(root));
        root->SetActive(true);
        return root;
    }

    Engine::GameObject* MakeBlockTemplate() {
        Engine::GameObject* o = Inactive("Block");
        o->AddComponent<Engine::BoxCollider>()->size = {0.4f, 0.4f, 0.4f};
        auto* rb = o->AddComponent<Engine::Rigidbody>();
        rb->isKinematic = true;
        // The mesh on a child, as in the shipped block: effects may move it, never the body.
        world.CreateObject("Mesh", &o->transform())->AddComponent<Engine::MeshRenderer>();
        world.CreateObject("Trail", &o->transform())->AddComponent<Engine::TrailRenderer>();
        auto* block = o->AddComponent<Vorn::Block>();
        block->defaultM = blockMaterials[Vorn::BlockType::Default];
        block->diamondM = blockMaterials[Vorn::BlockType::Diamond];
        block->goldM = blockMaterials[Vorn::BlockType::Gold];
        block->emeraldM = blockMaterials[Vorn::BlockType::Emerald];
        block->redStoneM = blockMaterials[Vorn::BlockType::RedStone];
        return Store(o);
    }

    // A loose block lying on its spawn point.
    Vorn::Block* LooseBlock(Vorn::BlockType type, Vec3 position) {
        // The position given here is also where the block goes back to when a fall-out volume
        // catches it.
        auto* block = world.Instantiate(*blockTemplate->GetComponent<Vorn::Block>(), position, Engine::QuatIdentity());
        block->Setup(true, type);
        return block;
    }

    // The centre is the middle of the box, so the surface lies half the height above it: a centre
    // of -0.5 with a height of 1 puts the top at 0.
    Engine::GameObject* Ground(Vec3 centre, Vec3 size) {
        Engine::GameObject* g = world.CreateObject("Ground");
        g->transform().SetPosition(centre);
        g->AddComponent<Engine::BoxCollider>()->size = size;
        return g;
    }

    // Returned inactive so the caller can add the component that answers the trigger. The box does
    // nothing until the caller activates it.
    Engine::GameObject* TriggerBox(const std::string& name, Vec3 centre, Vec3 size) {
        Engine::GameObject* o = Inactive(name, centre);
        auto* box = o->AddComponent<Engine::BoxCollider>();
        box->size = size;
        box->isTrigger = true;
        return o;
    }

    // Assembles a complete racer and activates it last. SetUp must have run, because the inventory
    // takes its prefab from blockTemplate. Kind is Player or Bot, and both must offer
    // collectTrigger and armorMeshes.
    template <class Kind> Kind* Racer(const std::string& name, Vec3 position) {
        Engine::GameObject* o = Inactive(name, position);
        auto* body = o->AddComponent<Engine::CapsuleCollider>();
        body->radius = 0.4f;
        body->height = 1.8f;
        auto* rb = o->AddComponent<Engine::Rigidbody>();
        rb->isKinematic = true;
        rb->freezeRotation = true;
        // This matters once a test makes the body dynamic to force a collision: with no ground
        // below, gravity would pull the racer away from the contact.
        rb->useGravity = false;
        // Carried blocks are stacked under this child, one unit up and half a unit behind the
        // racer.
        Engine::GameObject* stack = world.CreateObject("Stack", &o->transform());
        stack->transform().SetLocalPosition({0, 1, -0.5f});
        auto* inventory = o->AddComponent<Vorn::Inventory>();
        inventory->container = stack;
        inventory->blockPrefab = blockTemplate->GetComponent<Vorn::Block>();
        world.CreateObject("Rig", &o->transform())->AddComponent<Vorn::Animator>();
        o->AddComponent<Vorn::CharacterAnimatorController>();
        // A separate child, so that picking up can be switched off while a racer is down without
        // switching off the racer itself. Its radius is twice that of the body, so blocks are
        // reached before the capsule touches them.
        Engine::GameObject* collect = world.CreateObject("Collect", &o->transform());
        auto* pickup = collect->AddComponent<Engine::SphereCollider>();
        pickup->radius = 0.8f;
        pickup->isTrigger = true;
        auto* trigger = collect->AddComponent<Vorn::SeparateTrigger>();
        Engine::GameObject* armor = world.CreateObject("Armor", &o->transform());
        auto* armorMesh = armor->AddComponent<Engine::MeshRenderer>();
        // Only the player is steered by the stick. The mover is added before the racer component
        // so that it is already there as a sibling.
        if constexpr (std::is_same_v<Kind, Vorn::Player>) o->AddComponent<Vorn::RigidbodyTopDownMovement>();
        auto* racer = o->AddComponent<Kind>();
        racer->collectTrigger = trigger;
        racer->armorMeshes = {armorMesh};
        // Everything above must be in place first, since activation starts the components and they
        // look for one another.
        o->SetActive(true);
        return racer;
    }

    // A level scene: the UI, and a manager whose course template is `course` (or empty).
    Vorn::LevelManager* Level(std::vector<Engine::GameObject*> courses = {}) {
        // Courses passed in must already be templates made with Store. With none given, one bare
        // course is made, so the manager has a level to load.
        if (courses.empty()) courses.push_back(Store(Inactive("Course")));
        settings->levels.assign(courses.begin(), courses.end());
        Engine::GameObject* tag = Inactive("Tag");
        tag->AddComponent<Vorn::NicknameView>();
        Engine::GameObject* tagTemplate = Store(tag);
        Engine::GameObject* canvas = Inactive("Canvas");
        Engine::GameObject* page = world.CreateObject("Gameplay", &canvas->transform());
        ui = canvas->AddComponent<Vorn::UIManager>();
        ui->nicknameViewPrefab = tagTemplate->GetComponent<Vorn::NicknameView>();
        ui->gameplayPage = page;
        // The canvas goes live before the manager does, so the manager starts with a working UI
        // and the page that holds the name tags.
        canvas->SetActive(true);
        Engine::GameObject* o = Inactive("LevelManager");
        auto* lm = o->AddComponent<Vorn::LevelManager>();
        lm->levelSettings = settings;
        lm->ui = ui;
        o->SetActive(true);
        return lm;
    }

    // `count` steps under `bridge`, each a unit trigger box with its wall and block slot, the
    // first at `first` and each next one `spacing` further on.
    std::vector<Vorn::BridgePart*> Steps(Engine::GameObject* bridge, Vec3 first, Vec3 spacing, int count) {
        // The result keeps the order of the steps. From a first of (0, 0, 0) with a spacing of (0,
        // 0.5, 1), the third step stands at (0, 1, 2); a count of zero gives an empty list.
        std::vector<Vorn::BridgePart*> parts;
        for (int i = 0; i < count; ++i) {
            Engine::GameObject* step = TriggerBox("Step" + std::to_string(i), first + spacing * float(i), {1, 1, 1});
            step->transform().SetParent(&bridge->transform());
            Engine::GameObject* wall = world.CreateObject("Wall", &step->transform());
            wall->AddComponent<Engine::BoxCollider>();
            // Switched off at the start, so the wall blocks nobody until it is turned on.
            wall->SetActive(false);
            auto* part = step->AddComponent<Vorn::BridgePart>();
            part->blockCollider = wall;
            part->blockContainer = world.CreateObject("Slot", &step->transform());
            parts.push_back(part);
            // Activated only after the wall and the slot are assigned, so a step does not start
            // with either one missing.
            step->SetActive(true);
        }
        return parts;
    }

    // Gives the racer `count` blocks of its colour at once (as a gate would).
    void Load(Vorn::Character& racer, int count) {
        // The colour is read at the time of the call, so the racer must already have been given
        // its colour.
        racer.Inventory()->SpawnBlocks(racer.CollectableBlockType(), count);
    }

    void MoveTo(Vorn::Character& racer, Vec3 position, int frames = 2) {
        // This is a jump, not a walk: triggers between the old and new positions are not touched.
        // The frames afterwards let physics report what is entered or left.
        racer.transform().SetPosition(position);
        Frames(frames);
    }

    int Count(Vorn::RaceServices::Haptic h) const {
        // Counts everything recorded since SetUp or the last clear(), so a test interested in one
        // moment must clear the list first.
        return static_cast<int>(std::count(haptics.begin(), haptics.end(), h));
    }
    int Count(Vorn::RaceServices::Sound s) const {
        return static_cast<int>(std::count(sounds.begin(), sounds.end(), s));
    }
};
