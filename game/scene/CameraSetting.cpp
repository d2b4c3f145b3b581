/*
 * Enlarges a camera's vertical extent on screens narrower than the design shape and keeps the
 * design value on others. Awake picks the perspective or orthographic formula by the camera's mode
 * and applies it once.
 */
#include "game/scene/CameraSetting.h"

#include <cmath>

#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"

namespace Project::Game {

namespace {

constexpr float DegToRad = 3.14159265358979323846f / 180.0f;

}  // namespace

float CameraSetting::FitFieldOfView(float baseFieldOfView, float baseAspect, float screenAspect) {
  if (screenAspect >= baseAspect) return baseFieldOfView;
  // Keep the design shape's horizontal view: the narrower screen sees more height.
  const float halfTan = std::tan(baseFieldOfView * 0.5f * DegToRad);
  // For 60 degrees designed at 0.5625, a screen of 0.45 gets about 71.6 degrees.
  return 2.0f * std::atan(baseAspect * halfTan / screenAspect) / DegToRad;
}

float CameraSetting::FitOrthographicSize(float baseScreenHeight, float pixelPerUnit,
                                         float baseAspect, float screenAspect) {
  // Half the design height in world units: 1920 / 100 * 0.5 = 9.6, which grows to 12 at aspect
  // 0.45.
  const float size = baseScreenHeight / pixelPerUnit * 0.5f;
  return screenAspect >= baseAspect ? size : size * baseAspect / screenAspect;
}

float CameraSetting::ScreenAspect() {
  return static_cast<float>(Engine::Screen::width()) / static_cast<float>(Engine::Screen::height());
}

void CameraSetting::Awake() {
  auto* camera = gameObject()->GetComponent<Engine::Camera>();
  if (!camera) return;
  // Cast first, since integer division would turn 1080 / 1920 into 0.
  const float base = static_cast<float>(_baseScreenWidth) / static_cast<float>(_baseScreenHeight);
  if (camera->orthographic) {
    camera->orthographicSize = FitOrthographicSize(static_cast<float>(_baseScreenHeight),
                                                   _pixelPerUnit, base, ScreenAspect());
  } else {
    camera->fieldOfView = FitFieldOfView(_baseFieldOfView, base, ScreenAspect());
  }
}

}  // namespace Project::Game
