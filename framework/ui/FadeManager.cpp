/*
 * Covers the screen with one colour and animates its alpha. Waking hooks a callback into the
 * current runtime's render event; it calls OnGUI on the enabled managers, which advances the
 * timer, runs the stored step and then draws. Starting a fade swaps that step, so a fade still in
 * progress is replaced and its callback dropped.
 */
#include "framework/ui/FadeManager.h"

#include <algorithm>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/Screen.h"
#include "engine/render/Draw2D.h"
#include "engine/runtime/Runtime.h"
#include "framework/util/BehaviourExtensions.h"

namespace {

// The pass runs for every live fade manager after the canvases have drawn.
std::vector<Engine::WeakRef<FadeManager>>& Live() {
  static std::vector<Engine::WeakRef<FadeManager>> list;
  return list;
}

// The runtime the pass is hooked into; the framework's run clear forgets it.
Engine::Runtime*& Attached() {
  static Engine::Runtime* attached = nullptr;
  return attached;
}

void AttachPass() {
  Engine::Runtime& runtime = Engine::Runtime::Current();
  // One hook per runtime: a second would call OnGUI twice in a pass and run fades at double speed.
  if (Attached() == &runtime) return;
  Attached() = &runtime;
  runtime.onRender.Add([] {
    std::erase_if(Live(), [](const auto& f) { return !f.Get(); });
    // Loops over a copy, since a fade's callback may wake a new manager, whose Awake appends to
    // the live list.
    const auto list = Live();
    for (const auto& f : list)
      if (FadeManager* m = f.Get(); m && m->isActiveAndEnabled())
        m->OnGUI(Engine::Time::UnscaledDeltaTime());
  });
}

}  // namespace

void FadeManager::ClearRunState() {
  // A later runtime could reuse this address, and AttachPass would then skip its hook.
  Attached() = nullptr;
  Live().clear();
}

void FadeManager::Awake() {
  if (CheckInstance()) return;
  AttachPass();
  Live().push_back(this);
  if (!isAutoFadeIn) return;
  isFading = true;
  fadeAlpha = 1;
  BehaviourExtensions::CallWaitForFrame(this, 2, [this] { FadeIn(0.5f); });
}

void FadeManager::Begin(std::function<void(float)> step) {
  isFading = true;
  timer = 0;
  fadeFunc = std::move(step);
}

void FadeManager::FadeIn(float interval, Action callback) {
  Begin([this, interval, callback = std::move(callback)](float t) {
    // With an interval of 0.5, t = 0.125 gives alpha 0.75; the clamp holds 0 when the last frame
    // overshoots.
    fadeAlpha = interval > 0 ? 1 - std::clamp(t / interval, 0.0f, 1.0f) : 0;
    if (t < interval) return;
    // Reset before the event and callback, so that a new fade started by either is not wiped.
    isFading = false;
    fadeFunc = ActionExtensions::EmptyActionFloat;
    onFadeInEnd.Invoke();
    callback();
  });
  if (interval <= 0) Step();
}

void FadeManager::FadeOut(float interval, Action callback) {
  FadeOut(interval, std::move(callback), fadeColor);
}

void FadeManager::FadeOut(float interval, Action callback, glm::vec4 color) {
  fadeColor = color;
  Begin([this, interval, callback = std::move(callback)](float t) {
    fadeAlpha = interval > 0 ? std::clamp(t / interval, 0.0f, 1.0f) : 1;
    if (t < interval) return;
    isFading = false;
    fadeFunc = ActionExtensions::EmptyActionFloat;
    onFadeOutEnd.Invoke();
    callback();
  });
  if (interval <= 0) Step();
}

void FadeManager::FadeOutToTransition(float interval, const std::string& sceneName) {
  FadeOut(interval, [sceneName] {
    Engine::SceneManager::LoadScene(sceneName, Engine::LoadSceneMode::Single);
  });
}

// Runs a copy: the step ends its own fade, and may start another.
void FadeManager::Step() {
  // Assigning fadeFunc inside the step would otherwise destroy the running closure and the
  // callback it holds.
  const auto step = fadeFunc;
  step(timer);
}

void FadeManager::OnGUI(float realDelta) {
  if (isFading) {
    timer += realDelta;
    Step();
  }
  if (fadeAlpha <= 0) return;
  const glm::vec4 colour(glm::vec3(fadeColor), fadeAlpha);
  Engine::Renderer2D::DrawQuad({0, 0, static_cast<float>(Engine::Screen::width()),
                                static_cast<float>(Engine::Screen::height())},
                               colour);
}
