#include "engine/core/Application.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"

namespace Engine {

namespace {

// Tells every active, enabled behaviour of every scene, kept objects included.
template <class F>
void TellBehaviours(F&& f) {
  std::vector<WeakRef<Behaviour>> targets;
  for (Scene* scene : SceneManager::AllScenes())
    for (GameObject* go : scene->AllObjects())
      for (Behaviour* b : go->GetComponents<Behaviour>()) targets.emplace_back(b);
  // A callback may destroy or disable others; ask again before each call.
  for (auto& ref : targets)
    if (Behaviour* b = ref.Get(); b && !b->IsDestroying() && b->isActiveAndEnabled()) f(*b);
}

}  // namespace

// The loop that owns the process stops after this frame.
void Application::Quit() {
  if (s.quitRequested) return;
  s.quitRequested = true;
  s.onQuit.Invoke();
  TellBehaviours([](Behaviour& b) { b.OnApplicationQuit(); });
}

void Application::NotifyPause(bool paused) {
  if (s.paused == paused) return;
  s.paused = paused;
  s.onPause.Invoke(paused);
  TellBehaviours([paused](Behaviour& b) { b.OnApplicationPause(paused); });
}

void Application::NotifyFocus(bool focused) {
  if (s.focused == focused) return;
  s.focused = focused;
  s.onFocus.Invoke(focused);
  TellBehaviours([focused](Behaviour& b) { b.OnApplicationFocus(focused); });
}

}  // namespace Engine
