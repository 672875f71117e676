#pragma once

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiAction.h"

#include <string>
#include <vector>

namespace Engine {

class Input;
class Text;

// A one-line text box. A press on it takes the keyboard focus; typed text is added (up to
// characterLimit code points, 0: no limit), Backspace removes the last code point, and
// Enter, Escape or a press elsewhere ends the edit.
class InputField : public Selectable {
public:
    Ref<Text> textComponent;
    Ref<Text> placeholder;  // shown while the text is empty
    int characterLimit = 0;
    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;
    std::vector<UiAction> onValueChangedActions;
    std::vector<UiAction> onEndEditActions;

    void Serialize(Archive& a) override;
    void OnCreate() override;
    void OnDisable() override;
    void OnPointerDown(const PointerEventData& event) override;

    const std::string& text() const { return _text; }
    // Raises onValueChanged when the text changes (cut to characterLimit first).
    void SetText(const std::string& value);
    void SetTextWithoutNotify(const std::string& value);

    bool isFocused() const;
    void ActivateInputField();
    // Gives up the focus and raises onEndEdit, if it had the focus.
    void DeactivateInputField();
    // Applies this frame's typing; called by the UI system while focused.
    void ProcessKeys(const Input& input);

private:
    void Show() const;
    std::string Limited(const std::string& value) const;
    std::string _text;
};

}  // namespace Engine
