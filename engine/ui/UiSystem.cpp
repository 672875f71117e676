#include "engine/ui/UiSystem.h"

#include "engine/core/AssetDatabase.h"
#include "engine/core/World.h"
#include "engine/graphics/Screen.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerUpHandler.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

template <class H> bool HasHandler(const GameObject& o) {
    for (auto& c : o.components())
        if (c->isActiveAndEnabled() && dynamic_cast<H*>(c.get())) return true;
    return false;
}

// The nearest object wins, starting with the one hit: a press on a button's label climbs to the
// button.
template <class H> GameObject* HandlerObject(GameObject* from) {
    for (GameObject* o = from; o; o = o->parent())
        if (HasHandler<H>(*o)) return o;
    return nullptr;
}

// Every handler on the object, each checked again before its turn: an earlier one may
// have disabled or destroyed the rest.
template <class H, class F> void Deliver(GameObject& o, F&& call) {
    // Collected before the first call, since a handler may change the component list that is being
    // walked.
    std::vector<Ref<Component>> targets;
    for (auto& c : o.components())
        if (dynamic_cast<H*>(c.get())) targets.emplace_back(c.get());
    for (auto& t : targets)
        if (Component* c = t.Get(); c && c->isActiveAndEnabled()) call(*dynamic_cast<H*>(c));
}

// An object counts as being under itself.
bool IsUnder(const GameObject& object, const GameObject& ancestor) {
    for (const GameObject* o = &object; o; o = o->parent())
        if (o == &ancestor) return true;
    return false;
}

std::pair<TextAlign, TextVerticalAlign> AlignOf(TextAnchor anchor) {
    static constexpr TextAlign columns[] = {TextAlign::Left, TextAlign::Centre, TextAlign::Right};
    static constexpr TextVerticalAlign rows[] = {TextVerticalAlign::Top, TextVerticalAlign::Middle,
                                                 TextVerticalAlign::Bottom};
    // Anchors are numbered row by row in threes: LowerCenter is 7, so 7 % 3 = 1 picks the centre
    // column and 7 / 3 = 2 the bottom row.
    int i = static_cast<int>(anchor);
    return {columns[i % 3], rows[i / 3]};
}

glm::vec4 ToVec4(Color c) { return {c.r, c.g, c.b, c.a}; }

}  // namespace

// Made now, not from inside Input(): the world walks its system list during each phase.
UiSystem::UiSystem(World& world) : _world(world) { world.GetSystem<InputSystem>(); }
UiSystem::~UiSystem() = default;

// The list holds plain pointers, so a canvas has to be removed before it is destroyed.
void UiSystem::Add(Canvas* canvas) {
    _canvases.push_back(canvas);
    _treeChanged = true;
}
void UiSystem::Remove(Canvas* canvas) {
    std::erase(_canvases, canvas);
    _treeChanged = true;
}
void UiSystem::SetRenderer(Renderer* renderer) {
    _renderer = renderer;
    // Sprite ids come from the renderer that loaded them and mean nothing to the next one.
    _sprites.clear();
}

// Window y runs down and UI y runs up: on a screen 600 high, y 100 becomes 500.
Vec2 UiSystem::ToUiPoint(Vec2 windowPixel) {
    return {windowPixel.x, static_cast<float>(Screen::height) - windowPixel.y};
}

Vec2 UiSystem::MeasureText(std::string_view text, float fontSize, bool bold) {
    if (text.empty()) return {0, 0};
    // The font library is made for the first text that is not empty, so measuring empty labels
    // does not need it.
    if (!_fonts) _fonts = std::make_unique<FontLibrary>();
    return _fonts->MeasureText(text, fontSize, bold ? FontStyle::Bold : FontStyle::Regular);
}

std::string UiSystem::FitText(std::string_view text, float width, float fontSize, bool bold) {
    if (!_fonts) _fonts = std::make_unique<FontLibrary>();
    return _fonts->FitToWidth(text, width, fontSize, bold ? FontStyle::Bold : FontStyle::Regular);
}

InputField* UiSystem::FocusedField() const { return _focus.Get(); }
void UiSystem::SetFocus(InputField* field) {
    InputField* previous = _focus.Get();
    if (previous == field) return;
    // The field losing the focus ends its edit (and comes back here with null) first.
    if (previous && field) previous->DeactivateInputField();
    _focus = field;
}

// ---------------------------------------------------------------- layout

void UiSystem::TreeChanged(const Component& part) {
    if (auto* ui = part.world().FindSystem<UiSystem>()) ui->_treeChanged = true;
}

