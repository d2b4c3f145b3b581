#pragma once
/// \file
/// The desktop window: SDL2 with an OpenGL 3.3 core context (GLES 3.0 where
/// only that exists). It knows no engine above the platform: the runtime
/// (engine/runtime/OpenWindow.h) calls PollEvents and Present from its frame,
/// listens to the events, and hears of sizes, pacing and closing through Hooks. Without a display
/// it uses SDL's offscreen driver (EGL), which renders the same pixels with no screen; where the
/// swap does not wait (that driver, a refused swap interval) the window finishes each frame's GL
/// work and paces frames itself.
#include <SDL2/SDL.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class Window {
 public:
  struct Options {
    std::string title = "Gate Runner";
    int width = 540;
    int height = 960;
    bool resizable = true;
    bool hidden = false;
    bool vsync = true;
    // False: a swap that does not wait is not paced either (fixed-step runs that only want
    // the pictures).
    bool pace = true;
  };

  // What the window tells the layer above.
  struct Hooks {
    // The drawable's size in pixels and its pixels per point, on opening and on every resize.
    std::function<void(int width, int height, float scale)> onResize;
    // Seconds Present slept for its frame's slot.
    std::function<void(double seconds)> onPaceWait;
    // The GL context still exists: the GL objects must go now.
    std::function<void()> onClosing;
  };

  // Opens the window with its GL context current; null (with `error`) when SDL or the
  // context cannot be had.
  static std::unique_ptr<Window> Create(const Options& options, Hooks hooks, std::string& error);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Every SDL event is handed to the listeners, in the order they were added.
  void AddEventListener(std::function<void(const SDL_Event&)> listener);
  // The open window, if any (input reaches it through here).
  static Window* Current();

  // Hands every pending SDL event to the listeners.
  void PollEvents();
  // Swaps; where the swap does not wait, finishes the GL work and paces to `targetFps`
  // (0: no pacing).
  void Present(int targetFps);

  SDL_Window* handle() const { return _window; }
  bool gles() const { return _gles; }
  const std::string& videoDriver() const { return _driver; }

 private:
  Window() = default;
  void PaceTo(int fps);
  void HandleWindowEvent(const SDL_WindowEvent& e);
  void UpdateDrawableSize();

  SDL_Window* _window = nullptr;
  SDL_GLContext _context = nullptr;
  bool _gles = false;
  bool _pace = true;
  bool _swapBlocks = false;  // the swap waits for the display
  std::string _driver;
  Hooks _hooks;
  uint64_t _nextPresent = 0;  // performance-counter time of the paced frame's slot
  std::vector<std::function<void(const SDL_Event&)>> _listeners;
};

}  // namespace Engine
