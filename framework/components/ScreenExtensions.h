#pragma once
/// \file
/// Queries about the screen's shape and safe area, the rotation switch, and the
/// portrait box the game is letterboxed into on a screen wider than 9:16.
#include <cstdint>

#include "engine/platform/Rect.h"
#include "engine/platform/Screen.h"

namespace Engine {
class Behaviour;
}

enum class ScreenRotateState : int32_t { Free = 0, LandscapeOnly = 1, PortraitOnly = 2 };

enum class SimpleDeviceOrientation : int32_t { Unkown = 0, Portrait = 1, Landscape = 2 };

class ScreenExtensions {
 public:
  static constexpr float NarrowRatio = 1.7888889f;  // a little taller than 16:9
  static constexpr float LayoutHeight = 1136;       // the units of the inset queries
  static constexpr float PortraitAspect = 9.0f / 16.0f;

  static bool IsNarrowScreen();
  static bool HasSafeArea();
  static Engine::Rect GetSafeArea();
  static int GetSafeAreaTop();
  static int GetSafeAreaBottom();
  static bool IsiPhoneX();
  static void ChangeScreenRotateState(Engine::Behaviour* component, ScreenRotateState state);
  static SimpleDeviceOrientation DeviceOrientationToSimpleDeviceOrientation(
      Engine::DeviceOrientation orientation);

  // The largest 9:16 rectangle centred on the screen when the screen is wider
  // than that; otherwise the whole screen.
  static Engine::Rect PortraitBox();
  static bool IsWiderThanPortrait();
};
