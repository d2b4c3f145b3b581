#pragma once
/// \file
/// An older full-screen fade drawn over everything in the immediate-mode pass
/// (after the canvases each frame), independent of any canvas. Its timer runs
/// on real time, once per frame, so fades work while the game is paused. A
/// duplicate removes itself when it wakes.
#include <functional>
#include <glm/glm.hpp>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "framework/runtime/SingletonBehaviour.h"
#include "framework/util/ActionExtensions.h"

class FadeManager : public MyLib::SingletonBehaviour<FadeManager> {
 public:
  using Action = std::function<void()>;

  bool isAutoFadeIn = true;
  glm::vec4 fadeColor{0, 0, 0, 1};
  Engine::Event<> onFadeInEnd, onFadeOutEnd;

  bool IsFading() const { return isFading; }
  float FadeAlpha() const { return fadeAlpha; }

  // An interval <= 0 ends the fade inside the call.
  void FadeIn(float interval, Action callback = ActionExtensions::EmptyAction);
  void FadeOut(float interval, Action callback);
  void FadeOut(float interval, Action callback, glm::vec4 color);
  // Fades out in the current colour, then loads `sceneName` in place of the loaded scenes.
  void FadeOutToTransition(float interval, const std::string& sceneName);
  void Show() { fadeAlpha = 1; }
  void Hide() { fadeAlpha = 0; }

  // One immediate-mode pass: the timer moves on by `realDelta`, then the cover is drawn.
  void OnGUI(float realDelta);

  void Awake() override;
  // Forgets the live managers and the runtime their pass is hooked into: the end of a run.
  static void ClearRunState();

  static void Reflect(Engine::Fields<FadeManager>& f) {
    f.Field("isAutoFadeIn", &FadeManager::isAutoFadeIn);
    f.Field("fadeColor", &FadeManager::fadeColor);
  }

 private:
  void Begin(std::function<void(float)> step);
  void Step();

  float fadeAlpha = 0;
  bool isFading = false;
  float timer = 0;
  std::function<void(float)> fadeFunc = ActionExtensions::EmptyActionFloat;
};