void UiSystem::ReadTrees() {
    // Cleared first, so a change reported while the layouts are being built is kept for the next
    // update.
    _treeChanged = false;
    std::vector<Canvas*> roots;
    for (Canvas* c : _canvases)
        if (c->IsRoot()) roots.push_back(c);
    // Stable, so canvases with the same sortingOrder stay in the order they were added.
    std::stable_sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) {
        bool aOverlay = a->renderMode == CanvasRenderMode::Overlay,
             bOverlay = b->renderMode == CanvasRenderMode::Overlay;
        // Overlay canvases go after the others, and so in front of them, whatever their
        // sortingOrder.
        if (aOverlay != bOverlay) return bOverlay;
        return a->sortingOrder < b->sortingOrder;
    });
    _layouts.clear();
    for (Canvas* canvas : roots) _layouts.emplace_back(*canvas);
}

// Changes that nobody reported are found by asking the layouts whether their shape still holds;
// one that fails is enough to read all trees again.
void UiSystem::UpdateLayout() {
    if (!_treeChanged)
        for (const CanvasLayout& layout : _layouts)
            if (!layout.ShapeHolds()) {
                _treeChanged = true;
                break;
            }
    if (_treeChanged) ReadTrees();
    for (CanvasLayout& layout : _layouts) layout.Refresh();
}

std::vector<CanvasLayout>& UiSystem::Layouts() {
    UpdateLayout();
    // UpdateLayout leaves the groups alone, so code that needs a current alpha, interactable or
    // blocksRaycasts has to come through here.
    for (CanvasLayout& layout : _layouts) layout.UpdateGroups();
    return _layouts;
}

// The object returned need not handle events itself; callers climb from it with HandlerObject.
GameObject* UiSystem::Raycast(Vec2 uiPoint) {
    auto& layouts = Layouts();
    for (auto layout = layouts.rbegin(); layout != layouts.rend(); ++layout)
        for (auto it = layout->elements().rbegin(); it != layout->elements().rend(); ++it) {
            // A group that does not block raycasts lets the point fall through to what lies behind
            // it.
            if (!it->rect || !it->group.blocksRaycasts) continue;
            for (auto* g : it->object->GetComponents<Graphic>())
                if (g->enabled() && g->raycastTarget && it->rect->ContainsScreenPoint(uiPoint)) return it->object;
        }
    return nullptr;
}

// ---------------------------------------------------------------- input

void UiSystem::Input() {
    // Qualified because inside this class Input names the method.
    Engine::Input& input = Engine::Input::Of(_world);
    Vec2 p = ToUiPoint(input.PointerPosition());
    if (input.PointerReleased() && input.PointerHeld()) {
        // Released and pressed again within one frame.
        PointerUp(p);
        PointerDown(p);
    } else {
        // A tap that begins and ends within one frame is pressed and released but no longer held:
        // it goes down here and up below.
        if (input.PointerPressed()) {
            PointerDown(p);
        } else if (input.PointerHeld()) {
            // A press refused by a group that was not interactable is tried again on each held
            // frame, at the point where it began, so it takes once the group is switched on.
            if (_pressPending) _pressPending = !Press(_pointer.pressPosition);
            PointerDrag(p);
        }
        if (input.PointerReleased()) PointerUp(p);
    }
    // Set before the keys go to the field: the frame whose Enter or Escape ends an edit is still the field's.
    input.SetTextFocus(FocusedField() != nullptr);
    Keys(input);
}

void UiSystem::PointerDown(Vec2 point) {
    GameObject* hit = Raycast(point);
    // A press outside the focused field ends its edit, and does so before the new target hears of
    // the press. A press on the field or its children keeps it.
    if (InputField* f = FocusedField(); f && (!hit || !IsUnder(*hit, f->gameObject()))) f->DeactivateInputField();
    _pointer = {point, point, {0, 0}};
    _pressPending = !Press(point);
}

