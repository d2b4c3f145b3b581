// The game scene's orientation checker, headless: turning the screen refits the
// cameras and the UI into the portrait box and raises the orientation change.
#include <gtest/gtest.h>

#include "engine/core/Find.h"
#include "engine/platform/DesktopAndroidBridge.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "framework/components/DeviceOrientationChecker.h"
#include "tests/game/scene/GameSceneFixture.h"

namespace {

using Engine::DeviceOrientation;
using Engine::Rect;
using Engine::Screen;

class ScreenShapeGameTest : public GameSceneTesting::GameSceneFixture {
 protected:
  void SetUp() override {
    GameSceneFixture::SetUp();
    bridge = &dynamic_cast<Engine::DesktopAndroidBridge&>(Engine::Services::Android());
    bridge->screenFollowsWindow = true;
  }
  Engine::DesktopAndroidBridge* bridge = nullptr;
};

TEST_F(ScreenShapeGameTest, TurningTheScreenLetterboxesTheGameAndBack) {
  Boot();
  auto* checker = Engine::FindObjectOfType<DeviceOrientationChecker>();
  ASSERT_TRUE(checker);
  std::vector<DeviceOrientation> landscape, any;
  checker->OnChangeToDeviceOrientationLandscape().Add(
      [&](DeviceOrientation o) { landscape.push_back(o); });
  checker->OnChangeDeviceOrientation().Add([&](DeviceOrientation o) { any.push_back(o); });
  EXPECT_EQ(checker->DeviceOrientation(), DeviceOrientation::Portrait);
  EXPECT_EQ(Engine::Camera::main()->rect, (Rect{0, 0, 1, 1}));

  Screen::SetSize(1920, 1080);
  Frames(1);
  EXPECT_EQ(landscape, std::vector{DeviceOrientation::LandscapeLeft});
  EXPECT_EQ(Screen::canvasArea(), (Rect{656, 0, 608, 1080}));
  const Rect view = Engine::Camera::main()->rect;  // fractions of the screen
  EXPECT_NEAR(view.x * 1920, 656, 0.5f);
  EXPECT_NEAR(view.width * 1920, 608, 0.5f);
  EXPECT_FLOAT_EQ(view.height, 1);
  EXPECT_TRUE(bridge->landscape == false) << "the window is the device: nothing is forced";

  // Lying face up on the same screen keeps the orientation decided last.
  Screen::SetDeviceOrientation(DeviceOrientation::FaceUp);
  Frames(3);
  EXPECT_EQ(checker->DeviceOrientation(), DeviceOrientation::LandscapeLeft);
  EXPECT_EQ(any.size(), 1u);

  Screen::SetDeviceOrientation(DeviceOrientation::Unknown);
  Screen::SetSize(1080, 2160);  // a tall phone: the whole screen again
  Frames(1);
  EXPECT_EQ(checker->DeviceOrientation(), DeviceOrientation::Portrait);
  EXPECT_EQ(Screen::canvasArea(), (Rect{0, 0, 1080, 2160}));
  EXPECT_EQ(Engine::Camera::main()->rect, (Rect{0, 0, 1, 1}));
  EXPECT_EQ(any.size(), 2u);
}

}  // namespace
