#pragma once

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiAction.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

namespace Engine {

class Input;
class RectTransform;
class Text;

// A one-line text box. A press on it takes the keyboard focus and puts the caret at the
// character boundary nearest the press (by the text's measured advances); a drag or a
// shift-press extends a selection from there, and a double click or Ctrl+A selects all.
// Left/Right move by code point and Home/End to either end, with Shift selecting; Backspace
// and Delete remove the selection or the code point before or after the caret. Typed UTF-8
// text replaces the selection and goes in at the caret (up to characterLimit code points, 0:
// no limit; with limitToWidth no wider than the text's box). Enter or a press elsewhere
// commits the edit (onEndEdit); Escape cancels it: the text before the edit comes back and
// onEndEdit is not raised. While focused, `focusHighlight` is shown, `caret` blinks at the
// caret (a child of the text's object, anchored at its centre) and `selectionHighlight` lies
// behind the selected text; without one the field makes its own under the focus highlight.
class InputField : public Selectable, public IDragHandler {
public:
    Ref<Text> textComponent;
    Ref<Text> placeholder;  // shown while the text is empty and the field not focused
    Ref<RectTransform> caret;
    Ref<RectTransform> focusHighlight;
    Ref<RectTransform> selectionHighlight;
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
    void OnDrag(const PointerEventData& event) override;

    const std::string& text() const { return _text; }
    // Raises onValueChanged when the text changes (cut to characterLimit first). The caret
    // goes to the end, with nothing selected.
    void SetText(const std::string& value);
    void SetTextWithoutNotify(const std::string& value);

    // Byte offsets into text(), on code point boundaries; the selection runs between them.
    std::size_t caretPosition() const { return _caret; }
    std::size_t selectionStart() const { return std::min(_caret, _anchor); }
    std::size_t selectionEnd() const { return std::max(_caret, _anchor); }
    // The boundary nearest a UI screen point's x (origin bottom-left, y up).
    std::size_t BoundaryAt(Vec2 screenPoint) const;

    bool isFocused() const;
    void ActivateInputField();
    // Gives up the focus and raises onEndEdit, if it had the focus.
    void DeactivateInputField();
    // Gives up the focus with the text it had when the edit began, raising no onEndEdit.
    void CancelEdit();
    // Applies this frame's typing and editing keys; called by the UI system while focused.
    void ProcessKeys(const Input& input);

private:
    void Show() const;
    void ShowFocus(bool focused) const;
    void PlaceCaret() const;
    void PlaceSelection();
    // The text's local x of the boundary at byte `index`.
    float BoundaryX(std::size_t index) const;
    float MeasuredWidth(std::size_t bytes) const;
    RectTransform* SelectionHighlight();
    std::string Limited(const std::string& value) const;
    // Whether typing may make the text `value` (always, without limitToWidth).
    bool Fits(const std::string& value) const;
    std::string _text;
    std::string _textBeforeEdit;
    std::size_t _caret = 0;
    std::size_t _anchor = 0;
    double _focusedAt = 0;
};

}  // namespace Engine