bool UiSystem::Press(Vec2 point) {
    // A press that finds nothing must not leave the targets of an earlier one behind.
    _pressed = _clickable = _dragged = nullptr;
    GameObject* hit = Raycast(point);
    // Empty ground settles the press: an element that appears under the held pointer later does
    // not catch it.
    if (!hit) return true;
    // Each kind of handler is looked up on its own, so a press on a button inside a drag area can
    // click the one and drag the other.
    GameObject* down = HandlerObject<IPointerDownHandler>(hit);
    GameObject* clickable = HandlerObject<IPointerClickHandler>(hit);
    GameObject* dragged = HandlerObject<IDragHandler>(hit);
    auto interactable = [](GameObject* o) { return o && CanvasGroup::Of(*o).interactable ? o : nullptr; };
    _pressed = interactable(down);
    _clickable = interactable(clickable);
    _dragged = interactable(dragged);
    if (GameObject* o = _pressed.Get())
        Deliver<IPointerDownHandler>(*o, [&](IPointerDownHandler& h) { h.OnPointerDown(_pointer); });
    // False asks for another try: no target took the press and the group of the object hit is not
    // interactable.
    return _pressed || _clickable || _dragged || CanvasGroup::Of(*hit).interactable;
}

void UiSystem::PointerDrag(Vec2 point) {
    GameObject* dragged = _dragged.Get();
    // A still pointer sends no OnDrag.
    if (!dragged || point == _pointer.position) return;
    // Taken before position moves on, as it is measured from the last event.
    _pointer.delta = point - _pointer.position;
    _pointer.position = point;
    Deliver<IDragHandler>(*dragged, [&](IDragHandler& h) { h.OnDrag(_pointer); });
}

void UiSystem::PointerUp(Vec2 point) {
    // The drag target gets the last stretch of movement before it hears of the release.
    PointerDrag(point);
    GameObject* hit = Raycast(point);
    GameObject* clickable = hit ? HandlerObject<IPointerClickHandler>(hit) : nullptr;
    // A click needs the release over the same click target as the press, so sliding off a button
    // before letting go cancels it.
    bool click = clickable && clickable == _clickable.Get() && CanvasGroup::Of(*clickable).interactable;
    // OnPointerUp may destroy the object; the Ref then turns null and the click is dropped.
    Ref<GameObject> clicked(clickable);
    if (GameObject* pressed = _pressed.Get())
        Deliver<IPointerUpHandler>(*pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(_pointer); });
    // The gesture is over before the click handlers run, so whatever they start finds no old
    // targets.
    _pressed = _clickable = _dragged = nullptr;
    _pressPending = false;
    if (click && clicked)
        Deliver<IPointerClickHandler>(*clicked.Get(), [&](IPointerClickHandler& h) { h.OnPointerClick(_pointer); });
}

void UiSystem::Keys(const Engine::Input& input) {
    InputField* field = FocusedField();
    // A field that was disabled while focused gives up the focus here, and this frame's keys can
    // then reach Submit.
    if (field && (!field->isActiveAndEnabled() || !field->IsInteractable())) {
        field->DeactivateInputField();
        field = nullptr;
    }
    // A focused field gets the keys alone, so a Space typed into it does not press the default
    // control.
    if (field) return field->ProcessKeys(input);
    if (input.GetKeyDown(Key::Enter) || input.GetKeyDown(Key::Space) || input.GetGamepadButtonDown(GamepadButton::A))
        Submit();
}

// The topmost visible, interactable default control answers; only one per press.
bool UiSystem::Submit() {
    auto& layouts = Layouts();
    for (auto layout = layouts.rbegin(); layout != layouts.rend(); ++layout)
        for (auto it = layout->elements().rbegin(); it != layout->elements().rend(); ++it) {
            const Element& e = *it;
            // Hidden pages are passed over by their group, so a default control on a faded-out
            // page does not answer.
            if (!e.rect || !e.group.interactable || !e.group.blocksRaycasts || e.group.alpha <= 0) continue;
            bool isDefault = false;
            for (auto* s : e.object->GetComponents<Selectable>())
                isDefault = isDefault || (s->isDefault && s->isActiveAndEnabled() && s->interactable);
            if (!isDefault) continue;
            // Handlers expect a pointer position, so the middle of the control serves as one.
            PointerEventData at{e.rect->LocalToScreen(e.rect->rect().center()), {}, {0, 0}};
            at.pressPosition = at.position;
            Deliver<IPointerClickHandler>(*e.object, [&](IPointerClickHandler& h) { h.OnPointerClick(at); });
            // Leaves the loops at once: the handler may have changed the trees that they walk.
            return true;
        }
    return false;
}

// ---------------------------------------------------------------- drawing

// Headless runs read layouts too (hit tests, rectangle sizes), so they stay current; the
// draw list waits for a renderer to ask.
void UiSystem::Render() { UpdateLayout(); }

