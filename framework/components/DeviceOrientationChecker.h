#pragma once
/// \file
/// Components that fit the game to the screen's shape. DeviceOrientationChecker
/// watches the orientation and the screen size each frame, raises orientation
/// events, and puts its cameras and the root UI canvases into the portrait box:
/// a screen wider than 9:16 shows the game letterboxed in its middle. SafeArea
/// fits a UI rectangle to the safe area within its parent; CanvasFitter makes a
/// canvas scale by width on tall screens.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"

using ChangeDeviceOrientationEvent = Engine::Event<Engine::DeviceOrientation>;

class DeviceOrientationChecker : public Engine::Behaviour {
 public:
  static constexpr float DefaultMatch = 0.8214286f;
  // The cameras' viewports on a narrow screen, held upright or turned.
  static constexpr Engine::Rect NarrowPortraitViewport{0, 0.041871905f, 1, 0.9039409f};
  static constexpr Engine::Rect NarrowLandscapeViewport{0.078817725f, 0, 0.84236455f, 1};
  // The debug overlay's line on the screen's shape: size, orientation, a
  // narrow screen, a notched phone's size, the safe insets and the turns allowed.
  static constexpr const char* ReadoutLine = "Screen";

  ChangeDeviceOrientationEvent& OnChangeDeviceOrientation() { return onChangeDeviceOrientation; }
  ChangeDeviceOrientationEvent& OnChangeToDeviceOrientationPortrait() {
    return onChangeToDeviceOrientationPortrait;
  }
  ChangeDeviceOrientationEvent& OnChangeToDeviceOrientationLandscape() {
    return onChangeToDeviceOrientationLandscape;
  }
  Engine::DeviceOrientation DeviceOrientation() const { return deviceOrientation; }

  Engine::DeviceOrientation GetDeviceOrientation(int width, int height) const;
  void InvokeChangeEvent();

  void Start() override;
  void Update() override;
  void OnDestroy() override;
  std::string ScreenReadout() const;

  static void Reflect(Engine::Fields<DeviceOrientationChecker>& f) {
    f.Field("canvasScalerArray", &DeviceOrientationChecker::canvasScalerArray);
    f.Field("autoMatchArray", &DeviceOrientationChecker::autoMatchArray);
    f.Field("cameraArray", &DeviceOrientationChecker::cameraArray);
  }

 private:
  void FitViewports();
  void ShowReadout();

  std::vector<Engine::CanvasScaler*> canvasScalerArray;
  std::vector<float> autoMatchArray{-1, 0};
  std::vector<Engine::Camera*> cameraArray;
  ChangeDeviceOrientationEvent onChangeDeviceOrientation;
  ChangeDeviceOrientationEvent onChangeToDeviceOrientationPortrait;
  ChangeDeviceOrientationEvent onChangeToDeviceOrientationLandscape;
  Engine::DeviceOrientation deviceOrientation = Engine::DeviceOrientation::Unknown;
  int screenWidth = 0, screenHeight = 0;
  Engine::AutoRotate _shownRotation;
};

class SafeArea : public Engine::Behaviour {
 public:
  void Start() override;
  static void Reflect(Engine::Fields<SafeArea>&) {}
};

class CanvasFitter : public Engine::Behaviour {
 public:
  void Awake() override;
  static void Reflect(Engine::Fields<CanvasFitter>& f) {
    f.Field("canvasScaler", &CanvasFitter::canvasScaler);
  }

 private:
  Engine::CanvasScaler* canvasScaler = nullptr;
};
