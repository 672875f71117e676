#include "engine/ui/InputField.h"

#include "engine/core/Archive.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Utf8.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

#include <cmath>

namespace Engine {

namespace {

// Every code point boundary of `s`, 0 and s.size() included, as NextCodepoint steps.
std::vector<std::size_t> Boundaries(const std::string& s) {
    std::vector<std::size_t> out{0};
    for (std::size_t i = 0; i < s.size();) {
        NextCodepoint(s, i);
        out.push_back(i);
    }
    return out;
}

std::size_t Before(const std::string& s, std::size_t index) {
    std::size_t previous = 0;
    for (std::size_t b : Boundaries(s))
        if (b < index) previous = b;
    return previous;
}

std::size_t After(const std::string& s, std::size_t index) {
    for (std::size_t b : Boundaries(s))
        if (b > index) return b;
    return s.size();
}

constexpr Color kSelectionColour{0.3f, 0.58f, 1.0f, 0.6f};

}  // namespace

void InputField::Serialize(Archive& a) {
    SerializeSelectable(a);
    a("text", _text)("textComponent", textComponent)("placeholder", placeholder)("caret", caret)(
        "focusHighlight", focusHighlight)("selectionHighlight", selectionHighlight)("caretBlinkRate", caretBlinkRate)(
        "characterLimit", characterLimit)("limitToWidth", limitToWidth)("onValueChanged", onValueChangedActions)(
        "onEndEdit", onEndEditActions);
    if (a.Reading()) _caret = _anchor = _text.size();
}

void InputField::OnCreate() {
    Selectable::OnCreate();
    Show();
    ShowFocus(false);
}

void InputField::OnFrame() {
    if (!isFocused()) return;
    PlaceSelection();
    RectTransform* c = caret.Get();
    if (!c) return;
    double shown = std::fmod(world().Time().unscaledTime - _focusedAt, 2.0 * std::max(caretBlinkRate, 0.05f));
    bool visible = shown < caretBlinkRate;
    if (c->gameObject().activeSelf() != visible) c->gameObject().SetActive(visible);
    if (visible) PlaceCaret();
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    // Disabling a focused field commits the edit, so onEndEdit is raised rather than the old text
    // restored.
    DeactivateInputField();
}

void InputField::OnPointerDown(const PointerEventData& event) {
    Selectable::OnPointerDown(event);
    if (!IsInteractable()) return;
    const Input& input = Input::Of(world());
    const bool extend = isFocused() && input.Modifiers().shift;
    ActivateInputField();
    if (input.PointerClicks() >= 2) {
        _anchor = 0;
        _caret = _text.size();
    } else {
        _caret = BoundaryAt(event.position);
        if (!extend) _anchor = _caret;
    }
    _focusedAt = world().Time().unscaledTime;
    PlaceCaret();
}

void InputField::OnDrag(const PointerEventData& event) {
    if (!isFocused()) return;
    _caret = BoundaryAt(event.position);
    _focusedAt = world().Time().unscaledTime;
}

std::string InputField::Limited(const std::string& value) const {
    if (characterLimit <= 0) return value;
    std::size_t i = 0;
    // Steps by whole code points, so the cut does not split a multi-byte character.
    for (int n = 0; n < characterLimit && i < value.size(); ++n) NextCodepoint(value, i);
    return value.substr(0, i);
}

void InputField::SetText(const std::string& value) {
    std::string limited = Limited(value);
    // Compared after cutting: with a limit of 3 and text "abc", setting "abcd" raises nothing.
    if (limited == _text) return;
    // Stored and shown before the events, so listeners reading text() get the new value.
    SetTextWithoutNotify(limited);
    InvokeAll(onValueChangedActions, _text);
    onValueChanged.Invoke(_text);
}

void InputField::SetTextWithoutNotify(const std::string& value) {
    _text = Limited(value);
    _caret = _anchor = _text.size();
    Show();
}

void InputField::Show() const {
    if (Text* t = textComponent.Get()) t->text = _text;
    // While focused the caret stands where the placeholder would.
    if (Text* p = placeholder.Get()) p->SetEnabled(_text.empty() && !isFocused());
}

void InputField::ShowFocus(bool focused) const {
    Show();
    if (RectTransform* h = focusHighlight.Get()) h->gameObject().SetActive(focused);
    if (RectTransform* c = caret.Get()) c->gameObject().SetActive(focused);
    if (RectTransform* s = selectionHighlight.Get(); s && !focused) s->gameObject().SetActive(false);
    if (focused) PlaceCaret();
}

bool InputField::Fits(const std::string& value) const {
    Text* t = textComponent.Get();
    auto* box = t && limitToWidth ? t->GetComponent<RectTransform>() : nullptr;
    if (!box) return true;
    return world().GetSystem<UiSystem>().MeasureText(value, t->fontSize, t->bold).x <= box->rect().size().x;
}

float InputField::MeasuredWidth(std::size_t bytes) const {
    Text* t = textComponent.Get();
    if (!t || bytes == 0) return 0;
    return world().GetSystem<UiSystem>().MeasureText(std::string_view(_text).substr(0, bytes), t->fontSize, t->bold).x;
}

float InputField::BoundaryX(std::size_t index) const {
    Text* t = textComponent.Get();
    auto* box = t ? t->GetComponent<RectTransform>() : nullptr;
    if (!box) return 0;
    const Rect& r = box->rect();
    float width = MeasuredWidth(_text.size());
    float start = r.min.x;
    switch (static_cast<int>(t->alignment) % 3) {
        case 0: break;
        case 1: start = r.center().x - width * 0.5f; break;
        default: start = r.max.x - width; break;
    }
    return start + (index >= _text.size() ? width : MeasuredWidth(index));
}

std::size_t InputField::BoundaryAt(Vec2 screenPoint) const {
    Text* t = textComponent.Get();
    auto* box = t ? t->GetComponent<RectTransform>() : nullptr;
    if (!box) return _text.size();
    const float x = box->ScreenToLocal(screenPoint).x;
    std::size_t best = 0;
    float bestDistance = INFINITY;
    for (std::size_t b : Boundaries(_text))
        if (float d = std::abs(BoundaryX(b) - x); d < bestDistance) {
            best = b;
            bestDistance = d;
        }
    return best;
}

void InputField::PlaceCaret() const {
    RectTransform* c = caret.Get();
    Text* t = textComponent.Get();
    auto* box = t ? t->GetComponent<RectTransform>() : nullptr;
    if (!c || !box) return;
    // After the last character it keeps off the last glyph; between two it stands on the boundary.
    constexpr float kGap = 3;
    const Rect& r = box->rect();
    float x = BoundaryX(_caret) + (_caret == _text.size() ? kGap : 0);
    c->anchoredPosition.x = std::min(x, r.max.x + kGap) - r.center().x;
}

RectTransform* InputField::SelectionHighlight() {
    if (RectTransform* s = selectionHighlight.Get()) return s;
    Text* t = textComponent.Get();
    if (!t) return nullptr;
    // Under the focus highlight it is drawn before the text, so behind it; without one it can
    // only hang under the text and lie over it, translucent.
    RectTransform* parent = focusHighlight.Get();
    GameObject* o = world().CreateObject("Selection", parent ? &parent->transform() : &t->transform());
    auto* rect = o->AddComponent<RectTransform>();
    auto* image = o->AddComponent<Image>();
    image->color = kSelectionColour;
    image->raycastTarget = false;
    selectionHighlight = rect;
    return rect;
}

void InputField::PlaceSelection() {
    if (_caret == _anchor) {
        if (RectTransform* s = selectionHighlight.Get()) s->gameObject().SetActive(false);
        return;
    }
    Text* t = textComponent.Get();
    auto* box = t ? t->GetComponent<RectTransform>() : nullptr;
    RectTransform* s = box ? SelectionHighlight() : nullptr;
    Transform* above = s ? s->transform().parent() : nullptr;
    auto* parent = above ? above->gameObject().GetComponent<RectTransform>() : nullptr;
    if (!parent) return;
    const Rect& r = box->rect();
    float height = world().GetSystem<UiSystem>().MeasureText(_text, t->fontSize, t->bold).y;
    float top = r.max.y, bottom = r.min.y;
    switch (static_cast<int>(t->alignment) / 3) {
        case 0: bottom = top - height; break;
        case 1:
            top = r.center().y + height * 0.5f;
            bottom = r.center().y - height * 0.5f;
            break;
        default: top = bottom + height; break;
    }
    // Through the screen, as the highlight may hang under another element than the text.
    Vec2 lo = parent->ScreenToLocal(box->LocalToScreen({BoundaryX(selectionStart()), bottom}));
    Vec2 hi = parent->ScreenToLocal(box->LocalToScreen({BoundaryX(selectionEnd()), top}));
    s->anchorMin = s->anchorMax = s->pivot = {0.5f, 0.5f};
    s->anchoredPosition = (lo + hi) * 0.5f - parent->rect().center();
    s->sizeDelta = hi - lo;
    if (!s->gameObject().activeSelf()) s->gameObject().SetActive(true);
}

bool InputField::isFocused() const {
    UiSystem* ui = world().FindSystem<UiSystem>();
    return ui && ui->FocusedField() == this;
}

void InputField::ActivateInputField() {
    if (isFocused()) return;
    world().GetSystem<UiSystem>().SetFocus(this);
    _textBeforeEdit = _text;
    _caret = _anchor = _text.size();
    _focusedAt = world().Time().unscaledTime;
    ShowFocus(true);
}

void InputField::DeactivateInputField() {
    if (!isFocused()) return;
    world().GetSystem<UiSystem>().SetFocus(nullptr);
    _anchor = _caret;
    ShowFocus(false);
    InvokeAll(onEndEditActions, _text);
    onEndEdit.Invoke(_text);
}

void InputField::CancelEdit() {
    if (!isFocused()) return;
    world().GetSystem<UiSystem>().SetFocus(nullptr);
    ShowFocus(false);
    // Goes through SetText, so listeners hear of the restored text if it differs.
    SetText(_textBeforeEdit);
}

void InputField::ProcessKeys(const Input& input) {
    const KeyModifiers held = input.Modifiers();
    std::string edited = _text;
    std::size_t caretAt = _caret, anchor = _anchor;
    auto eraseSelection = [&] {
        std::size_t from = std::min(caretAt, anchor), to = std::max(caretAt, anchor);
        edited.erase(from, to - from);
        caretAt = anchor = from;
    };
    auto moveTo = [&](std::size_t index) {
        caretAt = index;
        if (!held.shift) anchor = caretAt;
    };

    if (held.control && input.GetKeyDown(Key::A)) {
        anchor = 0;
        caretAt = edited.size();
    }
    const std::string& typed = input.TextTyped();
    if (!typed.empty() && caretAt != anchor) eraseSelection();
    for (std::size_t i = 0; i < typed.size();) {
        std::size_t start = i;
        NextCodepoint(typed, i);
        std::string longer = edited;
        longer.insert(caretAt, typed, start, i - start);
        bool counted = characterLimit <= 0 || Boundaries(edited).size() - 1 < static_cast<std::size_t>(characterLimit);
        if (counted && Fits(longer)) {
            edited = std::move(longer);
            caretAt = anchor = caretAt + (i - start);
        }
    }
    if (input.GetKeyTyped(Key::Backspace)) {
        if (caretAt == anchor) anchor = Before(edited, caretAt);
        eraseSelection();
    }
    if (input.GetKeyTyped(Key::Delete)) {
        if (caretAt == anchor) anchor = After(edited, caretAt);
        eraseSelection();
    }
    // Without Shift an arrow first collapses a selection to its side.
    if (input.GetKeyTyped(Key::Left))
        moveTo(caretAt != anchor && !held.shift ? std::min(caretAt, anchor) : Before(edited, caretAt));
    if (input.GetKeyTyped(Key::Right))
        moveTo(caretAt != anchor && !held.shift ? std::max(caretAt, anchor) : After(edited, caretAt));
    if (input.GetKeyDown(Key::Home)) moveTo(0);
    if (input.GetKeyDown(Key::End)) moveTo(edited.size());

    if (edited != _text || caretAt != _caret) _focusedAt = world().Time().unscaledTime;  // the caret stays lit
    SetText(edited);
    _caret = std::min(caretAt, _text.size());
    _anchor = std::min(anchor, _text.size());
    if (input.GetKeyDown(Key::Escape))
        CancelEdit();
    else if (input.GetKeyDown(Key::Enter))
        DeactivateInputField();
}

}  // namespace Engine
