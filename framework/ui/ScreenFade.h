#pragma once
/// \file
/// A full-screen single-colour image whose opacity is animated so a scene can
/// come out of a colour (fade-in) or go into it (fade-out). Fades run on real
/// time, so they work while the game is paused through the time scale. Only
/// the latest request's callback can ever run.
#include <functional>
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/tween/Tween.h"

namespace MyLib::UI {

class ScreenFade : public Engine::Behaviour {
 public:
  using Action = std::function<void()>;
  static constexpr glm::vec4 Black{0.0f, 0.0f, 0.0f, 1.0f};

  // At once: true covers the screen (alpha 1, active), false clears it (alpha 0, inactive).
  void Init(bool isActive);
  // From covered to clear; the object must already be active (covered).
  void PlayFadeIn(float time, float delay, Action onComplete);
  void PlayFadeIn(glm::vec4 color, float time, float delay, Action onComplete);
  // From clear to covered.
  void PlayFadeOut(float time, float delay, Action onComplete);
  void PlayFadeOut(glm::vec4 color, float time, float delay, Action onComplete);
  // Freeze the alpha where it is; the pending callback is dropped.
  void StopFade() { KillTween(); }
  void KillTween();
  void SetColor(glm::vec4 color);
  void UpdateFade(float alpha);
  void PlayFade(float time, float delay, float startAlpha, float endAlpha);

  static void Reflect(Engine::Fields<ScreenFade>&) {}

 private:
  Engine::TweenPtr _tween;
  Action _onComplete;
};

}  // namespace MyLib::UI
