#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

#include <vector>

namespace Vorn {

class Inventory;

// Squashes the carried stack and lets it stretch back at each pickup. Only the blocks'
// meshes (visual children) move and scale: a block that leaves the stack is put back first,
// so a dropped or laid block starts from where its body is. Still while motion is reduced.
class StackPop : public Engine::Component {
public:
    float duration = 0.3f;
    float depth = 0.22f;

    void Serialize(Engine::Archive& a) override;
    void OnBeforeFirstFrame() override;
    void OnFrame() override;
    void OnDisable() override;

    void Pop();
    bool IsPopping() const { return _age >= 0; }

private:
    struct Moved {
        Engine::Ref<Engine::GameObject> mesh;
        Engine::Vec3 position, scale;
        float height;  // of its block's slot in the stack
    };

    void Apply(float height);
    void Settle();

    Engine::Ref<Vorn::Inventory> _inventory;
    std::vector<Moved> _moved;
    float _age = -1;  // below 0: at rest
};

}  // namespace Vorn
