#pragma once
/// \file
/// What a desktop does with a vibration request: nothing, or rumble on the
/// first game controller SDL finds.
#include <memory>

namespace Engine {

class VibrationBackend {
 public:
  virtual ~VibrationBackend() = default;
  // A pulse of `msec` at `strength` (0..1).
  virtual void Pulse(int msec, float strength) = 0;
};

class NullVibration : public VibrationBackend {
 public:
  void Pulse(int, float) override {}
};

// Opens the game-controller subsystem; a controller plugged in later is found
// on the next pulse.
std::unique_ptr<VibrationBackend> MakeControllerRumble();

}  // namespace Engine
