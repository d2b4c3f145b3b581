/*
 * Creates the window, puts a GL backend on it and wires both to a Runtime. The backend goes to
 * Graphics only after Init succeeds, so a failure returns null before anything is attached to the
 * runtime. From then on the present and event callbacks hold a raw pointer to the window, so the
 * caller must keep the returned window alive while frames run.
 */
#include "engine/runtime/OpenWindow.h"

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/render/GLBackend.h"
#include "engine/render/Graphics.h"
#include "engine/runtime/Runtime.h"

namespace Engine {

namespace {

Window::Hooks GraphicsHooks() {
  Window::Hooks hooks;
  hooks.onResize = [](int width, int height, float scale) {
    Graphics::SetScreenSize({width, height});
    Graphics::SetRenderScale(scale);
  };
  hooks.onPaceWait = [](double seconds) {
    // Counts the pacing wait apart from present time in the frame profile; Current() needs a
    // runtime, hence the test.
    if (Runtime::Exists()) Runtime::Current().CountPresentAsWait(seconds);
  };
  hooks.onClosing = [] { Graphics::Detach(); };
  return hooks;
}

// Closing quits; focus and minimising are the application's pause and focus.
void ForwardToApplication(const SDL_Event& e, Uint32 windowId) {
  // SDL_QUIT belongs to no window, so it is handled before the window id is compared.
  if (e.type == SDL_QUIT) Application::Quit();
  if (e.type != SDL_WINDOWEVENT || e.window.windowID != windowId) return;
  switch (e.window.event) {
    case SDL_WINDOWEVENT_CLOSE:
      Application::Quit();
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      Application::NotifyFocus(true);
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      Application::NotifyFocus(false);
      break;
    case SDL_WINDOWEVENT_MINIMIZED:
      Application::NotifyPause(true);
      break;
    case SDL_WINDOWEVENT_RESTORED:
      Application::NotifyPause(false);
      break;
    default:
      break;
  }
}

}  // namespace

std::unique_ptr<Window> OpenWindow(Runtime& runtime, const Window::Options& options,
                                   std::string& error) {
  std::unique_ptr<Window> window = Window::Create(options, GraphicsHooks(), error);
  if (!window) return nullptr;
  auto backend = std::make_unique<GLBackend>(window->gles());
  if (!backend->Init(error)) return error = "built-in shaders: " + error, nullptr;
  Window* raw = window.get();
  // The listener keeps the id by value, so it filters events without touching the window.
  const Uint32 id = SDL_GetWindowID(raw->handle());
  raw->AddEventListener([id](const SDL_Event& e) { ForwardToApplication(e, id); });
  Graphics::Attach(runtime, std::move(backend), [raw] { raw->Present(Time::TargetFrameRate()); });
  // Before input builds the frame's state, so a click counts in this frame.
  runtime.onWindowEvents.Add([raw] { raw->PollEvents(); });
  return window;
}

}  // namespace Engine
