/*
 * Looks up its block spawner and bridges among its children at creation and keeps them for the
 * bots' choices, so a bridge attached later is not listed.
 */
#include "game/bridges/Island.h"

#include "engine/core/Archive.h"
#include "engine/core/GameObject.h"
#include "game/blocks/BlockSpawner.h"
#include "game/bridges/Bridge.h"

namespace Vorn {

void Island::Serialize(Engine::Archive& a) { a("nextIsland", nextIsland); }

void Island::OnCreate() {
    _blockSpawner = GetComponentInChildren<Vorn::BlockSpawner>();
    _bridges.clear();
    for (Bridge* bridge : GetComponentsInChildren<Bridge>()) _bridges.emplace_back(bridge);
}

Vorn::BlockSpawner* Island::BlockSpawner() const { return _blockSpawner.Get(); }

}  // namespace Vorn
