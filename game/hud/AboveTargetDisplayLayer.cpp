#include "game/hud/AboveTargetDisplayLayer.h"

#include "engine/core/Archive.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/racers/AboveTargetDisplay.h"
#include "game/racers/Player.h"

#include <algorithm>
#include <numeric>

namespace Vorn {

using namespace Engine;

namespace {

bool Overlap(Vec2 centre, Vec2 half, const Rect& r, float margin) {
    // The comparisons are strict: rectangles exactly `margin` apart do not overlap.
    return centre.x + half.x + margin > r.min.x && centre.x - half.x - margin < r.max.x &&
           centre.y + half.y + margin > r.min.y && centre.y - half.y - margin < r.max.y;
}

Vec2 Inside(Vec2 centre, Vec2 half, const Rect& screen, float margin) {
    Vec2 lo = screen.min + half + margin, hi = screen.max - half - margin;
    // A tag too large for the screen makes lo exceed hi, which std::clamp does not allow; it is
    // centred on that axis instead.
    return {lo.x > hi.x ? screen.center().x : std::clamp(centre.x, lo.x, hi.x),
            lo.y > hi.y ? screen.center().y : std::clamp(centre.y, lo.y, hi.y)};
}

// The layer's rectangle as its own local space sees it, from another element's.
Rect InLayer(const RectTransform& layer, const RectTransform& other) {
    const Rect& r = other.rect();
    Vec2 a = layer.ScreenToLocal(other.LocalToScreen(r.min));
    Vec2 b = layer.ScreenToLocal(other.LocalToScreen(r.max));
    // Sorts the corners again in case the conversion flips an axis.
    return {glm::min(a, b), glm::max(a, b)};
}

}  // namespace

void AboveTargetDisplayLayer::Serialize(Archive& a) {
    a("hud", hud)("playerStack", playerStack)("margin", margin)("fadeInSpeed", fadeInSpeed);
}

std::vector<AboveTargetDisplayLayer::Placement> AboveTargetDisplayLayer::Arrange(const std::vector<Tag>& tags,
                                                                                 const Rect& screen,
                                                                                 const std::vector<Rect>& hudRects,
                                                                                 float gap) {
    std::vector<std::size_t> nearestFirst(tags.size());
    std::iota(nearestFirst.begin(), nearestFirst.end(), 0);
    std::stable_sort(nearestFirst.begin(), nearestFirst.end(),
                     [&](std::size_t a, std::size_t b) { return tags[a].depth < tags[b].depth; });
    std::vector<Placement> out(tags.size());
    std::vector<std::size_t> placed;
    const auto playerTag = std::find_if(tags.begin(), tags.end(), [](const Tag& t) { return t.player && t.body; });
    const Rect* playerBody = playerTag == tags.end() ? nullptr : &*playerTag->body;
    for (std::size_t i : nearestFirst) {
        const Tag& tag = tags[i];
        if (!tag.shown) continue;
        Vec2 c = Inside(tag.centre, tag.half, screen, gap);
        // Each pass moves the tag clear of one nearer tag; as many passes as there are of them.
        for (std::size_t pass = 0; pass <= placed.size(); ++pass) {
            bool moved = false;
            for (std::size_t j : placed) {
                const Vec2 other = out[j].centre, otherHalf = tags[j].half;
                if (!Overlap(c, tag.half, {other - otherHalf, other + otherHalf}, gap * 0.5f)) continue;
                const float side = c.y >= other.y ? 1.0f : -1.0f;
                c.y = other.y + side * (otherHalf.y + tag.half.y + gap);
                moved = true;
            }
            if (!moved) break;
        }
        if (tag.body && Overlap(c, tag.half, *tag.body, gap)) c.y = tag.body->max.y + tag.half.y + gap;
        c = Inside(c, tag.half, screen, gap);
        out[i].centre = c;
        const bool coversRacer = (tag.body && Overlap(c, tag.half, *tag.body, 0)) ||
                                 (!tag.player && playerBody && Overlap(c, tag.half, *playerBody, 0));
        out[i].visible = !coversRacer && std::none_of(hudRects.begin(), hudRects.end(),
                                                      [&](const Rect& r) { return Overlap(c, tag.half, r, gap); });
        if (out[i].visible) placed.push_back(i);
    }
    return out;
}

void AboveTargetDisplayLayer::OnAfterFrame() {
    auto* layer = GetComponent<RectTransform>();
    if (!layer || layer->rect().size().x <= 0 || layer->rect().size().y <= 0) return;
    const Rect& screen = layer->rect();
    std::vector<AboveTargetDisplay*> displays;
    std::vector<Tag> tags;
    for (const auto& child : gameObject().children()) {
        if (!child->activeInHierarchy()) continue;
        auto* display = child->GetComponent<AboveTargetDisplay>();
        auto* rect = child->GetComponent<RectTransform>();
        if (!display || !rect || !display->Target()) continue;
        const Vec2 size = rect->rect().size();
        // The anchors are the followed point; the rectangle hangs off it by the template's offset.
        const Vec2 point = screen.min + rect->anchorMin * screen.size();
        Tag tag;
        tag.half = size * 0.5f;
        tag.centre = point + rect->anchoredPosition + (Vec2(0.5f) - rect->pivot) * size;
        tag.depth = display->Depth();
        tag.shown = display->PointOnScreen() && size.x > 0;
        if (const auto& body = display->Body())
            tag.body = Rect{screen.min + body->min * screen.size(), screen.min + body->max * screen.size()};
        tag.player = display->Target()->GetComponent<Player>() != nullptr;
        if (RectTransform* stack = playerStack.Get(); tag.player && stack && stack->gameObject().activeInHierarchy()) {
            const Rect number = InLayer(*layer, *stack);
            tag.body =
                tag.body ? Rect{glm::min(tag.body->min, number.min), glm::max(tag.body->max, number.max)} : number;
        }
        displays.push_back(display);
        tags.push_back(tag);
    }
    std::vector<Rect> hudRects;
    for (const auto& ref : hud)
        if (RectTransform* r = ref.Get(); r && r->gameObject().activeInHierarchy())
            hudRects.push_back(InLayer(*layer, *r));

    const std::vector<Placement> placements = Arrange(tags, screen, hudRects, margin);
    const float step = fadeInSpeed * world().Time().unscaledDeltaTime;
    for (std::size_t i = 0; i < displays.size(); ++i) {
        GameObject& tag = displays[i]->gameObject();
        auto* rect = tag.GetComponent<RectTransform>();
        if (placements[i].visible) {
            const Vec2 anchor = rect->anchorMin + (placements[i].centre - tags[i].centre) / screen.size();
            rect->anchorMin = rect->anchorMax = anchor;
        }
        if (auto* group = tag.GetComponent<CanvasGroup>())
            group->alpha = placements[i].visible ? std::min(1.0f, group->alpha + step) : 0.0f;
    }
}

}  // namespace Vorn
