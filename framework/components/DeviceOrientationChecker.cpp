/*
 * Each frame the checker compares the screen's size and resolved orientation with the values it
 * stored last, and a difference in any of them runs one refresh: viewports, debug line, then
 * events. The new values must be stored before that refresh, because its steps read the fields and
 * take no arguments. On a frame without such a change it checks the native window's size instead
 * and asks the platform to turn if that gives another orientation. The other two components work
 * once, at startup.
 */
#include "framework/components/DeviceOrientationChecker.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/render/Camera.h"
#include "engine/render/DebugOverlay.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "framework/components/ScreenExtensions.h"
#include "framework/platform/NativeUtils.h"

using Orientation = Engine::DeviceOrientation;
using Engine::Screen;

namespace {

// Unknown, FaceUp and FaceDown fail both this test and IsLandscape, so a false here does not mean
// landscape.
bool IsPortrait(Orientation o) {
  return o == Orientation::Portrait || o == Orientation::PortraitUpsideDown;
}
bool IsLandscape(Orientation o) {
  return o == Orientation::LandscapeLeft || o == Orientation::LandscapeRight;
}

// `area` as fractions of the screen.
Engine::Rect ScreenFractions(const Engine::Rect& area) {
  const auto w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  return {area.x / w, area.y / h, area.width / w, area.height / h};
}

// One turn from each group, such as portrait with landscapeLeft, already reads as "free".
const char* RotationText(const Engine::AutoRotate& r) {
  const bool portraits = r.portrait || r.portraitUpsideDown;
  const bool landscapes = r.landscapeLeft || r.landscapeRight;
  if (portraits && !landscapes) return "portrait only";
  if (landscapes && !portraits) return "landscape only";
  return "free";
}

}  // namespace

std::string DeviceOrientationChecker::ScreenReadout() const {
  return fmt::format("Screen {}x{} {}{}{}, safe top {} bottom {}, turns {}", screenWidth,
                     screenHeight, IsPortrait(deviceOrientation) ? "portrait" : "landscape",
                     ScreenExtensions::IsNarrowScreen() ? ", narrow" : "",
                     ScreenExtensions::IsiPhoneX() ? ", notched phone size" : "",
                     ScreenExtensions::GetSafeAreaTop(), ScreenExtensions::GetSafeAreaBottom(),
                     RotationText(Screen::autoRotate()));
}

void DeviceOrientationChecker::ShowReadout() {
  // Remembered so that Update can spot a changed rotation setting, which alone raises no
  // orientation event.
  _shownRotation = Screen::autoRotate();
  Engine::DebugOverlay::SetLine(ReadoutLine, ScreenReadout());
}

void DeviceOrientationChecker::OnDestroy() {
  Engine::DebugOverlay::RemoveLine(ReadoutLine);
}

void DeviceOrientationChecker::Start() {
  if (ScreenExtensions::IsNarrowScreen()) {
    // Stops at the shorter array. A negative entry selects DefaultMatch, so the initial {-1, 0}
    // gives the first scaler 0.8214286 and the second 0.
    for (size_t i = 0; i < canvasScalerArray.size() && i < autoMatchArray.size(); ++i)
      if (canvasScalerArray[i])
        canvasScalerArray[i]->matchWidthOrHeight =
            autoMatchArray[i] < 0 ? DefaultMatch : autoMatchArray[i];
  }
  screenWidth = Screen::width();
  screenHeight = Screen::height();
  deviceOrientation = GetDeviceOrientation(screenWidth, screenHeight);
  InvokeChangeEvent();
}

// The shape given by width and height overrules the sensor: Portrait reported at 1920x1080
// resolves to LandscapeLeft. A square counts as landscape.
Orientation DeviceOrientationChecker::GetDeviceOrientation(int width, int height) const {
  const Orientation d = Screen::deviceOrientation();
  switch (d) {
    case Orientation::Portrait:
    case Orientation::LandscapeLeft:
      return width < height ? Orientation::Portrait : Orientation::LandscapeLeft;
    case Orientation::PortraitUpsideDown:
      return width >= height ? Orientation::LandscapeLeft : Orientation::PortraitUpsideDown;
    case Orientation::LandscapeRight:
      return width < height ? Orientation::Portrait : Orientation::LandscapeRight;
    case Orientation::Unknown:
    case Orientation::FaceUp:
    case Orientation::FaceDown:
      // A device laid flat tells nothing about its turn, so the stored orientation holds while the
      // size does. Without this, LandscapeRight at 1920x1080 would flip to LandscapeLeft and raise
      // events.
      if (deviceOrientation != Orientation::Unknown && width == screenWidth &&
          height == screenHeight)
        return deviceOrientation;
      return width < height ? Orientation::Portrait : Orientation::LandscapeLeft;
  }
  return d;
}

