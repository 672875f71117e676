#include "game/effects/StackPop.h"

#include "engine/core/Archive.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/graphics/MeshRenderer.h"
#include "game/blocks/Block.h"
#include "game/blocks/Inventory.h"
#include "game/effects/MotionPreference.h"
#include "game/effects/SquashStretch.h"

namespace Vorn {

using namespace Engine;

void StackPop::Serialize(Archive& a) { a("duration", duration)("depth", depth); }

void StackPop::OnBeforeFirstFrame() {
    _inventory = GetComponent<Vorn::Inventory>();
    Vorn::Inventory* stack = _inventory.Get();
    if (!stack) return;
    Ref<StackPop> self(this);
    stack->OnAddBlock.Add([self] {
        if (self) self->Pop();
    });
    stack->OnRemoveBlock.Add([self] {
        if (self) self->Settle();
    });
}

void StackPop::Pop() {
    Settle();
    Vorn::Inventory* stack = _inventory.Get();
    if (!stack || duration <= 0 || MotionPreference::Reduced()) return;
    const std::vector<Ref<Block>>& blocks = stack->Blocks();
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        Block* block = blocks[i].Get();
        MeshRenderer* mesh = block ? block->Mesh() : nullptr;
        // A mesh on the block itself would move the block's collider with it.
        if (!mesh || &mesh->gameObject() == &block->gameObject()) continue;
        Transform& t = mesh->transform();
        // The slot, not where the block is now: the newest one is still on its way up.
        _moved.push_back(
            {&mesh->gameObject(), t.localPosition(), t.localScale(), static_cast<float>(i) * stack->verticalOffset});
    }
    _age = 0;
    Apply(SquashStretch::Height(0, depth));
}

void StackPop::OnFrame() {
    if (!IsPopping()) return;
    _age += world().Time().deltaTime;
    if (_age >= duration) {
        Settle();
        return;
    }
    Apply(SquashStretch::Height(_age / duration, depth));
}

void StackPop::OnDisable() { Settle(); }

// The column squashes toward its foot: each block's mesh sinks in proportion to its height.
void StackPop::Apply(float height) {
    const Vec3 factors = SquashStretch::Factors(height, 1);
    for (const Moved& m : _moved)
        if (GameObject* mesh = m.mesh.Get()) {
            mesh->transform().SetLocalPosition(m.position + Vec3(0, m.height * (height - 1), 0));
            mesh->transform().SetLocalScale(m.scale * factors);
        }
}

void StackPop::Settle() {
    for (const Moved& m : _moved)
        if (GameObject* mesh = m.mesh.Get()) {
            mesh->transform().SetLocalPosition(m.position);
            mesh->transform().SetLocalScale(m.scale);
        }
    _moved.clear();
    _age = -1;
}

}  // namespace Vorn
