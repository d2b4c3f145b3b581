#pragma once
/// \file
/// The browser build's device calls (compiled only there): the canvas fitted to
/// the page, the WebGL context's loss and return, and the phone's vibrator. The
/// back key arrives through gaterunner_back(), which the page calls on the
/// browser's back navigation.
#ifdef __EMSCRIPTEN__
#include <SDL2/SDL.h>

#include <memory>

#include "engine/platform/CanvasLayout.h"
#include "engine/platform/Vibration.h"

namespace Engine::Web {

// Sizes the window (the canvas) to the page's current layout (CanvasLayout) and hands the
// safe area to Screen. True when the backing store's size changed (SDL then reports the new size).
bool FitCanvas(SDL_Window* window);

// What happened to the canvas's WebGL context since the last call: the browser
// took it (a phone under memory pressure, a GPU reset) or gave it back.
enum class ContextChange { None, Lost, Restored };
void WatchContext();
ContextChange TakeContextChange();

// navigator.vibrate, where the browser has it.
std::unique_ptr<VibrationBackend> MakeBrowserVibration();

}  // namespace Engine::Web
#endif
