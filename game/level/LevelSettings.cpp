/*
 * Reads the level record and checks it as it is read, so that the code using it can rely on its
 * ranges. The checks mirror what LevelManager does with the data: it picks a template, draws a
 * reward and deals one nickname per racer position.
 */
#include "game/level/LevelSettings.h"

#include "engine/core/Archive.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/graphics/Material.h"
#include "game/finish/Finish.h"
#include "game/racers/Character.h"

namespace Vorn {

void LevelSettings::Serialize(Engine::Archive& a) {
    a("nicknames", nicknames)("minWinMoneyCount", minWinMoneyCount)("maxWinMoneyCount", maxWinMoneyCount);
    a("loseMoneyCount", loseMoneyCount)("levels", levels);
    a("diamondArmorM", diamondArmorM)("goldArmorM", goldArmorM)("emeraldArmorM", emeraldArmorM);
    a("redStoneArmorM", redStoneArmorM);
    // The rules apply to reading alone, and are skipped when reading has already failed.
    if (!a.Reading() || a.Failed()) return;
    a.Require(minWinMoneyCount >= 0, "minWinMoneyCount", "an amount of money, 0 or more");
    // With 1000 and 1200 the highest reward is 1199. Equal values would leave nothing to draw
    // from.
    a.Require(maxWinMoneyCount > minWinMoneyCount, "maxWinMoneyCount",
              "more than minWinMoneyCount (" + std::to_string(minWinMoneyCount) + "): the maximum is never paid");
    a.Require(loseMoneyCount >= 0, "loseMoneyCount", "an amount of money, 0 or more");
    a.Require(!levels.empty(), "levels", "at least one level template");
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const Engine::GameObject* level = levels[i].Get();
        std::string field = "levels/" + std::to_string(i);
        a.Require(level != nullptr, field, "a level template {\"template\": \"levels/Name\"}");
        // The checks below need the template, so the first missing one ends the checking.
        if (!level) return;
        // Without a finish no race is ever decided.
        a.Require(level->GetComponentInChildren<Finish>(true) != nullptr, field, "a level template with a Finish");
        // Names are dealt by racer position, the player's included.
        std::size_t racers = level->GetComponentsInChildren<Character>(true).size();
        // All levels share one name list, so the level with the most racers decides how long it
        // must be.
        a.Require(nicknames.size() >= racers, "nicknames",
                  "at least " + std::to_string(racers) + " names, one per racer of levels/" + std::to_string(i));
    }
}

int LevelSettings::RandomWinMoneyCount() const { return Engine::Random::Range(minWinMoneyCount, maxWinMoneyCount); }

std::shared_ptr<Engine::Material> LevelSettings::GetMaterialByType(BlockType type) const {
    switch (type) {
        case BlockType::RedStone: return redStoneArmorM;
        case BlockType::Emerald: return emeraldArmorM;
        case BlockType::Gold: return goldArmorM;
        // Covers Diamond and any value without a case of its own.
        default: return diamondArmorM;
    }
}

}  // namespace Vorn
