/*
 * Swaps an image between two sprites while it is faded out, using one sequence of fade, swap and
 * fade.
 */
#include "uikit/ImageSpriteToggle.h"

#include "engine/core/Archive.h"
#include "engine/core/World.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Image.h"
#include "uikit/UiTween.h"

using namespace Engine;

namespace Trevane {

void ImageSpriteToggle::Serialize(Archive& a) {
    a("offTogglSprite", _offTogglSprite)("transitionDuration", _transitionDuration)("transitionEase", _transitionEase);
    if (!_offTogglSprite.empty()) a.RequireFile("offTogglSprite", Engine::Image::SpriteFile(_offTogglSprite));
}

void ImageSpriteToggle::OnCreate() {
    _image = GetComponent<Image>();
    // Read once here, before Toggle can change the image; reading it later could pick up the off
    // sprite.
    if (_image) _onToggleSprite = _image->sprite;
}

void ImageSpriteToggle::Toggle(bool isOn) {
    Image* image = _image.Get();
    if (!image) return;
    std::string wanted = isOn ? _onToggleSprite : _offTogglSprite;
    // Each fade gets half the time: 0.3 means 0.15 out and 0.15 in.
    float half = _transitionDuration * 0.5f;
    // Drops a swap still in progress, so the latest call decides the sprite.
    _seq.Kill();
    _seq = world().GetSystem<TweenSystem>().CreateSequence();
    _seq.Append(UiTween::Fade(*image, 0, half).SetEase(_transitionEase))
        .AppendCallback([image, wanted] { image->SetSprite(wanted); })
        .Append(UiTween::Fade(*image, 1, half).SetEase(_transitionEase));
    _seq.SetTarget(*image);
}

}  // namespace Trevane
