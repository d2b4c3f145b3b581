#pragma once
/// \file
/// The browser build's device calls (compiled only there): the canvas fitted to
/// the page and the phone's vibrator. The back key arrives through
/// gaterunner_back(), which the page calls on the browser's back navigation.
#ifdef __EMSCRIPTEN__
#include <SDL2/SDL.h>

#include <memory>

#include "engine/platform/Vibration.h"

namespace Engine::Web {

// Sizes the window (the canvas) to the page's safe area: all of it on a phone
// held upright, a centred 9:16 box on anything wider. True when the size changed.
bool FitCanvas(SDL_Window* window);

// navigator.vibrate, where the browser has it.
std::unique_ptr<VibrationBackend> MakeBrowserVibration();

}  // namespace Engine::Web
#endif
