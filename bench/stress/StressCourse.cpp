/*
 * Generates a level and its settings as JSON and puts them in a temporary folder among symlinks to
 * the shipped assets. Level walks the islands from near to far along z, sizing and placing each,
 * and Island turns each shape into JSON. The constructor sets _assets only after both files are
 * written, so an empty path means failure and leaves the destructor nothing to remove. kRoot ties
 * together the object paths, the level's file name and its entry in the settings.
 */
#include "bench/stress/StressCourse.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>  // mkdtemp
#include <fstream>
#include <string>
#include <vector>

#ifndef VORN_BENCH_ASSETS
#error "VORN_BENCH_ASSETS names the shipped asset folder"
#endif

namespace {

using Json = nlohmann::ordered_json;
namespace fs = std::filesystem;

constexpr int kIslands = 3;
constexpr int kBridgesPerIsland = 4;
constexpr float kBlockPitch = 2.2f;   // as on the shipped islands
constexpr float kBlockMargin = 2.2f;  // from the blocks to the island's edge
constexpr float kMinWidth = 16.0f;    // the shipped islands' size: the bridges fit
constexpr float kMinDepth = 14.0f;
constexpr float kBridgeLength = 8.0f;  // prefabs/Bridge8: 8 m long, 2 m up
constexpr float kBridgeRise = 2.0f;
constexpr float kBridgePitch = 4.0f;  // bridges 2.8 m wide, side by side across the middle
constexpr float kFinishBack = 6.0f;   // prefabs/Finish: its line lies 6 m before its origin
constexpr int kMinRacersPerRow = 4;   // the shipped start: one row of four, 3 m apart
constexpr float kRacerPitch = 3.0f;
constexpr const char* kRoot = "Stress";

Json Vec(float x, float y, float z) { return Json::array({x, y, z}); }

struct IslandShape {
    int blocks;
    int columns;
    float width, depth;
    float startStrip;  // room at the near edge where the racers start
};

Json Island(int index, const IslandShape& shape, Json position) {
    const std::string name = "Island" + std::to_string(index);
    const std::string path = std::string(kRoot) + "/" + name;
    Json points = Json::array(), pointPaths = Json::array();
    // Centres the columns on the island: 10 columns run from x = -9.9 to 9.9. Rows start from the
    // near edge instead, past the strip and the margin, so spare depth from kMinDepth lies at the
    // far side.
    const float x0 = -static_cast<float>(shape.columns - 1) * kBlockPitch / 2;
    const float z0 = -shape.depth / 2 + shape.startStrip + kBlockMargin;
    for (int i = 0; i < shape.blocks; ++i) {
        const std::string point = "P" + std::to_string(i);
        points.push_back({{"name", point},
                          {"position", Vec(x0 + static_cast<float>(i % shape.columns) * kBlockPitch, 0.23f,
                                           z0 + static_cast<float>(i / shape.columns) * kBlockPitch)}});
        // Must spell out the names given to the root, the island, the Spawner child and the point,
        // as in Stress/Island1/Spawner/P7; renaming one alone would break the path.
        pointPaths.push_back(path + "/Spawner/" + point);
    }
    Json island = {{"name", name}, {"position", std::move(position)}};
    Json component = {{"type", "Island"}};
    if (index + 1 < kIslands) component["nextIsland"] = std::string(kRoot) + "/Island" + std::to_string(index + 1);
    island["components"] = Json::array({component});
    Json children = Json::array();
    children.push_back(
        {{"name", "Ground"},
         {"components", Json::array({{{"type", "BoxCollider"},
                                      {"size", Vec(shape.width, 1, shape.depth)},
                                      {"center", Vec(0, -0.5f, 0)},
                                      {"isTrigger", false},
                                      {"walkable", true}}})},
         {"children",
          Json::array(
              {{{"name", "Grass"},
                {"position", Vec(0, -0.15f, 0)},
                {"scale", Vec(shape.width, 0.3f, shape.depth)},
                {"components",
                 Json::array({{{"type", "MeshRenderer"}, {"mesh", "Cube"}, {"material", "materials/Grass"}}})}}})}});
    children.push_back({{"name", "Spawner"},
                        {"components", Json::array({{{"type", "BlockSpawner"},
                                                     {"blockPrefab", {{"template", "prefabs/Block"}}},
                                                     {"spawnPoints", std::move(pointPaths)},
                                                     {"spawnableTypes", Json::array({1, 2, 3, 4})}}})},
                        {"children", std::move(points)}});
    for (int b = 0; b < kBridgesPerIsland; ++b) {
        // b = 0 to 3 gives x = -6, -2, 2 and 6; the outer bridges reach 7.4 m, inside the 8 m half
        // width of the narrowest island.
        const float x = (static_cast<float>(b) - (kBridgesPerIsland - 1) / 2.0f) * kBridgePitch;
        children.push_back({{"template", "prefabs/Bridge8"},
                            {"name", "Bridge" + std::to_string(b)},
                            {"position", Vec(x, 0, shape.depth / 2)}});
    }
    island["children"] = std::move(children);
    return island;
}

// The start grid about as deep as it is wide, so that more racers get more room rather than
// less room each.
int RacersPerRow(int racers) {
    return std::max(kMinRacersPerRow, static_cast<int>(std::ceil(std::sqrt(static_cast<double>(racers)))));
}

Json Level(StressSize size) {
    Json children = Json::array();
    const int perRow = RacersPerRow(size.racers);
    const int racerRows = (size.racers + perRow - 1) / perRow;
    float y = 0, z = 0, previousHalfDepth = 0, widest = kMinWidth;
    for (int k = 0; k < kIslands; ++k) {
        IslandShape shape;
        // The first islands take the remainder, one block each, so the counts add up exactly: 301
        // becomes 101, 100 and 100.
        shape.blocks = size.blocks / kIslands + (k < size.blocks % kIslands ? 1 : 0);
        // At least one column, since an island with no blocks would otherwise divide by zero
        // below.
        shape.columns = std::max(1, static_cast<int>(std::ceil(std::sqrt(static_cast<double>(shape.blocks)))));
        const int rows = (shape.blocks + shape.columns - 1) / shape.columns;
        shape.startStrip = k == 0 ? static_cast<float>(racerRows) * kRacerPitch + 1 : 0;
        shape.width = std::max(kMinWidth, static_cast<float>(shape.columns - 1) * kBlockPitch + 2 * kBlockMargin);
        if (k == 0)
            shape.width = std::max(shape.width, static_cast<float>(perRow - 1) * kRacerPitch + 2 * kBlockMargin);
        // With 100 blocks and 4 racers the first island is 9 * 2.2 + 4.4 + 4 = 28.2 m deep.
        shape.depth = static_cast<float>(std::max(rows - 1, 0)) * kBlockPitch + 2 * kBlockMargin + shape.startStrip;
        shape.depth = std::max(shape.depth, kMinDepth);
        // z is the centre of the island, so a step is the last half depth, the bridge and this
        // half depth: 28.2 m then 24.2 m gives 14.1 + 8 + 12.1 = 34.2. previousHalfDepth must
        // still hold the last island's value here.
        if (k > 0) z += previousHalfDepth + kBridgeLength + shape.depth / 2, y += kBridgeRise;
        previousHalfDepth = shape.depth / 2;
        widest = std::max(widest, shape.width);
        if (k == 0)
            for (int r = 0; r < size.racers; ++r) {
                // Bots are children of the root, not of the island; the numbers agree because the
                // first island sits at the origin. Racer 5 in rows of four is in column 1, row 1:
                // x = -1.5, 4 m from the near edge.
                const float x = (static_cast<float>(r % perRow) - static_cast<float>(perRow - 1) / 2.0f) * kRacerPitch;
                const float rz = -shape.depth / 2 + 1 + static_cast<float>(r / perRow) * kRacerPitch;
                children.push_back({{"template", "prefabs/Bot"},
                                    {"name", "Bot" + std::to_string(r)},
                                    {"position", Vec(x, 0, rz)},
                                    {"overrides", {{"Bot", {{"currentIsland", std::string(kRoot) + "/Island0"}}}}}});
            }
        children.push_back(Island(k, shape, Vec(0, y, z)));
    }
    // Puts the finish line, not the prefab's origin, at the end of the last bridge.
    const float finishZ = z + previousHalfDepth + kBridgeLength + kFinishBack;
    children.push_back(
        {{"template", "prefabs/Finish"}, {"name", "Finish"}, {"position", Vec(0, y + kBridgeRise, finishZ)}});
    children.push_back({{"template", "prefabs/DieZone"},
                        {"name", "DieZone"},
                        {"position", Vec(0, -14, finishZ / 2)},
                        {"overrides", {{"BoxCollider", {{"size", Vec(widest + 200, 4, finishZ + 200)}}}}}});
    return {{"name", kRoot}, {"position", Vec(0, 0, 0)}, {"children", std::move(children)}};
}

// The shipped settings with the one generated level, and a name for every racer.
Json Settings(const fs::path& shipped, int racers) {
    std::ifstream in(shipped / "resources" / "LevelSettings.json");
    // A missing or malformed file parses to a discarded value instead of throwing; it is returned
    // as it is, and the constructor takes a non-object as failure.
    Json settings = Json::parse(in, nullptr, false);
    if (!settings.is_object()) return settings;
    settings["levels"] = Json::array({{{"template", std::string("levels/") + kRoot}}});
    // Taken after levels is set, because adding a key to an ordered_json can move its values. New
    // names continue from the list's length: 10 names and 12 racers add Racer10 and Racer11.
    Json& names = settings["nicknames"];
    for (int i = static_cast<int>(names.size()); i < racers; ++i) names.push_back("Racer" + std::to_string(i));
    return settings;
}

bool Write(const fs::path& file, const Json& json) {
    std::ofstream out(file);
    out << json.dump(1);
    return static_cast<bool>(out);
}

}  // namespace

