/*
 * Checks the level settings from two sides: the shipped resource is loaded with its level
 * templates and held to the rules the game relies on, and a bare settings object is filled in by
 * hand to test material lookup and the random reward.
 */
#include "game/level/LevelSettings.h"

#include "engine/core/AssetDatabase.h"
#include "engine/core/World.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/RegisterGraphicsTypes.h"
#include "engine/nav/NavTypes.h"
#include "engine/physics/PhysicsTypes.h"
#include "game/RegisterGameTypes.h"
#include "game/racers/Character.h"

#include <gtest/gtest.h>

#include <set>

using namespace Vorn;

namespace {

TEST(LevelSettingsTest, ShippedSettingsKeepTheInvariantsOfTheLevelContent) {
    // Registration comes before loading, since the templates contain components of these types.
    Engine::RegisterPhysicsTypes();
    Engine::RegisterNavTypes();
    Engine::RegisterGraphicsTypes();
    RegisterGameTypes();
    Engine::World world{VORN_SOURCE_DIR "/assets"};
    auto loaded = world.Assets().LoadResource("LevelSettings");
    ASSERT_TRUE(loaded) << loaded.Error();
    auto settings = std::dynamic_pointer_cast<LevelSettings>(loaded.Value());
    ASSERT_TRUE(settings);
    // Strictly less, because the upper bound is never drawn: with equal bounds there would be no
    // amount to pay.
    EXPECT_LT(settings->minWinMoneyCount, settings->maxWinMoneyCount);
    ASSERT_FALSE(settings->Levels().empty());
    for (auto& level : settings->Levels()) {
        ASSERT_TRUE(level);
        auto racers = level->GetComponentsInChildren<Character>(true);
        EXPECT_GE(racers.size(), 3u) << level->name() << ": the podium takes three";
        // The level manager counts the player among the racers when it compares names, so a
        // shorter list would be reported as an error.
        EXPECT_GE(settings->Nicknames().size(), racers.size()) << level->name();
    }
    for (BlockType t : {BlockType::Diamond, BlockType::Gold, BlockType::Emerald, BlockType::RedStone})
        EXPECT_TRUE(settings->GetMaterialByType(t));
    EXPECT_NE(settings->GetMaterialByType(BlockType::Gold), settings->GetMaterialByType(BlockType::RedStone));
}

TEST(LevelSettingsTest, ArmourByColourWithDiamondForAnythingElse) {
    LevelSettings s;
    // Each slot gets a material of its own, so comparing pointers tells exactly which slot was
    // returned.
    for (auto* m : {&s.diamondArmorM, &s.goldArmorM, &s.emeraldArmorM, &s.redStoneArmorM})
        *m = std::make_shared<Engine::Material>();
    EXPECT_EQ(s.GetMaterialByType(BlockType::RedStone), s.redStoneArmorM);
    EXPECT_EQ(s.GetMaterialByType(BlockType::Emerald), s.emeraldArmorM);
    EXPECT_EQ(s.GetMaterialByType(BlockType::Gold), s.goldArmorM);
    EXPECT_EQ(s.GetMaterialByType(BlockType::Diamond), s.diamondArmorM);
    EXPECT_EQ(s.GetMaterialByType(BlockType::Default), s.diamondArmorM);
    s.minWinMoneyCount = 5;
    s.maxWinMoneyCount = 7;
    std::set<int> seen;
    // With bounds 5 and 7 only 5 and 6 can come up, and 200 draws make missing one of them
    // practically impossible.
    for (int i = 0; i < 200; ++i) seen.insert(s.RandomWinMoneyCount());
    EXPECT_EQ(seen, (std::set<int>{5, 6})) << "the upper bound is never paid";
}

}  // namespace
