/*
 * Takes a text from the pool, sets it up, then runs a move and a fade on it side by side. No tween
 * handle is kept, so several texts can be in the air at once.
 */
#include "uikit/FloatingTextSpawner.h"

#include "engine/core/Archive.h"
#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/pools/Pool.h"
#include "uikit/FloatingText.h"
#include "uikit/UiTween.h"

using namespace Engine;

namespace Trevane {

void FloatingTextSpawner::Serialize(Archive& a) {
    a("pool", _pool)("spawnAnchorPos", _spawnAnchorPos)("floatEndAnchorPos", _floatEndAnchorPos)(
        "moveDuration", _moveDuration)("movingEase", _movingEase)("fadeDuration", _fadeDuration)("fadeEase", _fadeEase);
}

void FloatingTextSpawner::Spawn(const std::string& text, Color color) {
    Zarvik::Pool* pool = _pool.Get();
    FloatingText* floating = pool ? pool->Get<FloatingText>() : nullptr;
    if (!floating) return Log::Warning("{}: no floating text to spawn", gameObject().name());
    // Must come before RectTransform() below, because Initialize is what finds the rect.
    floating->Initialize(text, color);
    RectTransform* rect = floating->RectTransform();
    Engine::Text* label = floating->Text();
    if (!rect || !label) return;
    rect->anchoredPosition = _spawnAnchorPos;
    UiTween::AnchorPos(*rect, _floatEndAnchorPos, _moveDuration).SetEase(_movingEase);
    // The callback holds Refs and tests both, so nothing is returned if the pool or the text is
    // gone by then.
    Ref<Zarvik::Pool> poolRef(pool);
    Ref<GameObject> item(&floating->gameObject());
    // The fade alone decides when the text goes back, whatever the move duration is.
    UiTween::Fade(*label, 0, _fadeDuration).SetEase(_fadeEase).OnComplete([poolRef, item] {
        if (poolRef && item) poolRef->Return(item.Get());
    });
}

}  // namespace Trevane
