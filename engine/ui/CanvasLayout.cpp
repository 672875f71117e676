/*
 * Flattens a canvas's object tree and keeps its rectangles current with as little work as
 * possible. The constructor fills _elements and _nodes, parallel arrays in which a parent precedes
 * its children and a subtree is one contiguous range. Refresh compares every element's inputs with
 * the previous ones, marks what must be redone, then moves or lays out each marked subtree.
 * UpdateGroups folds fades separately. Both follow stored raw pointers unchecked, so they rely on
 * the tree still having the shape that was read.
 */
#include "engine/ui/CanvasLayout.h"

#include "engine/core/GameObject.h"
#include "engine/graphics/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"

#include <algorithm>

namespace Engine {

namespace {

// A fitter sizes against the parent rectangle of the last pass; one whose parent then moved
// needs another pass, which settles unless sizes feed back through several levels.
constexpr int kMaxPasses = 3;

template <class T> T* EnabledComponent(const GameObject& object) {
    T* c = object.GetComponent<T>();
    return c && c->enabled() ? c : nullptr;
}

// Counts by each child's own flag. Read skips inactive children, so this count is what reveals one
// of them being switched on.
std::size_t ActiveChildren(const GameObject& object) {
    return static_cast<std::size_t>(std::count_if(object.children().begin(), object.children().end(),
                                                  [](const auto& child) { return child->activeSelf(); }));
}

}  // namespace

CanvasLayout::CanvasLayout(Canvas& canvas)
    : _canvas(canvas),
      _scaler(EnabledComponent<CanvasScaler>(canvas.gameObject())),
      _renderMode(static_cast<int>(canvas.renderMode)),
      _sortingOrder(canvas.sortingOrder) {
    Read(canvas.gameObject(), -1);
    for (std::size_t i = 0; i < _nodes.size(); ++i) {
        Node& n = _nodes[i];
        // Texts are tracked only where their size matters: beside a fitter or directly under a
        // layout group. Elsewhere a new text causes no layout.
        bool measured = !n.fitters.empty() || (n.parent >= 0 && _nodes[static_cast<std::size_t>(n.parent)].layoutGroup);
        if (!measured) continue;
        for (auto& c : _elements[i].object->components())
            if (auto* t = dynamic_cast<const Text*>(c.get()); t && t->enabled()) n.texts.push_back(t);
    }
}

void CanvasLayout::Read(GameObject& object, int parent) {
    int index = static_cast<int>(_elements.size());
    _elements.push_back({&object, object.GetComponent<RectTransform>(), {}});
    Node& n = _nodes.emplace_back();
    n.handle = object.Handle();
    n.parentObject = object.parent();
    n.parent = parent;
    n.childCount = object.children().size();
    n.activeChildren = ActiveChildren(object);
    n.canvasGroup = EnabledComponent<CanvasGroup>(object);
    n.layoutGroup = EnabledComponent<VerticalLayoutGroup>(object);
    for (auto* f : object.GetComponents<ContentSizeFitter>())
        if (f->enabled()) n.fitters.push_back(f);
    for (auto& child : object.children())
        if (child->activeInHierarchy()) Read(*child, index);
    // Indexed afresh because the recursive calls may have reallocated _nodes and left n dangling.
    // For a root with children A (holding A1) and B, the order is root, A, A1, B and the ends are
    // 4, 3, 3, 4.
    _nodes[static_cast<std::size_t>(index)].end = _nodes.size();
}

bool CanvasLayout::ShapeHolds() const {
    if (static_cast<int>(_canvas.renderMode) != _renderMode || _canvas.sortingOrder != _sortingOrder) return false;
    for (std::size_t i = 0; i < _nodes.size(); ++i) {
        const Node& n = _nodes[i];
        GameObject* o = _elements[i].object;
        // The handle first: the object may be gone, and then nothing else may be read.
        if (Object::Find(n.handle) != o || o->parent() != n.parentObject || !o->activeInHierarchy() ||
            o->children().size() != n.childCount || ActiveChildren(*o) != n.activeChildren)
            return false;
    }
    return true;
}

// Values are matched with earlier ones by position, so an element must feed in the same number of
// values each time. That holds because the pointers and lists deciding what is read are fixed at
// construction.
CanvasLayout::Change CanvasLayout::Capture(std::size_t index) {
    Node& n = _nodes[index];
    const RectTransform* r = _elements[index].rect;
    LayoutInputs& in = _inputs;
    n.inputsAt = in.At();
    // Where it sits: a change here moves the subtree and sizes nothing.
    if (r) {
        const Transform& t = r->transform();
        in(r->anchorMin)(r->anchorMax)(r->pivot)(r->anchoredPosition)(t.localScale())(t.localRotation());
    }
    bool moved = in.TakeChanged();
    // What sizes hang on.
    if (index == 0) {
        in(Screen::width)(Screen::height)(_canvas.scaleFactor);
        if (_scaler) in(_scaler->referenceResolution)(_scaler->wideReferenceResolution)(_scaler->matchWidthOrHeight);
    }
    // The anchors' span counts here, not their position: going from 0 and 0.5 to 0.25 and 0.75
    // keeps the span at 0.5 and is only a move.
    if (r) in(r->anchorMax - r->anchorMin)(r->sizeDelta);
    if (const VerticalLayoutGroup* g = n.layoutGroup) {
        in(g->padding.left)(g->padding.right)(g->padding.top)(g->padding.bottom)(g->spacing)(g->childAlignment);
        in(g->childControlWidth)(g->childControlHeight)(g->childForceExpandWidth)(g->childForceExpandHeight);
    }
    for (const ContentSizeFitter* f : n.fitters) in(f->horizontalFit)(f->verticalFit);
    for (const Text* t : n.texts) in(t->ContentVersion());
    bool resized = in.TakeChanged();
    return resized ? Change::Resized : moved ? Change::Moved : Change::None;
}

std::size_t CanvasLayout::LayoutRoot(std::size_t index) const {
    // Climbs only while the direct parent has a layout group. A text in group B inside group A
    // yields A if A's own parent has none; a plain element in between ends the climb.
    for (int p = _nodes[index].parent; p >= 0 && _nodes[static_cast<std::size_t>(p)].layoutGroup;
         p = _nodes[index].parent)
        index = static_cast<std::size_t>(p);
    return index;
}

void CanvasLayout::Refresh() {
    // Every element's values are read each time, so each keeps its place in _inputs.
    _inputs.Seek(0);
    bool any = false;
    for (std::size_t i = 0; i < _nodes.size(); ++i) {
        Change change = Capture(i);
        if (change == Change::None) continue;
        any = true;
        // A layout group puts its children back where it wants them: only a free element just moves.
        std::size_t root = LayoutRoot(i);
        Change& mark = _nodes[root].change;
        // A change handed up to a group counts as Resized even if the child only moved, since the
        // group must arrange again. The maximum keeps a weaker change from lowering an earlier
        // mark.
        mark = std::max(mark, root == i ? change : Change::Resized);
    }
    if (!any) return;
    for (std::size_t i = 0; i < _nodes.size();) {
        const std::size_t end = _nodes[i].end;
        if (_nodes[i].change == Change::None) {
            ++i;
            continue;
        }
        // Move is tried only for a pure move. When it refuses, the full layout overwrites whatever
        // it had already placed.
        if (_nodes[i].change == Change::Resized || !Move(i)) {
            LayOut(i, end);
            // The layout wrote fields it also reads (fitted sizes, arranged anchors): keep those.
            for (std::size_t k = i; k < end; ++k) {
                _inputs.Seek(_nodes[k].inputsAt);
                Capture(k);
            }
        }
        for (std::size_t k = i; k < end; ++k) _nodes[k].change = Change::None;
        // Jumps over the whole subtree, whose marks were just dealt with and cleared; nested marks
        // therefore cause no second layout.
        i = end;
    }
}

bool CanvasLayout::Move(std::size_t index) {
    const Node& n = _nodes[index];
    // The root has no parent to be placed in; only LayOut reaches PlaceRoot.
    if (index == 0) return false;
    // Another mark below needs its own treatment, and the caller clears all marks in this range
    // after a successful move.
    for (std::size_t k = index + 1; k < n.end; ++k)
        if (_nodes[k].change != Change::None) return false;
    Vec2 size = n.rect.size();
    Place(index);
    if (n.rect.size() != size) return false;
    for (std::size_t k = index + 1; k < n.end; ++k) Place(k);
    return true;
}

void CanvasLayout::LayOut(std::size_t begin, std::size_t end) {
    // Stops at the first pass in which no fitter's parent rectangle changed, and gives up after
    // kMaxPasses even if sizes are still shifting.
    for (int pass = 0; pass < kMaxPasses; ++pass)
        if (!LayOutOnce(begin, end)) return;
}

bool CanvasLayout::LayOutOnce(std::size_t begin, std::size_t end) {
    // Children first, so a fitter around a layout group sees its children's fitted sizes.
    for (std::size_t i = end; i-- > begin;) {
        Node& n = _nodes[i];
        if (n.fitters.empty()) continue;
        // Remembered before fitting, to be compared once this pass has placed the parent.
        if (RectTransform* r = _elements[i].rect) n.fitParent = r->parentRect();
        for (ContentSizeFitter* f : n.fitters) {
            f->SetLayoutHorizontal();
            f->SetLayoutVertical();
        }
    }
    bool fitterMoved = false;
    for (std::size_t i = begin; i < end; ++i) {
        if (i == 0)
            PlaceRoot();
        else
            Place(i);
        const Node& n = _nodes[i];
        // Must come after this element's own placement, which supplies the rectangle, and before
        // its children's, which follow in this loop and read the fields the group has written.
        if (n.layoutGroup) n.layoutGroup->ArrangeChildren(n.rect);
        if (const RectTransform* r = _elements[i].rect; r && !n.fitters.empty())
            fitterMoved = fitterMoved || r->parentRect() != n.fitParent;
    }
    return fitterMoved;
}

void CanvasLayout::PlaceRoot() {
    Vec2 screen{static_cast<float>(Screen::width), static_cast<float>(Screen::height)};
    float scale = _canvas.EffectiveScaleFactor();
    // A 1440 by 2560 screen at scale 2 gives a canvas of 720 by 1280, spanning -360 to 360 and
    // -640 to 640. A scale of 0 or less falls back to the screen size instead of dividing.
    Vec2 size = scale > 0 ? screen / scale : screen;
    Node& root = _nodes.front();
    root.rect = {-size * 0.5f, size * 0.5f};
    // GLM takes columns, so the last three numbers are the translation: the canvas centre lands on
    // the screen centre, and x = -360 in the example above becomes -720 + 720 = 0.
    root.toScreen = glm::mat3(scale, 0, 0, 0, scale, 0, screen.x * 0.5f, screen.y * 0.5f, 1);
    if (RectTransform* rt = _elements.front().rect) {
        // The root's own placement fields are overwritten at each layout, so values set on them
        // elsewhere do not last.
        rt->anchorMin = rt->anchorMax = rt->pivot = {0.5f, 0.5f};
        rt->anchoredPosition = {0, 0};
        rt->sizeDelta = size;
        rt->SetLayout(root.rect, root.toScreen);
    }
}

void CanvasLayout::Place(std::size_t index) {
    Node& n = _nodes[index];
    // Reads the parent's stored results, so the parent must have been placed first; ascending
    // index order ensures that.
    const Node& parent = _nodes[static_cast<std::size_t>(n.parent)];
    if (RectTransform* rt = _elements[index].rect) {
        rt->UpdateLayout(parent.rect, parent.toScreen);
        n.rect = rt->rect();
        n.toScreen = rt->localToScreen();
    } else {
        n.rect = parent.rect;
        n.toScreen = parent.toScreen;
    }
}

void CanvasLayout::UpdateGroups() {
    for (std::size_t i = 0; i < _nodes.size(); ++i) {
        const Node& n = _nodes[i];
        // The parent's state is already final here because parents come first, so one forward pass
        // is enough.
        CanvasGroup::State inherited =
            n.parent < 0 ? CanvasGroup::State{} : _elements[static_cast<std::size_t>(n.parent)].group;
        _elements[i].group = n.canvasGroup ? n.canvasGroup->Apply(inherited) : inherited;
    }
}

}  // namespace Engine
