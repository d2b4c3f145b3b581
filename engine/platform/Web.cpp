/*
 * Connects the engine to the browser page in Emscripten builds: pulses go to navigator.vibrate,
 * the window is sized from the page's frame element, and a call from the page becomes SDL key
 * events.
 */
#ifdef __EMSCRIPTEN__
#include "engine/platform/Web.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <cmath>

namespace Engine::Web {

namespace {

constexpr double PortraitAspect = 9.0 / 16.0;

class BrowserVibration : public VibrationBackend {
 public:
  // Browsers have no strength: a weak pulse is a shorter one.
  void Pulse(int msec, float strength) override {
    // The factor has a floor of 0.2: 100 ms at strength 0.5 lasts 50 ms, and at 0.05 still 20 ms.
    const int ms = static_cast<int>(std::lround(msec * std::fmax(strength, 0.2f)));
    EM_ASM(
        {
          if (navigator.vibrate) navigator.vibrate($0);
        },
        ms);
  }
};

void PushKey(SDL_EventType type, SDL_Keycode key) {
  SDL_Event e{};
  e.type = type;
  e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
  e.key.keysym.sym = key;
  e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
  SDL_PushEvent(&e);
}

}  // namespace

bool FitCanvas(SDL_Window* window) {
  double w = 0, h = 0;
  if (emscripten_get_element_css_size("#frame", &w, &h) != EMSCRIPTEN_RESULT_SUCCESS || w < 1 ||
      h < 1)
    return false;
  // Only a frame that is too wide is narrowed: 1000 x 800 becomes 450 x 800.
  if (w / h > PortraitAspect) w = h * PortraitAspect;
  const int cw = static_cast<int>(w), ch = static_cast<int>(h);
  int now[2] = {0, 0};
  SDL_GetWindowSize(window, &now[0], &now[1]);
  // True is returned only when a new size was requested.
  if (now[0] == cw && now[1] == ch) return false;
  SDL_SetWindowSize(window, cw, ch);
  return true;
}

std::unique_ptr<VibrationBackend> MakeBrowserVibration() {
  return std::make_unique<BrowserVibration>();
}

}  // namespace Engine::Web

// The page's history entry was popped: the phone's back key.
extern "C" EMSCRIPTEN_KEEPALIVE void gaterunner_back() {
  // Press and release are sent as a pair so the key does not stay held.
  Engine::Web::PushKey(SDL_KEYDOWN, SDLK_AC_BACK);
  Engine::Web::PushKey(SDL_KEYUP, SDLK_AC_BACK);
}
#endif
