/*
 * Builds tweens from a getter, a setter, an end value and a duration, using the tween system of
 * the component's own world. The lambdas hold plain references to what they animate, so every
 * tween is given a target that ties its life to the component. Float differs in having no getter.
 */
#include "uikit/UiTween.h"

#include "engine/core/World.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

using namespace Engine;

namespace Trevane {

namespace {
TweenSystem& Tweens(const Component& c) { return c.world().GetSystem<TweenSystem>(); }
}  // namespace

Tween UiTween::Fade(CanvasGroup& group, float to, float duration) {
    return Tweens(group)
        .To<float>([&group] { return group.alpha; }, [&group](float a) { group.alpha = a; }, to, duration)
        .SetTarget(group);
}

Tween UiTween::Fade(Graphic& graphic, float to, float duration) {
    // Alpha goes through the graphic's accessor and setter, unlike the canvas group's plain field.
    return Tweens(graphic)
        .To<float>([&graphic] { return graphic.alpha(); }, [&graphic](float a) { graphic.SetAlpha(a); }, to, duration)
        .SetTarget(graphic);
}

Tween UiTween::AnchorPos(RectTransform& rect, Vec2 to, float duration) {
    return Tweens(rect)
        .To<Vec2>([&rect] { return rect.anchoredPosition; }, [&rect](Vec2 p) { rect.anchoredPosition = p; }, to,
                  duration)
        .SetTarget(rect);
}

Tween UiTween::AnchorPosX(RectTransform& rect, float to, float duration) {
    // Only x is read and written, so y stays free for other code to move during the tween.
    return Tweens(rect)
        .To<float>([&rect] { return rect.anchoredPosition.x; }, [&rect](float x) { rect.anchoredPosition.x = x; }, to,
                   duration)
        .SetTarget(rect);
}

Tween UiTween::Fill(Image& image, float to, float duration) {
    return Tweens(image)
        .To<float>([&image] { return image.fillAmount; }, [&image](float f) { image.SetFillAmount(f); }, to, duration)
        .SetTarget(image);
}

Tween UiTween::ScaleAxis(Component& owner, int axis, float to, float duration) {
    Transform& t = owner.transform();
    return Tweens(owner)
        .To<float>([&t, axis] { return t.localScale()[axis]; },
                   [&t, axis](float v) {
                       // The scale is read afresh on each step and one axis replaced, so changes
                       // to the other axes survive: (1, 1, 1) with axis 1 and v 0.5 becomes (1,
                       // 0.5, 1).
                       Vec3 s = t.localScale();
                       s[axis] = v;
                       t.SetLocalScale(s);
                   },
                   to, duration)
        .SetTarget(owner);
}

Tween UiTween::Float(Component& owner, float from, float to, float duration, std::function<void(float)> onStep) {
    // The owner supplies only the world and the lifetime; the values go to onStep alone.
    return Tweens(owner).FromTo<float>(std::move(onStep), from, to, duration).SetTarget(owner);
}

}  // namespace Trevane
