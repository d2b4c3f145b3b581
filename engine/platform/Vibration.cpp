/*
 * Plays vibration pulses as rumble on a game controller through SDL. The subsystem is opened once
 * at construction, while the controller is checked on each pulse and searched for again after it
 * is detached.
 */
#include "engine/platform/Vibration.h"

#include <SDL.h>

#include <algorithm>

#include "engine/platform/Log.h"

namespace Engine {

namespace {

class ControllerRumble : public VibrationBackend {
 public:
  ControllerRumble() : _ready(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) {
    if (!_ready)
      Log::Warning("No game-controller support ({}); vibration is logged only.", SDL_GetError());
  }
  ~ControllerRumble() override {
    // The controller goes before its subsystem, and the quit is paired only with an init that
    // succeeded.
    if (_pad) SDL_GameControllerClose(_pad);
    if (_ready) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  }

  void Pulse(int msec, float strength) override {
    if (!Find()) return;
    // Clamped first, since converting an out-of-range float to Uint16 is undefined. A strength of
    // 0.5 gives 32767.
    const auto level = static_cast<Uint16>(std::clamp(strength, 0.0f, 1.0f) * 0xFFFF);
    SDL_GameControllerRumble(_pad, level, level, static_cast<Uint32>(std::max(msec, 0)));
  }

 private:
  bool Find() {
    if (!_ready) return false;
    if (_pad && SDL_GameControllerGetAttached(_pad)) return true;
    if (_pad) SDL_GameControllerClose(_pad);
    _pad = nullptr;
    for (int i = 0; i < SDL_NumJoysticks() && !_pad; ++i)
      if (SDL_IsGameController(i)) _pad = SDL_GameControllerOpen(i);
    return _pad != nullptr;
  }

  bool _ready;
  SDL_GameController* _pad = nullptr;
};

}  // namespace

std::unique_ptr<VibrationBackend> MakeControllerRumble() {
  return std::make_unique<ControllerRumble>();
}

}  // namespace Engine
