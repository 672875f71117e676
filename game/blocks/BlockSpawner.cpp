/*
 * Deals blocks over an island's spawn points when the spawner is created. Each usable point gets a
 * clone of the template, which Setup then ties to that point and to a colour. GetPoints is a
 * separate step that rebuilds the point list from the hierarchy and makes no blocks itself.
 */
#include "game/blocks/BlockSpawner.h"

#include "engine/core/Archive.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "game/blocks/Block.h"

#include <algorithm>

namespace Vorn {

using namespace Engine;

void BlockSpawner::Serialize(Archive& a) {
    a("spawnPoints", spawnPoints)("blockPrefab", blockPrefab)("spawnableTypes", spawnableTypes);
}

void BlockSpawner::OnCreate() {
    _blocks.clear();
    if (spawnPoints.empty()) return;
    Block* prefab = blockPrefab.Get();
    if (!prefab || spawnableTypes.empty()) {
        Log::Error("BlockSpawner '{}' has spawn points but no {}; no block is made", gameObject().name(),
                   prefab ? "colours to deal" : "block template");
        return;
    }
    std::vector<std::pair<int, GameObject*>> keyed;
    for (auto& point : spawnPoints) keyed.emplace_back(Random::Range(0, 100), point.Get());
    // Points are shuffled by sorting on random keys; points that drew equal keys keep their listed
    // order.
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 0; i < keyed.size(); ++i) {
        GameObject* point = keyed[i].second;
        if (!point) continue;
        Block* block = world().Instantiate(*prefab, point->transform().position(), QuatIdentity(), nullptr);
        if (!block) continue;
        // With two colours, points 0, 1, 2, 3 get the first, second, first, second. The index
        // counts skipped points too, so an empty entry uses up its colour.
        block->Setup(true, spawnableTypes[i % spawnableTypes.size()]);
        _blocks.emplace_back(block);
    }
}

void BlockSpawner::GetPoints() {
    spawnPoints.clear();
    for (auto& child : gameObject().children()) {
        std::vector<Transform*> stack{&child->transform()};
        // Depth first, like the engine's hierarchy walks.
        while (!stack.empty()) {
            Transform* t = stack.back();
            stack.pop_back();
            // An inactive object also hides everything below it, as its children are never pushed.
            if (!t->gameObject().activeInHierarchy()) continue;
            spawnPoints.emplace_back(&t->gameObject());
            // Pushed last to first, so the first child is popped next and points come out in
            // hierarchy order.
            for (std::size_t k = t->childCount(); k-- > 0;) stack.push_back(&t->GetChild(k));
        }
    }
}

}  // namespace Vorn
