/*
 * Fills a floating text's label and hands out the label and its rect to the code that moves and
 * fades them.
 */
#include "uikit/FloatingText.h"

#include "engine/core/Archive.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Trevane {

void FloatingText::Serialize(Engine::Archive& a) { a("text", _text); }

Engine::Text* FloatingText::Text() const { return _text.Get(); }
Engine::RectTransform* FloatingText::RectTransform() const { return _rectTransform.Get(); }

void FloatingText::Initialize(const std::string& text, Engine::Color color) {
    Engine::Text* label = _text.Get();
    if (!label) return;
    label->text = text;
    label->color = color;
    // The rect is looked up here, so Initialize must run before RectTransform() is used.
    _rectTransform = label->GetComponent<Engine::RectTransform>();
}

}  // namespace Trevane
