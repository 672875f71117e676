/*
 * Launches clones of a coin towards a target rectangle. Fly places them round the start and gives
 * each a delayed tween; from then on the tweens do the work. Each one's completion callback lowers
 * the in-flight count and destroys its coin.
 */
#include "uikit/CoinFlight.h"

#include "engine/core/Archive.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "uikit/UiTween.h"

#include <cmath>

using namespace Engine;

namespace Trevane {

namespace {
// About 137.5 degrees: successive coins never line up in spokes.
constexpr float kGoldenAngle = 2.39996f;
}

void CoinFlight::Serialize(Archive& a) {
    a("coin", _coin)("target", _target)("count", _count)("duration", _duration)("stagger", _stagger)("spread", _spread)(
        "ease", _ease);
}

// The scatter is a fixed spiral, not a random draw: the shared generator stays the race's.
void CoinFlight::Fly(const RectTransform& from) {
    GameObject* coin = _coin.Get();
    RectTransform* target = _target.Get();
    auto* layer = GetComponent<RectTransform>();
    if (!coin || !target || !layer)
        return Log::Warning("{}: no coin, target or rectangle to fly in", gameObject().name());
    // A page shown this frame has not been laid out yet.
    world().GetSystem<UiSystem>().UpdateLayout();
    // Both centres pass through screen space into this rectangle's own, since the clones are its
    // children.
    Vec2 start = layer->ScreenToLocal(from.LocalToScreen(from.rect().center()));
    Vec2 end = layer->ScreenToLocal(target->LocalToScreen(target->rect().center()));
    for (int i = 0; i < _count; ++i) {
        GameObject* clone = world().Instantiate(*coin, &transform());
        auto* rect = clone ? clone->GetComponent<RectTransform>() : nullptr;
        if (!rect) continue;
        clone->SetActive(true);
        float angle = kGoldenAngle * static_cast<float>(i);
        // The square root spreads the coins evenly by area: 8 coins within 60 lie from 15 to about
        // 58 out.
        float radius = _spread * std::sqrt((static_cast<float>(i) + 0.5f) / static_cast<float>(_count));
        rect->anchoredPosition = start + Vec2(std::cos(angle), std::sin(angle)) * radius;
        // Counted from launch, so coins still waiting out their delay are included.
        ++_inFlight;
        // Either object may be gone by landing time, so the callback checks both.
        Ref<CoinFlight> self(this);
        Ref<GameObject> flying(clone);
        UiTween::AnchorPos(*rect, end, _duration)
            .SetEase(_ease)
            .SetDelay(_stagger * static_cast<float>(i))
            .OnComplete([self, flying] {
                if (CoinFlight* flight = self.Get()) --flight->_inFlight;
                if (GameObject* landed = flying.Get()) landed->world().Destroy(landed);
            });
    }
}

}  // namespace Trevane
