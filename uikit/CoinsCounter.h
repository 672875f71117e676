/*
 * Keeps an integer money total apart from the label that displays it, along with the settings and
 * tween handles for its effects. The text scale, bar shift and floating text each have their own
 * flag, off by default, and their own settings. SetValue, Add and Remove take whole amounts, while
 * Show and Hide deal with the display as a whole.
 */
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"

#include <string>

namespace Engine {
class ContentSizeFitter;
class RectTransform;
class Text;
}  // namespace Engine

namespace Trevane {

class AnchorMoveAnimation;
class FloatingTextSpawner;

// The money display: counts to each new value from the number on screen, optionally
// popping its text, nudging its bar and throwing a "+50" / "-30" floating text.
class CoinsCounter : public Engine::Component {
public:
    void Serialize(Engine::Archive& a) override;
    void OnDestroy() override;

    void SetValue(int value);
    // Returns the stored total, not the number on the label, which can differ while a count is
    // running.
    int GetValue() const { return _value; }
    // Amounts of 0 or less change nothing.
    void Add(int value);
    void Remove(int value);
    void Show();
    void Hide();

    void AnimatedUpdate();
    void TextScaleAnimation();
    void BarShiftAnimation();
    void UpdateSizeFilter();

private:
    void Spawn(const std::string& prefix, int value, Engine::Color color);

    Engine::Ref<Engine::ContentSizeFitter> _sizeFilter;
    Engine::Ref<Engine::Text> _txtValue;
    Engine::Ref<AnchorMoveAnimation> _showHideAnimation;
    float _updateDuration = 0;
    std::string _updateEase = "OutQuad";
    bool _useTextScale = false;
    // Against the default scale of 1, 1.1 makes the text 10% larger.
    float _animatedTextScale = 1.1f;
    float _defaultTextScale = 1;
    float _scaleDuration = 0.3f;
    std::string _scaleEase = "OutQuad";
    bool _useBarShift = false;
    Engine::Ref<Engine::RectTransform> _pivot;
    Engine::Vec2 _anchorShift{0, 0};
    float _shiftDuration = 0;
    std::string _shiftEase = "OutQuad";
    bool _useFloatingText = false;
    Engine::Ref<FloatingTextSpawner> _floatingTextSpawner;
    std::string _addingPrefix = "+";
    std::string _removingPrefix = "-";
    Engine::Color _addingColor{1, 1, 1, 1};
    Engine::Color _removingColor{1, 1, 1, 1};
    // One handle per effect, so a count, a scale and a shift can each be stopped without touching
    // the others.
    Engine::Tween _updateTween, _scaleTween, _shiftTween;
    int _value = 0;
};

}  // namespace Trevane
