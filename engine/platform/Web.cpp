#ifdef __EMSCRIPTEN__
#include "engine/platform/Web.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <cmath>

// The page's numbers: its size (the #frame box), the device's pixel ratio, and the
// env(safe-area-inset-*) values the page's #safe probe carries as padding.
EM_JS(void, ReadPage, (double* out), {
  var frame = document.getElementById('frame').getBoundingClientRect();
  var safe = getComputedStyle(document.getElementById('safe'));
  var v = [
    frame.width, frame.height, window.devicePixelRatio || 1, parseFloat(safe.paddingTop),
    parseFloat(safe.paddingBottom), parseFloat(safe.paddingLeft), parseFloat(safe.paddingRight)
  ];
  for (var i = 0; i < 7; i++) HEAPF64[(out >> 3) + i] = v[i] || 0;
});

namespace Engine::Web {

namespace {

ContextChange g_contextChange = ContextChange::None;
CanvasLayout g_layout;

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

CanvasLayout PageLayout() {
  double page[7] = {};
  ReadPage(page);
  return LayoutCanvas(page[0], page[1], page[2], {page[3], page[4], page[5], page[6]});
}

EM_BOOL OnContextLost(int, const void*, void*) {
  g_contextChange = ContextChange::Lost;
  return EM_TRUE;  // the default would be never to give it back
}

EM_BOOL OnContextRestored(int, const void*, void*) {
  g_contextChange = ContextChange::Restored;
  return EM_TRUE;
}

}  // namespace

bool FitCanvas(SDL_Window* window) {
  const CanvasLayout l = PageLayout();
  if (l.width < 1 || l == g_layout) return false;
  const bool resized = l.width != g_layout.width || l.height != g_layout.height;
  g_layout = l;
  // The window is made without SDL's high-density mode, so its size is the backing store's
  // and the CSS size is ours to set (SDL would use the full device ratio).
  if (resized) SDL_SetWindowSize(window, l.width, l.height);
  emscripten_set_element_css_size("#canvas", l.cssWidth, l.cssHeight);
  Screen::SetSafeAreaInsets(l.insets);
  return resized;
}

void WatchContext() {
  emscripten_set_webglcontextlost_callback("#canvas", nullptr, EM_FALSE, OnContextLost);
  emscripten_set_webglcontextrestored_callback("#canvas", nullptr, EM_FALSE, OnContextRestored);
}

ContextChange TakeContextChange() {
  const ContextChange c = g_contextChange;
  g_contextChange = ContextChange::None;
  if (c == ContextChange::Restored) {
    // A restored context has lost the extensions it had enabled; Emscripten enables them again.
    EM_ASM({
      var c = GL.currentContext;
      if (c) {
        c.initExtensionsDone = false;
        GL.initExtensions(c);
      }
    });
  }
  return c;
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
