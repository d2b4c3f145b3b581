// Screen-shape queries, the rotation switch, the orientation checker and the safe area.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/platform/DesktopAndroidBridge.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Services.h"
#include "engine/ui/RectTransform.h"
#include "framework/components/DeviceOrientationChecker.h"
#include "framework/components/ScreenExtensions.h"
#include "support/EngineFixture.h"

namespace {

using Engine::DeviceOrientation;
using Engine::Rect;
using Engine::Screen;

// Sets up simulated screens and checks what the screen helpers derive from them: shape, safe area
// insets, rotation settings and a centred portrait box. Screen size, safe area and device
// orientation are shared engine state, so each test sets the values it depends on before it asks.
// The last test carries the box and the insets through a canvas to the final rectangle of a
// laid-out object.
class ScreenExtensionsTest : public TestSupport::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // Casting to a reference throws if the service is some other bridge, so a wrong set-up fails
    // here and not later in a test.
    auto& bridge = dynamic_cast<Engine::DesktopAndroidBridge&>(Engine::Services::Android());
    bridge.screenFollowsWindow = true;
  }
};

TEST_F(ScreenExtensionsTest, NarrowScreensAreTallerThanSixteenByNine) {
  struct Case {
    int w, h;
    bool narrow;
  };
  // The limit is 16 / 9, about 1.78, long side over short: 1920 / 1080 just meets it and is not
  // narrow, while 2160 / 1080 = 2 is, whichever way up.
  for (const Case c : {Case{1080, 1920, false}, Case{1080, 2160, true}, Case{2160, 1080, true},
                       Case{540, 960, false}}) {
    Screen::SetSize(c.w, c.h);
    EXPECT_EQ(ScreenExtensions::IsNarrowScreen(), c.narrow) << c.w << "x" << c.h;
  }
}

TEST_F(ScreenExtensionsTest, SafeAreaInsetsInLayoutUnits) {
  Screen::SetSize(1080, 2340);
  Screen::SetSafeArea({0, 0, 1080, 2250});
  // The safe area leaves 2340 - 2250 = 90 pixels at the top, which are 45 layout units on this
  // screen, two pixels to a unit.
  EXPECT_EQ(ScreenExtensions::GetSafeAreaTop(), 45);
  EXPECT_EQ(ScreenExtensions::GetSafeAreaBottom(), 0);
  EXPECT_TRUE(ScreenExtensions::HasSafeArea());
  // An empty rectangle counts as no safe area, not as one that insets everything.
  Screen::SetSafeArea({});
  EXPECT_FALSE(ScreenExtensions::HasSafeArea());
}

TEST_F(ScreenExtensionsTest, SimpleOrientationFallsBackToTheScreenShape) {
  using S = SimpleDeviceOrientation;
  EXPECT_EQ(ScreenExtensions::DeviceOrientationToSimpleDeviceOrientation(
                DeviceOrientation::PortraitUpsideDown),
            S::Portrait);
  EXPECT_EQ(ScreenExtensions::DeviceOrientationToSimpleDeviceOrientation(
                DeviceOrientation::LandscapeRight),
            S::Landscape);
  Screen::SetSize(960, 540);
  // Lying face up says nothing about how the device is turned, so the 960 by 540 screen decides.
  EXPECT_EQ(ScreenExtensions::DeviceOrientationToSimpleDeviceOrientation(DeviceOrientation::FaceUp),
            S::Landscape);
}

TEST_F(ScreenExtensionsTest, PortraitOnlyTurnsALandscapeScreenThenFreesItAFrameLater) {
  auto* host = Engine::GameObject::Create("Host")->AddComponent<SafeArea>();
  Screen::SetDeviceOrientation(DeviceOrientation::LandscapeRight);
  ScreenExtensions::ChangeScreenRotateState(host, ScreenRotateState::PortraitOnly);
  // The turn is forced at once, and the allowed rotations are narrowed in the same call. Once the
  // forced orientation is released, that narrower set is what keeps the screen upright.
  EXPECT_EQ(Screen::orientation(), Engine::ScreenOrientation::Portrait);
  EXPECT_EQ(Screen::autoRotate(), (Engine::AutoRotate{true, true, false, false}));
  Frames(2);
  EXPECT_EQ(Screen::orientation(), Engine::ScreenOrientation::AutoRotation);
  ScreenExtensions::ChangeScreenRotateState(host, ScreenRotateState::Free);
  EXPECT_EQ(Screen::autoRotate(), (Engine::AutoRotate{}));
}

TEST_F(ScreenExtensionsTest, PortraitBoxIsCentredNineBySixteenOnWideScreens) {
  Screen::SetSize(1920, 1080);
  // The width is 1080 * 9 / 16 = 607.5, rounded to 608, and the left edge is (1920 - 608) / 2 =
  // 656.
  EXPECT_EQ(ScreenExtensions::PortraitBox(), (Rect{656, 0, 608, 1080}));
  Screen::SetSize(540, 960);  // exactly 9:16
  // Exactly 9:16 is not wider than portrait, so the box is the whole screen.
  EXPECT_FALSE(ScreenExtensions::IsWiderThanPortrait());
  EXPECT_EQ(ScreenExtensions::PortraitBox(), (Rect{0, 0, 540, 960}));
}

TEST_F(ScreenExtensionsTest, SafeAreaAnchorsARectInsideTheLetterboxedCanvas) {
  Screen::SetSize(1920, 1080);
  Screen::SetCanvasArea(ScreenExtensions::PortraitBox());  // x 656, width 608
  Screen::SetSafeAreaInsets({100, 50, 0, 700});            // the right inset reaches into the box
  auto* canvas = Engine::GameObject::Create("Canvas");
  Engine::RectTransform::Ensure(canvas);
  canvas->AddComponent<Engine::Canvas>();
  auto* inner = Engine::GameObject::Create("Safe");
  auto* rect = Engine::RectTransform::Ensure(inner);
  inner->transform()->SetParent(canvas->transform(), false);
  // With no size of its own the rectangle is exactly what its anchors span, so the anchors can be
  // checked through it.
  rect->sizeDelta = {0, 0};
  inner->AddComponent<SafeArea>();
  Frames(1);
  // The left inset of 0 lies outside the box, so the box edge at 656 stands. The right one gives
  // 1920 - 700 = 1220, inside the box edge at 656 + 608 = 1264. Vertically 50 and 1080 - 100 = 980
  // remain.
  const Rect r = rect->ScreenRect();
  EXPECT_NEAR(r.x, 656, 0.5f);
  EXPECT_NEAR(r.xMax(), 1220, 0.5f);
  EXPECT_NEAR(r.y, 50, 0.5f);
  EXPECT_NEAR(r.yMax(), 980, 0.5f);
}

}  // namespace
