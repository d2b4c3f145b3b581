// The game scene's screen shape, headless: turning the screen refits the
// cameras and the UI into the portrait box, a narrow screen letterboxes the
// cameras, and each turn raises the orientation change;
// tall screens scale the canvases by width; the game keeps to portrait; the
// debug overlay names the screen's shape.
#include <gtest/gtest.h>

#include "engine/core/Find.h"
#include "engine/platform/DesktopAndroidBridge.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/DebugOverlay.h"
#include "engine/ui/Canvas.h"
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
  static Rect ScreenRectOf(const std::string& name) {
    auto* go = Engine::GameObject::Find(name);
    EXPECT_TRUE(go) << name;
    return go ? dynamic_cast<Engine::RectTransform*>(go->transform())->ScreenRect() : Rect{};
  }
  static float MatchOf(const std::string& canvas) {
    return Engine::GameObject::Find(canvas)
        ->GetComponent<Engine::CanvasScaler>()
        ->matchWidthOrHeight;
  }
  // The overlay's line on the screen's shape.
  static std::string Readout() {
    const std::string text = Engine::DebugOverlay::Text();
    const size_t at = text.find("\nScreen ");
    return at == std::string::npos ? "" : text.substr(at + 1, text.find('\n', at + 1) - at - 1);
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
  Screen::SetSize(1080, 2160);  // a tall phone: the UI on the whole screen, the 3D view in bands
  Frames(1);
  EXPECT_EQ(checker->DeviceOrientation(), DeviceOrientation::Portrait);
  EXPECT_EQ(Screen::canvasArea(), (Rect{0, 0, 1080, 2160}));
  EXPECT_EQ(Engine::Camera::main()->rect, (Rect{0, 0.041871905f, 1, 0.9039409f}));
  EXPECT_EQ(any.size(), 2u);

  Screen::SetSize(2160, 1080);  // the same phone turned
  Frames(1);
  EXPECT_EQ(checker->DeviceOrientation(), DeviceOrientation::LandscapeLeft);
  EXPECT_EQ(Engine::Camera::main()->rect, (Rect{0.078817725f, 0, 0.84236455f, 1}));
  Screen::SetSize(1080, 1920);  // 16:9 is not narrow: the whole screen
  Frames(1);
  EXPECT_EQ(Engine::Camera::main()->rect, (Rect{0, 0, 1, 1}));
  EXPECT_EQ(any.size(), 4u);
}

// The canvases are laid out for a 16:9 height; a taller screen would cut their
// sides, so there they scale by width: everything stays on the screen.
TEST_F(ScreenShapeGameTest, TallScreensScaleTheCanvasesByWidth) {
  struct Case {
    int width, height;
    float match;
  };
  for (const Case c : {Case{540, 960, 1}, Case{540, 1200, 0}, Case{1080, 2400, 0}}) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    Screen::SetSize(c.width, c.height);
    Boot();
    EXPECT_EQ(MatchOf("Canvas"), c.match);
    EXPECT_EQ(MatchOf("NoticeCanvas"), c.match);
    // Scaled by width: the 1080-unit-wide layout spans the screen's width, no more.
    const float scale = static_cast<float>(c.width) / 1080;
    EXPECT_NEAR(ScreenRectOf("PlayButton").width, 560 * scale, 0.5f);
    const Rect safe = ScreenRectOf("SafeArea");
    EXPECT_NEAR(safe.width, static_cast<float>(c.width), 0.5f);
    // The dialogs' canvases too.
    Tap("SetupButton");
    ASSERT_TRUE(runtime->RunUntil([] { return Engine::GameObject::Find("DialogCanvas"); }, 120));
    EXPECT_EQ(MatchOf("DialogCanvas"), c.match);
    TearDown();
    SetUp();
  }
}

// A portrait game: on a landscape screen the game scene turns it to portrait,
// then leaves it free to turn between the two portraits only.
TEST_F(ScreenShapeGameTest, TheGameSceneKeepsTheScreenToPortrait) {
  Screen::SetSize(960, 540);
  InitializeEngineSettings::Initialize();
  ASSERT_TRUE(Engine::SceneManager::LoadScene("Main", Engine::LoadSceneMode::Single));
  EXPECT_EQ(Screen::orientation(), Engine::ScreenOrientation::Portrait);
  Frames(2);
  EXPECT_EQ(Screen::orientation(), Engine::ScreenOrientation::AutoRotation);
  EXPECT_EQ(Screen::autoRotate(), (Engine::AutoRotate{true, true, false, false}));
  ASSERT_TRUE(WaitForPlayButton());
  EXPECT_NE(Readout().find("turns portrait only"), std::string::npos) << Readout();
}

TEST_F(ScreenShapeGameTest, TheDebugOverlayNamesTheScreensShape) {
  struct Case {
    int width, height;
    Engine::ScreenInsets insets;
    const char* expected;
  };
  const Case cases[] = {
      {540, 960, {}, "Screen 540x960 portrait, safe top 0 bottom 0, turns portrait only"},
      // 132 / 2202 and 102 / 2202 of 1136 units
      {1125,
       2436,
       {132, 102, 0, 0},
       "Screen 1125x2436 portrait, narrow, notched phone size, safe top 68 bottom 52, turns "
       "portrait only"},
      {2688,
       1242,
       {},
       "Screen 2688x1242 landscape, narrow, notched phone size, safe top 0 "
       "bottom 0, turns portrait only"},
      {1080,
       2340,
       {90, 0, 0, 0},
       "Screen 1080x2340 portrait, narrow, safe top 45 bottom 0, turns portrait only"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    Screen::SetSize(c.width, c.height);
    Screen::SetSafeAreaInsets(c.insets);
    Boot();
    EXPECT_EQ(Readout(), c.expected);
    TearDown();
    SetUp();
  }
}

}  // namespace
