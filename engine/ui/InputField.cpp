/*
 * Edits one line of text while the UI system names this field as the focused one. A press
 * activates it, ProcessKeys then applies typing through SetText, and DeactivateInputField or
 * CancelEdit ends the edit. No focus flag is kept here: isFocused asks the UI system, so the focus
 * must be changed before the visuals are refreshed.
 */
#include "engine/ui/InputField.h"

#include "engine/core/Archive.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Utf8.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {
std::size_t CodepointCount(const std::string& s) {
    std::size_t n = 0;
    // NextCodepoint advances i itself; the loop header only counts.
    for (std::size_t i = 0; i < s.size(); ++n) NextCodepoint(s, i);
    return n;
}
}  // namespace

void InputField::Serialize(Archive& a) {
    SerializeSelectable(a);
    a("text", _text)("textComponent", textComponent)("placeholder", placeholder)("caret", caret)(
        "focusHighlight", focusHighlight)("caretBlinkRate", caretBlinkRate)("characterLimit", characterLimit)(
        "limitToWidth", limitToWidth)("onValueChanged", onValueChangedActions)("onEndEdit", onEndEditActions);
}

void InputField::OnCreate() {
    Selectable::OnCreate();
    Show();
    ShowFocus(false);
}

void InputField::OnFrame() {
    if (!isFocused()) return;
    RectTransform* c = caret.Get();
    if (!c) return;
    // Time since focus wraps at twice the blink rate: at 0.5, 0.7 seconds is hidden and 1.2 wraps
    // to 0.2, visible. The 0.05 floor keeps the divisor above zero.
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
    if (IsInteractable()) ActivateInputField();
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
    if (focused) PlaceCaret();
}

bool InputField::Fits(const std::string& value) const {
    Text* t = textComponent.Get();
    auto* box = t && limitToWidth ? t->GetComponent<RectTransform>() : nullptr;
    if (!box) return true;
    return world().GetSystem<UiSystem>().MeasureText(value, t->fontSize, t->bold).x <= box->rect().size().x;
}

// Just after the last character, whatever the text's horizontal alignment.
void InputField::PlaceCaret() const {
    RectTransform* c = caret.Get();
    Text* t = textComponent.Get();
    if (!c || !t) return;
    auto* box = t->GetComponent<RectTransform>();
    float boxWidth = box ? box->rect().size().x : 0;
    float textWidth = world().GetSystem<UiSystem>().MeasureText(_text, t->fontSize, t->bold).x;
    constexpr float kGap = 3;
    float x = 0;
    // The remainder picks the horizontal alignment: 0 left, 1 centre, otherwise right. With a box
    // 200 wide and text 50 wide, x is -47, 28 or 103 from the centre.
    switch (static_cast<int>(t->alignment) % 3) {
        case 0: x = -boxWidth * 0.5f + textWidth + kGap; break;
        case 1: x = textWidth * 0.5f + kGap; break;
        default: x = boxWidth * 0.5f + kGap; break;
    }
    // Text wider than its box would push the caret away; it stops one gap past the right edge.
    c->anchoredPosition.x = std::min(x, boxWidth * 0.5f + kGap);
}

bool InputField::isFocused() const {
    UiSystem* ui = world().FindSystem<UiSystem>();
    return ui && ui->FocusedField() == this;
}

void InputField::ActivateInputField() {
    if (isFocused()) return;
    // Taken before ShowFocus, which hides the placeholder only if isFocused already holds.
    world().GetSystem<UiSystem>().SetFocus(this);
    _textBeforeEdit = _text;
    _focusedAt = world().Time().unscaledTime;
    ShowFocus(true);
}

void InputField::DeactivateInputField() {
    if (!isFocused()) return;
    // Released before the events, so a listener that deactivates this field again returns at once
    // instead of raising them twice.
    world().GetSystem<UiSystem>().SetFocus(nullptr);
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
    // Typing builds up in a copy, so several characters in one frame raise a single change event.
    std::string edited = _text;
    for (std::size_t i = 0; i < input.TextTyped().size();) {
        std::size_t start = i;
        NextCodepoint(input.TextTyped(), i);
        std::string longer = edited + input.TextTyped().substr(start, i - start);
        bool counted = characterLimit <= 0 || CodepointCount(edited) < static_cast<std::size_t>(characterLimit);
        // Each code point is judged separately: one that is too wide is dropped, while a narrower
        // one after it may still be added.
        if (counted && Fits(longer)) edited = std::move(longer);
    }
    if (input.GetKeyDown(Key::Backspace) && !edited.empty()) {
        // Starts at the last byte and steps back over UTF-8 continuation bytes (10xxxxxx) to the
        // lead byte, so both bytes of "é" go together.
        std::size_t end = edited.size() - 1;
        while (end > 0 && (static_cast<unsigned char>(edited[end]) & 0xC0) == 0x80) --end;
        edited.erase(end);
    }
    if (edited != _text) _focusedAt = world().Time().unscaledTime;  // the caret stays lit while typing
    // Applied before the keys below, so Enter commits characters typed in the same frame.
    SetText(edited);
    if (input.GetKeyDown(Key::Escape))
        CancelEdit();
    else if (input.GetKeyDown(Key::Enter))
        DeactivateInputField();
}

}  // namespace Engine
