// The shop's item file is checked as it loads: a broken item is refused, naming the file,
// the item and what was wrong with it.
#include "game/shop/CosmeticsCatalogue.h"

#include "engine/core/AssetDatabase.h"
#include "engine/core/World.h"
#include "game/RegisterAllTypes.h"
#include "tests/engine/platform/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <set>

namespace {

using nlohmann::json;

void Write(const std::filesystem::path& file, const json& value) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << value.dump(1);
}

// One racer colour to keep clear of, red, and two good items.
json GoodFile() {
    return json::parse(R"({
      "type": "CosmeticsCatalogue",
      "keepClearOf": ["materials/Red"],
      "items": [
        {"id": "hat-cap", "name": "Cap", "kind": "hat", "price": 2400, "color": [0.15, 0.25, 0.6, 1], "parts": [
          {"mesh": "Cube", "position": [0, 0.05, 0], "scale": [0.42, 0.1, 0.42]}]},
        {"id": "trail-blue", "name": "Blue ribbon", "kind": "trail", "price": 2600, "color": [0.2, 0.35, 0.95, 1]}
      ]})");
}

struct Broken {
    const char* name;
    std::function<void(json&)> spoil;
    const char* message;  // after the file's name
};

class BrokenItemFile : public ::testing::TestWithParam<Broken> {
protected:
    static void SetUpTestSuite() { Vorn::RegisterAllTypes(); }
};

TEST_P(BrokenItemFile, IsRefusedNamingTheFieldAndWhatItWants) {
    TempDir assets;
    Write(assets / "resources/materials/Red.json", {{"type", "Material"}, {"color", {0.85, 0.1, 0.1, 1}}});
    json file = GoodFile();
    GetParam().spoil(file);
    Write(assets / "resources/Cosmetics.json", file);
    Engine::World world(assets.Path().string());
    auto loaded = world.Assets().LoadResource("Cosmetics");
    ASSERT_FALSE(loaded.Ok());
    const std::string where = assets.Path().filename().string() + "/resources/Cosmetics.json: ";
    EXPECT_EQ(loaded.Error(), where + GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(
    Shop, BrokenItemFile,
    ::testing::Values(
        Broken{"NoPrice", [](json& f) { f["items"][0]["price"] = 0; },
               "/items/0/price: expected a price of 1 to 1000000 coins"},
        Broken{"AnIdThatCannotBeSaved", [](json& f) { f["items"][1]["id"] = "Blue ribbon"; },
               "/items/1/id: expected 1 to 32 lower-case letters, digits or '-'"},
        Broken{"AnIdTwice", [](json& f) { f["items"][1]["id"] = "hat-cap"; },
               "/items/1/id: expected an id no other item has, not \"hat-cap\" again"},
        Broken{"AKindTheShopLacks", [](json& f) { f["items"][1]["kind"] = "shoes"; },
               "/items/1/kind: expected \"hat\", \"outfit\" or \"trail\""},
        Broken{"AHatWithoutPieces", [](json& f) { f["items"][0]["parts"] = json::array(); },
               "/items/0/parts: expected 1 to 4 pieces for a hat"},
        Broken{"ATrailWithPieces", [](json& f) { f["items"][1]["parts"] = f["items"][0]["parts"]; },
               "/items/1/parts: expected no pieces: only a hat has them"},
        Broken{"AColourNearARacersOwn",
               [](json& f) {
                   f["items"][1]["color"] = {0.95, 0.15, 0.1, 1};
               },
               "/items/1/color: expected a colour at least 0.35 from materials/Red (a racer's colour), not 0.11 "
               "from it"},
        Broken{"APieceOverTheHelmet",
               [](json& f) {
                   f["items"][0]["parts"][0]["position"] = {0, 0.02, 0};
               },
               "/items/0/parts/0/position: expected a piece resting on the helmet (its bottom at y 0 or above)"},
        Broken{"APieceTooBig",
               [](json& f) {
                   f["items"][0]["parts"][0]["scale"] = {0.42, 0.1, 0.9};
               },
               "/items/0/parts/0/scale: expected a piece above 0 and at most 0.6 m along each axis"},
        Broken{"ACylinderCountsItsFullHeight",
               [](json& f) {
                   f["items"][0]["parts"][0]["mesh"] = "Cylinder";
                   f["items"][0]["parts"][0]["scale"] = {0.3, 0.35, 0.3};
                   f["items"][0]["parts"][0]["position"] = {0, 0.4, 0};
               },
               "/items/0/parts/0/scale: expected a piece above 0 and at most 0.6 m along each axis"},
        Broken{"AMeshThereIsNot", [](json& f) { f["items"][0]["parts"][0]["mesh"] = "Teapot"; },
               "/items/0/parts/0/mesh: expected \"Cube\", \"Sphere\", \"Cylinder\" or \"Capsule\""},
        Broken{"AMisspeltField", [](json& f) { f["items"][1]["prize"] = 100; }, "/items/1: unknown field 'prize'"},
        Broken{"ATrailTooWide", [](json& f) { f["items"][1]["trailWidth"] = 2; },
               "/items/1/trailWidth: expected 0 to 0.5 m, above 0"},
        Broken{"NoRacerColoursToKeepClearOf", [](json& f) { f["keepClearOf"] = json::array(); },
               "/keepClearOf: expected the racers' colour materials"},
        Broken{"NoItems", [](json& f) { f["items"] = json::array(); }, "/items: expected at least one item"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ShippedItems, LoadTwelveOrMoreItemsOfThreeKindsCheapestFirst) {
    Vorn::RegisterAllTypes();
    Engine::World world(VORN_SOURCE_DIR "/assets");
    auto catalogue = world.Assets().Get<Vorn::CosmeticsCatalogue>("Cosmetics");
    ASSERT_NE(catalogue, nullptr) << world.Assets().LoadResource("Cosmetics").Error();
    EXPECT_GE(catalogue->items.size(), 12u);
    std::set<Vorn::CosmeticKind> kinds;
    int lastPrice = 0;
    for (const auto& item : catalogue->items) {
        kinds.insert(item.kind);
        EXPECT_GE(item.price, lastPrice) << item.id << ": the list runs from the cheapest up";
        lastPrice = item.price;
    }
    EXPECT_EQ(kinds.size(), 3u);
}

}  // namespace
