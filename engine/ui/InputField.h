#pragma once

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiAction.h"

#include <string>
#include <vector>

namespace Engine {

class Input;
class RectTransform;
class Text;

// A one-line text box. A press on it takes the keyboard focus; typed UTF-8 text is added (up
// to characterLimit code points, 0: no limit; with limitToWidth no wider than the text's box),
// Backspace removes the last code point. Enter or
// a press elsewhere commits the edit (onEndEdit); Escape cancels it: the text before the edit
// comes back and onEndEdit is not raised. While focused, `focusHighlight` is shown and `caret`
// blinks after the last character (a child of the text's object, anchored at its centre).
class InputField : public Selectable {
public:
    Ref<Text> textComponent;
    Ref<Text> placeholder;  // shown while the text is empty and the field not focused
    Ref<RectTransform> caret;
    Ref<RectTransform> focusHighlight;
    float caretBlinkRate = 0.5f;  // seconds shown, then as long hidden
    int characterLimit = 0;
    bool limitToWidth = false;
    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;
    std::vector<UiAction> onValueChangedActions;
    std::vector<UiAction> onEndEditActions;

    void Serialize(Archive& a) override;
    void OnCreate() override;
    void OnDisable() override;
    void OnFrame() override;
    void OnPointerDown(const PointerEventData& event) override;

    const std::string& text() const { return _text; }
    // Raises onValueChanged when the text changes (cut to characterLimit first).
    void SetText(const std::string& value);
    void SetTextWithoutNotify(const std::string& value);

    bool isFocused() const;
    void ActivateInputField();
    // Gives up the focus and raises onEndEdit, if it had the focus.
    void DeactivateInputField();
    // Gives up the focus with the text it had when the edit began, raising no onEndEdit.
    void CancelEdit();
    // Applies this frame's typing; called by the UI system while focused.
    void ProcessKeys(const Input& input);

private:
    void Show() const;
    void ShowFocus(bool focused) const;
    void PlaceCaret() const;
    std::string Limited(const std::string& value) const;
    // Whether typing may make the text `value` (always, without limitToWidth).
    bool Fits(const std::string& value) const;
    std::string _text;
    std::string _textBeforeEdit;
    double _focusedAt = 0;
};

}  // namespace Engine
