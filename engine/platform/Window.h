#pragma once
// The desktop window: SDL2 with an OpenGL 3.3 core context (GLES 3.0 where
// only that exists), driving the GL backend. It polls events in onWindowEvents
// (close quits, focus and minimise reach Application), and swaps and paces
// frames after Graphics has presented. Without a display it uses SDL's
// offscreen driver (EGL), which renders the same pixels with no screen; where
// the swap does not wait (that driver, a refused swap interval) the window
// finishes each frame's GL work and paces frames itself.
#include <SDL2/SDL.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class Runtime;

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

  // Opens the window and attaches Graphics to `runtime`; null (with `error`)
  // when SDL or the GL context cannot be had.
  static std::unique_ptr<Window> Create(Runtime& runtime, const Options& options,
                                        std::string& error);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Every SDL event is handed to the listeners, in the order they were added.
  void AddEventListener(std::function<void(const SDL_Event&)> listener);
  // The open window, if any (input reaches it through here).
  static Window* Current();

  SDL_Window* handle() const { return _window; }
  bool gles() const { return _gles; }
  const std::string& videoDriver() const { return _driver; }

 private:
  Window() = default;
  void PollEvents();
  void Present();
  void PaceTo(int fps);
  void HandleWindowEvent(const SDL_WindowEvent& e);
  void UpdateDrawableSize();
#ifdef __EMSCRIPTEN__
  void FollowContext();
#endif

  SDL_Window* _window = nullptr;
  SDL_GLContext _context = nullptr;
  bool _gles = false;
  bool _pace = true;
  bool _swapBlocks = false;  // the swap waits for the display
  std::string _driver;
  uint64_t _nextPresent = 0;  // performance-counter time of the paced frame's slot
  std::vector<std::function<void(const SDL_Event&)>> _listeners;
};

}  // namespace Engine
