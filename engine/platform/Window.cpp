#include "engine/platform/Window.h"

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

#include <cstdlib>

#include "engine/platform/Log.h"
#include "engine/platform/Web.h"

namespace Engine {

namespace {

Window* g_window = nullptr;

// The browser has WebGL 2 (GLES 3.0) only; elsewhere GL 3.3 core comes first.
#ifdef __EMSCRIPTEN__
constexpr bool PreferGles = true;
#else
constexpr bool PreferGles = false;
#endif

void ChooseVideoDriver() {
  if (PreferGles || std::getenv("SDL_VIDEODRIVER")) return;
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
}

SDL_GLContext MakeContext(SDL_Window* window, bool gles) {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                      gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gles ? 0 : 3);
  return SDL_GL_CreateContext(window);
}

}  // namespace

std::unique_ptr<Window> Window::Create(const Options& o, Hooks hooks, std::string& error) {
  if (g_window) return error = "a window is already open", nullptr;
  ChooseVideoDriver();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
    return error = std::string("SDL video: ") + SDL_GetError(), nullptr;
  std::unique_ptr<Window> w(new Window());
  w->_hooks = std::move(hooks);
  w->_driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (o.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (o.hidden) flags |= SDL_WINDOW_HIDDEN;
  w->_window = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                o.width, o.height, flags);
  if (!w->_window) return error = std::string("SDL window: ") + SDL_GetError(), nullptr;
  w->_context = MakeContext(w->_window, PreferGles);
  w->_gles = PreferGles;
  if (!w->_context && !PreferGles) {
    const std::string core = SDL_GetError();
    w->_context = MakeContext(w->_window, true);
    w->_gles = true;
    if (!w->_context)
      return error = "no OpenGL 3.3 core (" + core + ") nor GLES 3.0 (" + SDL_GetError() +
                     ") context on the '" + w->_driver + "' video driver",
             nullptr;
  }
  if (!w->_context)
    return error = std::string("no GLES 3.0 (WebGL 2) context: ") + SDL_GetError(), nullptr;
  w->_pace = o.pace;
#ifdef __EMSCRIPTEN__
  Web::FitCanvas(w->_window);
  w->_swapBlocks = true;  // the browser's animation frames pace the loop
#else
  // The offscreen driver accepts a swap interval but its swap neither waits nor flushes.
  w->_swapBlocks = o.vsync && SDL_GL_SetSwapInterval(1) == 0 && w->_driver != "offscreen";
#endif
  g_window = w.get();
  w->UpdateDrawableSize();
  Log::Info("Window {}×{} on '{}' ({})", o.width, o.height, w->_driver,
            w->_gles ? "GLES 3.0" : "GL 3.3 core");
  return w;
}

Window::~Window() {
  // The GL objects must go while their context still exists.
  if (_hooks.onClosing) _hooks.onClosing();
  if (_context) SDL_GL_DeleteContext(_context);
  if (_window) SDL_DestroyWindow(_window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  if (g_window == this) g_window = nullptr;
}

Window* Window::Current() {
  return g_window;
}

void Window::AddEventListener(std::function<void(const SDL_Event&)> listener) {
  _listeners.push_back(std::move(listener));
}

void Window::UpdateDrawableSize() {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(_window, &w, &h);
  int points = 0, unused = 0;
  SDL_GetWindowSize(_window, &points, &unused);
  if (_hooks.onResize)
    _hooks.onResize(w, h, points > 0 ? static_cast<float>(w) / static_cast<float>(points) : 1.0f);
}

void Window::HandleWindowEvent(const SDL_WindowEvent& e) {
  if (e.event == SDL_WINDOWEVENT_SIZE_CHANGED) UpdateDrawableSize();
}

void Window::PollEvents() {
#ifdef __EMSCRIPTEN__
  Web::FitCanvas(_window);  // the page was resized or turned; SDL reports the new size below
#endif
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (e.type == SDL_WINDOWEVENT && SDL_GetWindowID(_window) == e.window.windowID)
      HandleWindowEvent(e.window);
    for (auto& l : _listeners) l(e);
  }
}

void Window::Present(int targetFps) {
  SDL_GL_SwapWindow(_window);
  // A swap that does not wait lets the driver queue frames without end (seconds of
  // latency and a growing heap on llvmpipe); finishing here keeps one frame in flight.
  if (!_swapBlocks) glFinish();
  if (targetFps > 0 && !_swapBlocks && _pace) PaceTo(targetFps);
}

// Sleeps until this frame's slot on a fixed schedule, so rounded sleeps do not drift the rate;
// a frame that ran past its slot starts the schedule again instead of hurrying the next ones.
void Window::PaceTo(int fps) {
  const uint64_t freq = SDL_GetPerformanceFrequency();
  const uint64_t frame = freq / static_cast<uint64_t>(fps);
  const uint64_t now = SDL_GetPerformanceCounter();
  _nextPresent += frame;
  if (_nextPresent <= now || _nextPresent > now + frame) {
    _nextPresent = now;
    return;
  }
  const uint64_t waitMs = (_nextPresent - now) * 1000 / freq;
  if (waitMs == 0) return;
  SDL_Delay(static_cast<Uint32>(waitMs));
  if (_hooks.onPaceWait)
    _hooks.onPaceWait(static_cast<double>(SDL_GetPerformanceCounter() - now) /
                      static_cast<double>(freq));
}

}  // namespace Engine
