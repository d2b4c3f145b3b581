#pragma once
#include "engine/core/Fields.h"

namespace Project::Game {

// Fits the lens of the virtual camera on its object to the screen shape, once at creation;
// orthographic or perspective as the engine's main camera is. Same rule as CameraSetting.
class VirtualCameraSetting : public Engine::Behaviour {
 public:
  void Awake() override;

  static void Reflect(Engine::Fields<VirtualCameraSetting>& f) {
    f.Field("_baseScreenWidth", &VirtualCameraSetting::_baseScreenWidth);
    f.Field("_baseScreenHeight", &VirtualCameraSetting::_baseScreenHeight);
    f.Field("_baseFieldOfView", &VirtualCameraSetting::_baseFieldOfView);
    f.Field("_pixelPerUnit", &VirtualCameraSetting::_pixelPerUnit);
  }

 private:
  int _baseScreenWidth = 1080;
  int _baseScreenHeight = 1920;
  float _baseFieldOfView = 60;
  float _pixelPerUnit = 100;
};

}  // namespace Project::Game
