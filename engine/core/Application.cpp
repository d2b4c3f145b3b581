#include "engine/core/Application.h"

namespace Engine {

void Application::Quit() {
  if (s.quitRequested) return;
  s.quitRequested = true;
  s.onQuit.Invoke();
}

void Application::NotifyPause(bool paused) {
  if (s.paused == paused) return;
  s.paused = paused;
  s.onPause.Invoke(paused);
}

void Application::NotifyFocus(bool focused) {
  if (s.focused == focused) return;
  s.focused = focused;
  s.onFocus.Invoke(focused);
}

}  // namespace Engine
