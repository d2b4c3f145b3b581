#pragma once
/// \file
/// Process-level facts and events: version, data path, quit, pause and focus.
#include <string>

#include "engine/core/Event.h"

namespace Engine {

struct ApplicationState {
  std::string version = "1.0.0";
  std::string persistentDataPath;
  std::string contentPath;
  bool headless = true;
  bool quitRequested = false;
  bool focused = true;
  bool paused = false;
  Event<bool> onPause;
  Event<bool> onFocus;
  Event<> onQuit;
};

class Application {
 public:
  static std::string version() { return s.version; }
  static const std::string& persistentDataPath() { return s.persistentDataPath; }
  static const std::string& contentPath() { return s.contentPath; }
  static bool isPlaying() { return !s.quitRequested; }
  static bool isHeadless() { return s.headless; }
  static bool isFocused() { return s.focused; }
  static bool isPaused() { return s.paused; }

  // Asks the loop to stop after this frame; quit callbacks run then.
  static void Quit();
  static bool QuitRequested() { return s.quitRequested; }

  // Called by the platform layer (window events) or by tests.
  static void NotifyPause(bool paused);
  static void NotifyFocus(bool focused);

  static Event<bool>& paused() { return s.onPause; }
  static Event<bool>& focusChanged() { return s.onFocus; }
  static Event<>& quitting() { return s.onQuit; }

  static inline ApplicationState s;
};

}  // namespace Engine