// A screen wider than the portrait game shows it in the centred 9:16 box, the 3D
// view and the UI alike. A narrow screen (longer than 16:9 either way) letterboxes
// the cameras into fixed bands instead; the UI keeps its area.
void DeviceOrientationChecker::FitViewports() {
  const bool boxed = ScreenExtensions::IsWiderThanPortrait();
  const Engine::Rect box = ScreenExtensions::PortraitBox();
  Screen::SetCanvasArea(boxed ? box : Engine::Rect{});
  Engine::Rect viewport = boxed ? ScreenFractions(box) : Engine::Rect{0, 0, 1, 1};
  if (ScreenExtensions::IsNarrowScreen() && IsPortrait(deviceOrientation))
    viewport = NarrowPortraitViewport;
  else if (ScreenExtensions::IsNarrowScreen() && IsLandscape(deviceOrientation))
    viewport = NarrowLandscapeViewport;
  for (Engine::Camera* c : cameraArray)
    if (c) c->rect = viewport;
}

void DeviceOrientationChecker::InvokeChangeEvent() {
  // Fitting comes first so that listeners find the viewports already matching the new orientation.
  FitViewports();
  ShowReadout();
  onChangeDeviceOrientation.Invoke(deviceOrientation);
  if (IsPortrait(deviceOrientation))
    onChangeToDeviceOrientationPortrait.Invoke(deviceOrientation);
  else if (IsLandscape(deviceOrientation))
    onChangeToDeviceOrientationLandscape.Invoke(deviceOrientation);
}

void DeviceOrientationChecker::Update() {
  const int w = Screen::width(), h = Screen::height();
  const Orientation o = GetDeviceOrientation(w, h);
  // A change of size alone also counts: 1080x1920 becoming 1080x2000 raises the portrait events
  // again.
  if (o != deviceOrientation || w != screenWidth || h != screenHeight) {
    deviceOrientation = o;
    screenWidth = w;
    screenHeight = h;
    InvokeChangeEvent();
    return;
  }
  if (Screen::autoRotate() != _shownRotation) ShowReadout();
  // The same sensor reading is resolved against the native size. With 1080x1920 here but 1920x1080
  // there, Portrait meets LandscapeLeft and landscape is requested, again each frame until the two
  // agree.
  const Orientation n = GetDeviceOrientation(NativeUtils::getWidth(), NativeUtils::getHeight());
  if (n == o) return;
  if (IsPortrait(n))
    NativeUtils::forceOrientationPortrait();
  else
    NativeUtils::forceOrientationLandscape();
}

void SafeArea::Start() {
  auto* rect = dynamic_cast<Engine::RectTransform*>(transform());
  if (!rect) return;
  // Anchors are fractions of the parent, which lies in the canvas area (the
  // whole screen unless the game is letterboxed).
  const auto* parent = dynamic_cast<const Engine::RectTransform*>(rect->parent());
  const Engine::Rect area = parent ? parent->ScreenRect() : Screen::canvasArea();
  const Engine::Rect safe = ScreenExtensions::GetSafeArea();
  // Guards the divisions below; the anchors then stay as they were.
  if (area.width <= 0 || area.height <= 0) return;
  // In a parent 1920 high starting at 0, a safe area from 60 to 1860 gives anchors 0.03125 and
  // 0.96875. Parts outside the parent are clamped to its edges, and the upper anchor cannot fall
  // below the lower.
  const glm::vec2 lo = glm::clamp((safe.min() - area.min()) / area.size(), 0.0f, 1.0f);
  const glm::vec2 hi = glm::clamp((safe.max() - area.min()) / area.size(), lo, glm::vec2(1.0f));
  rect->anchorMin = lo;
  rect->anchorMax = hi;
}

void CanvasFitter::Awake() {
  // On other screens the scaler keeps the match it was configured with.
  if (canvasScaler && ScreenExtensions::IsNarrowScreen()) canvasScaler->matchWidthOrHeight = 0;
}