StressCourse::StressCourse(StressSize size) {
    std::string pattern = (fs::temp_directory_path() / "vorn-stress-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return;
    const fs::path root = pattern, shipped = VORN_BENCH_ASSETS;
    bool linked = true;
    std::error_code ec;
    // Everything shipped but the levels and their settings, linked rather than copied.
    auto linkAllBut = [&](const fs::path& from, const fs::path& to, const std::vector<std::string>& skip) {
        for (const auto& entry : fs::directory_iterator(from, ec)) {
            if (std::ranges::find(skip, entry.path().filename().string()) != skip.end()) continue;
            fs::create_symlink(entry.path(), to / entry.path().filename(), ec);
            linked = linked && !ec;
        }
        // Catches a folder that could not be opened, where the loop body never runs.
        linked = linked && !ec;
    };
    // levels and resources must be real folders: writing through a link would put the generated
    // files in the shipped assets.
    linkAllBut(shipped, root, {"levels", "resources"});
    linked = linked && fs::create_directory(root / "resources", ec) && fs::create_directory(root / "levels", ec);
    if (linked) linkAllBut(shipped / "resources", root / "resources", {"LevelSettings.json"});
    const Json settings = Settings(shipped, size.racers);
    if (!linked || !settings.is_object() || !Write(root / "resources" / "LevelSettings.json", settings) ||
        !Write(root / "levels" / (std::string(kRoot) + ".json"), Level(size))) {
        fs::remove_all(root, ec);
        return;
    }
    _assets = root;
}

StressCourse::~StressCourse() {
    std::error_code ignored;
    // remove_all deletes the links, not the shipped files behind them, and the error code keeps a
    // failed removal from throwing out of the destructor.
    if (!_assets.empty()) fs::remove_all(_assets, ignored);
}
