/*
 * Fades an image's alpha from its peak to zero with a delayed tween.
 */
#include "game/scene/ScreenFlash.h"

#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"

namespace Project::Game::UI {

void ScreenFlash::Awake() {
  if (_image) _image->color.a = 0;
}

void ScreenFlash::Play(float delay) {
  if (!_image) return;
  // Copied to a local so that the callback holds the image, not this component.
  Engine::Image* image = _image;
  Engine::Tweens::Value(_peakAlpha, 0.0f, _duration, [image](float a) { image->color.a = a; })
      ->SetDelay(delay)
      ->SetUpdate(Engine::TweenUpdate::Unscaled)
      ->SetLink(gameObject());
}

}  // namespace Project::Game::UI
