/*
 * Compares the design aspect with the screen's and lets CameraSetting work out the matching lens
 * size or angle.
 */
#include "game/scene/VirtualCameraSetting.h"

#include "engine/render/Camera.h"
#include "engine/render/VirtualCamera.h"
#include "game/scene/CameraSetting.h"

namespace Project::Game {

void VirtualCameraSetting::Awake() {
  auto* vcam = gameObject()->GetComponent<Engine::VirtualCamera>();
  if (!vcam) return;
  // Integer division of 1080 by 1920 would give 0; the casts keep 0.5625.
  const float base = static_cast<float>(_baseScreenWidth) / static_cast<float>(_baseScreenHeight);
  const float screen = CameraSetting::ScreenAspect();
  const Engine::Camera* main = Engine::Camera::main();
  // Without a main camera the perspective branch applies.
  if (main && main->orthographic) {
    vcam->orthographicSize = CameraSetting::FitOrthographicSize(
        static_cast<float>(_baseScreenHeight), _pixelPerUnit, base, screen);
  } else {
    vcam->fieldOfView = CameraSetting::FitFieldOfView(_baseFieldOfView, base, screen);
  }
}

}  // namespace Project::Game