// Built once per frame, however many callers ask; changes made after the first call show in the
// next frame.
const std::vector<UiItem>& UiSystem::DrawList() {
    if (_drawnFrame != _world.Time().frameCount) {
        _drawnFrame = _world.Time().frameCount;
        BuildDrawList();
    }
    return _drawList;
}

void UiSystem::AppendDrawList(RenderFrame& frame) {
    const auto& list = DrawList();
    frame.ui.insert(frame.ui.end(), list.begin(), list.end());
}

void UiSystem::BuildDrawList() {
    _drawList.clear();
    for (const CanvasLayout& layout : Layouts())
        for (const Element& e : layout.elements()) {
            // Comes before the rectangle check, since a control without a rectangle can still tint
            // a graphic on another object.
            for (auto* s : e.object->GetComponents<Selectable>()) s->ApplyTint();
            if (!e.rect) continue;
            for (auto* g : e.object->GetComponents<Graphic>())
                if (g->enabled()) Draw(e, *g);
        }
}

void UiSystem::Draw(const Element& e, const Graphic& graphic) {
    Color color = graphic.DrawColor();
    // An invisible graphic takes its shadow with it, even when useGraphicAlpha is off.
    if (color.a * e.group.alpha <= 0) return;
    const glm::mat3& m = e.rect->localToScreen();
    // The first two columns are the local axes in screen pixels: their lengths give the scale, and
    // the direction of the first gives the rotation.
    Vec2 scale{glm::length(Vec2(m[0])), glm::length(Vec2(m[1]))};
    Vec2 size = e.rect->rect().size() * scale;
    Vec2 centre = e.rect->LocalToScreen(e.rect->rect().center());
    float rotation = std::atan2(m[0][1], m[0][0]);

    const auto* shadow = e.object->GetComponent<Shadow>();
    std::vector<std::pair<Vec2, Color>> passes;  // offset, colour
    if (shadow && shadow->enabled()) {
        Color c = shadow->effectColor;
        // An effect alpha of 0.5 on a graphic with alpha 0.5 gives 0.25.
        if (shadow->useGraphicAlpha) c.a *= color.a;
        // The matrix is applied with a third component of 0, which scales and turns the offset but
        // does not move it: at scale 2, (1, -1) becomes (2, -2) pixels.
        Vec2 d = shadow->effectDistance;
        if (dynamic_cast<const Outline*>(shadow))
            for (Vec2 corner : {Vec2(d.x, d.y), Vec2(-d.x, d.y), Vec2(d.x, -d.y), Vec2(-d.x, -d.y)})
                passes.push_back({Vec2(m * glm::vec3(corner, 0)), c});
        else
            passes.push_back({Vec2(m * glm::vec3(d, 0)), c});
    }
    // Goes last, so the graphic covers its own shadow.
    passes.push_back({{0, 0}, color});

    for (auto& [offset, c] : passes) {
        if (auto* image = dynamic_cast<const Image*>(&graphic)) {
            UiQuad q;
            q.centre = centre + offset;
            q.size = size;
            q.colour = ToVec4(c);
            q.sprite = image->sprite.empty() ? 0 : SpriteFor(image->sprite);
            q.fillAmount = image->fillAmount;
            q.rotation = rotation;
            q.alpha = e.group.alpha;
            _drawList.emplace_back(q);
        } else if (auto* text = dynamic_cast<const Text*>(&graphic); text && !text->text.empty()) {
            UiText t;
            t.text = text->text;
            // A text is placed by its lower left corner, a quad by its centre: centre (100, 50)
            // and size (80, 20) give (60, 40).
            t.position = centre + offset - size * 0.5f;
            t.boxSize = size;
            t.colour = ToVec4(c);
            // Letters follow the vertical scale: 32 units at scale 1.5 are 48 pixels.
            t.pixelSize = text->fontSize * scale.y;
            t.style = text->bold ? FontStyle::Bold : FontStyle::Regular;
            std::tie(t.align, t.verticalAlign) = AlignOf(text->alignment);
            t.alpha = e.group.alpha;
            _drawList.emplace_back(t);
        }
    }
}

std::uint32_t UiSystem::SpriteFor(const std::string& name) {
    // Nothing is cached here, so the sprite still loads once a renderer is set.
    if (!_renderer) return 0;
    auto it = _sprites.find(name);
    if (it != _sprites.end()) return it->second;
    SpriteId id = _renderer->LoadSprite(_world.Assets().PathOf(Image::SpriteFile(name)).string());
    // The id is kept whatever it is, so a name is loaded once per renderer.
    _sprites[name] = id;
    return id;
}

}  // namespace Engine
