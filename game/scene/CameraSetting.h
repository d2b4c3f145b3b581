#pragma once
#include "engine/core/Fields.h"

namespace Project::Game {

// Fits the lens of the camera on its object to the screen shape, once at creation, so a
// scene laid out for 1080 x 1920 shows the same width of the world on narrower screens.
class CameraSetting : public Engine::Behaviour {
 public:
  void Awake() override;

  // Vertical field of view in degrees for a screen of aspect `screenAspect` (width / height).
  static float FitFieldOfView(float baseFieldOfView, float baseAspect, float screenAspect);
  static float FitOrthographicSize(float baseScreenHeight, float pixelPerUnit, float baseAspect,
                                   float screenAspect);
  // The engine screen's width / height.
  static float ScreenAspect();

  static void Reflect(Engine::Fields<CameraSetting>& f) {
    f.Field("_baseScreenWidth", &CameraSetting::_baseScreenWidth);
    f.Field("_baseScreenHeight", &CameraSetting::_baseScreenHeight);
    f.Field("_baseFieldOfView", &CameraSetting::_baseFieldOfView);
    f.Field("_pixelPerUnit", &CameraSetting::_pixelPerUnit);
  }

 private:
  int _baseScreenWidth = 1080;
  int _baseScreenHeight = 1920;
  float _baseFieldOfView = 60;  // vertical, degrees, at the design shape
  float _pixelPerUnit = 100;    // for orthographic cameras
};

}  // namespace Project::Game
