/*
 * Drives an image's alpha with one tween, from opaque to clear or back. Both Play calls follow the
 * same path: store the callback, set the colour, stop the running tween, jump to the starting
 * alpha, then let PlayFade animate the rest. The tween's completion hides a cleared image before
 * it runs the stored callback.
 */
#include "framework/ui/ScreenFade.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/ui/Graphic.h"

namespace MyLib::UI {

namespace {
Engine::Image* ImageOf(const ScreenFade& fade) {
  auto* image = fade.gameObject()->GetComponent<Engine::Image>();
  if (!image) Engine::Log::Error("ScreenFade on '{}' has no Image.", fade.gameObject()->name);
  return image;
}
}  // namespace

void ScreenFade::Init(bool isActive) {
  UpdateFade(isActive ? 1.0f : 0.0f);
  gameObject()->SetActive(isActive);
}

void ScreenFade::PlayFadeIn(float time, float delay, Action onComplete) {
  PlayFadeIn(Black, time, delay, std::move(onComplete));
}

void ScreenFade::PlayFadeIn(glm::vec4 color, float time, float delay, Action onComplete) {
  _onComplete = std::move(onComplete);
  SetColor(color);
  KillTween();
  // SetColor has also written the colour's own alpha, so the starting alpha must be set after it.
  UpdateFade(1.0f);
  PlayFade(time, delay, 1.0f, 0.0f);
}

void ScreenFade::PlayFadeOut(float time, float delay, Action onComplete) {
  PlayFadeOut(Black, time, delay, std::move(onComplete));
}

void ScreenFade::PlayFadeOut(glm::vec4 color, float time, float delay, Action onComplete) {
  _onComplete = std::move(onComplete);
  SetColor(color);
  KillTween();
  UpdateFade(0.0f);
  // A finished fade-in left the object inactive, so it is switched on again, after the alpha is 0
  // so that it does not appear covered.
  gameObject()->SetActive(true);
  PlayFade(time, delay, 0.0f, 1.0f);
}

void ScreenFade::KillTween() {
  if (_tween) _tween->Kill();
}

void ScreenFade::SetColor(glm::vec4 color) {
  if (auto* image = ImageOf(*this)) image->color = color;
}

void ScreenFade::UpdateFade(float alpha) {
  if (auto* image = ImageOf(*this)) image->color.a = alpha;
}

void ScreenFade::PlayFade(float time, float delay, float startAlpha, float endAlpha) {
  _tween = Engine::Tweens::Value(startAlpha, endAlpha, time, [this](float a) { UpdateFade(a); })
               ->SetEase(Engine::Ease::Linear)
               ->SetUpdate(Engine::TweenUpdate::Unscaled)
               ->SetDelay(delay)
               ->SetLink(gameObject())
               ->OnComplete([this, endAlpha] {
                 // The handle is dropped before the callback runs; done afterwards, it would
                 // discard the tween of a fade the callback had just started. Hiding the object
                 // comes first for the same reason.
                 _tween.reset();
                 // A finished fade-in leaves no cover behind.
                 if (endAlpha <= 0) gameObject()->SetActive(false);
                 // A copy: the callback may start the next fade, which replaces it.
                 if (Action done = _onComplete) done();
               });
}

}  // namespace MyLib::UI
