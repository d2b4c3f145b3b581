#pragma once
/// \file
/// Where one frame's time went, in seconds of wall clock, as the runtime measured it.
namespace Engine {

struct FrameProfile {
  double simulation = 0;  // input, starts, behaviours, timers, tweens, routines, destroys
  double physics = 0;     // the physics steps and their contact events
  double animation = 0;   // onAnimate
  double render = 0;      // onRender and the 2D list: handing draws to the backend
  double present = 0;     // the swap and the GL work it waits for, not the pacing sleep
  double wait = 0;        // the window's sleep until the frame's slot
  double Busy() const { return simulation + physics + animation + render + present; }
};

}  // namespace Engine
