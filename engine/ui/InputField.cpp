#include "engine/ui/InputField.h"

#include "engine/core/Archive.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Utf8.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace Engine {

namespace {
std::size_t CodepointCount(const std::string& s) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < s.size(); ++n) NextCodepoint(s, i);
    return n;
}
}  // namespace

void InputField::Serialize(Archive& a) {
    SerializeSelectable(a);
    a("text", _text)("textComponent", textComponent)("placeholder", placeholder)("characterLimit", characterLimit)(
        "onValueChanged", onValueChangedActions)("onEndEdit", onEndEditActions);
}

void InputField::OnCreate() {
    Selectable::OnCreate();
    Show();
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    DeactivateInputField();
}

void InputField::OnPointerDown(const PointerEventData& event) {
    Selectable::OnPointerDown(event);
    if (IsInteractable()) ActivateInputField();
}

std::string InputField::Limited(const std::string& value) const {
    if (characterLimit <= 0) return value;
    std::size_t i = 0;
    for (int n = 0; n < characterLimit && i < value.size(); ++n) NextCodepoint(value, i);
    return value.substr(0, i);
}

void InputField::SetText(const std::string& value) {
    std::string limited = Limited(value);
    if (limited == _text) return;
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
    if (Text* p = placeholder.Get()) p->SetEnabled(_text.empty());
}

bool InputField::isFocused() const {
    UiSystem* ui = world().FindSystem<UiSystem>();
    return ui && ui->FocusedField() == this;
}

void InputField::ActivateInputField() { world().GetSystem<UiSystem>().SetFocus(this); }

void InputField::DeactivateInputField() {
    if (!isFocused()) return;
    world().GetSystem<UiSystem>().SetFocus(nullptr);
    InvokeAll(onEndEditActions, _text);
    onEndEdit.Invoke(_text);
}

void InputField::ProcessKeys(const Input& input) {
    std::string edited = _text;
    for (std::size_t i = 0; i < input.TextTyped().size();) {
        std::size_t start = i;
        NextCodepoint(input.TextTyped(), i);
        if (characterLimit <= 0 || CodepointCount(edited) < static_cast<std::size_t>(characterLimit))
            edited += input.TextTyped().substr(start, i - start);
    }
    if (input.GetKeyDown(Key::Backspace) && !edited.empty()) {
        std::size_t end = edited.size() - 1;
        while (end > 0 && (static_cast<unsigned char>(edited[end]) & 0xC0) == 0x80) --end;
        edited.erase(end);
    }
    SetText(edited);
    if (input.GetKeyDown(Key::Enter) || input.GetKeyDown(Key::Escape)) DeactivateInputField();
}

}  // namespace Engine
