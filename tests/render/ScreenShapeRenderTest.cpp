// The game's screen shape on real pixels: a wide window shows the portrait game
// letterboxed in its middle, a tall one the 3D view between dark bands, notch
// insets move the UI inside the safe area,
// and the result screen's share panel keeps the picked picture and says where.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/platform/DesktopAndroidBridge.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Texture.h"
#include "engine/runtime/OpenWindow.h"
#include "engine/ui/Graphic.h"
#include "game/player/PlayerManager.h"
#include "game/scene/SharePanel.h"
#include "game/scene/ShareResultButton.h"
#include "render/RenderFixture.h"
#include "tests/game/scene/GameSceneFixture.h"

namespace {

using Engine::Rect;

class ScreenShapeRenderTest : public GameSceneTesting::GameSceneFixture {
 protected:
  void OpenWindow(int width, int height) {
    Engine::Window::Options o;
    o.hidden = true;
    o.vsync = false;
    o.resizable = false;
    o.width = width;
    o.height = height;
    std::string error;
    window = Engine::OpenWindow(*runtime, o, error);
    ASSERT_TRUE(window) << error;
    dynamic_cast<Engine::DesktopAndroidBridge&>(Engine::Services::Android()).screenFollowsWindow =
        true;
  }
  void TearDown() override {
    window.reset();
    GameSceneFixture::TearDown();
  }
  const Engine::PixelImage& Shot() {
    Engine::Graphics::CaptureNextFrame();
    Frames(1);
    return Engine::Graphics::CapturedFrame();
  }
  static Rect ScreenRectOf(const std::string& name) {
    auto* go = Engine::GameObject::Find(name);
    EXPECT_TRUE(go) << name;
    return go ? dynamic_cast<Engine::RectTransform*>(go->transform())->ScreenRect() : Rect{};
  }
  static bool Inside(const Rect& inner, const Rect& outer) {
    return inner.x >= outer.x - 0.5f && inner.xMax() <= outer.xMax() + 0.5f &&
           inner.y >= outer.y - 0.5f && inner.yMax() <= outer.yMax() + 0.5f;
  }
  // Lit pixels in the columns [x0, x1) of `img`.
  static int LitColumns(const Engine::PixelImage& img, int x0, int x1) {
    int n = 0;
    for (int y = 0; y < img.height; ++y)
      for (int x = x0; x < x1; ++x) n += TestSupport::IsLit(img.At(x, y)) ? 1 : 0;
    return n;
  }
  // The game's own reload between attempts.
  bool Reload() {
    GameSceneManager* before = Game();
    GameSceneManager::LoadScene();
    return runtime->RunUntil(
        [&] {
          return GameSceneManager::ExistsInstance() && GameSceneManager::Instance() != before &&
                 Engine::GameObject::Find("PlayButton") != nullptr;
        },
        240);
  }
  static std::string Notice() {
    if (!Engine::GameObject::Find("Notice")) return "";
    return Engine::GameObject::Find("NoticeText")->GetComponent<Engine::Text>()->text;
  }
  std::unique_ptr<Engine::Window> window;
};

TEST_F(ScreenShapeRenderTest, AWideWindowShowsThePortraitGameBetweenDarkBars) {
  OpenWindow(960, 540);
  Boot();
  Frames(40);  // past the fade-in
  const Engine::PixelImage& img = Shot();
  ASSERT_EQ(img.width, 960);
  // The 9:16 box of a 540-high screen is 304 wide, from x 328.
  const Rect box{328, 0, 304, 540};
  EXPECT_EQ(LitColumns(img, 0, 326), 0) << "left bar";
  EXPECT_EQ(LitColumns(img, 634, 960), 0) << "right bar";
  EXPECT_GT(LitColumns(img, 330, 630), 304 * 540 / 2) << "the game fills its box";
  for (const char* name : {"PlayButton", "SetupButton", "StageLabel"})
    EXPECT_TRUE(Inside(ScreenRectOf(name), box)) << name;
  const Rect view = Engine::Camera::main()->pixelRect();
  EXPECT_NEAR(view.x, 328, 1);
  EXPECT_NEAR(view.width, 304, 1);
  // The PLAY button's own colour shows inside its rect, where it lies.
  const Rect play = ScreenRectOf("PlayButton");
  const glm::u8vec4 c =
      img.At(static_cast<int>(play.center().x), static_cast<int>(play.center().y));
  EXPECT_TRUE(TestSupport::IsLit(c));
}

// A tall phone's window: the 3D view leaves dark bands above (5.4 %) and below (4.2 %) while
// the UI keeps the whole screen.
TEST_F(ScreenShapeRenderTest, ATallWindowLetterboxesThe3DViewIntoItsBand) {
  OpenWindow(1080, 2160);
  Boot();
  Frames(40);  // past the fade-in
  const Engine::PixelImage& img = Shot();
  ASSERT_EQ(img.height, 2160);
  const Rect view = Engine::Camera::main()->pixelRect();
  EXPECT_NEAR(view.y, 2160 * 0.041871905f, 1);
  EXPECT_NEAR(view.height, 2160 * 0.9039409f, 1);
  // Rows count from the bottom: a band of 90 there, the view, a band of 117 at the top; both
  // side edges, where no UI lies.
  int lit[3] = {};
  for (int x : {4, 1075}) {
    for (int y = 4; y < 86; ++y) lit[0] += TestSupport::IsLit(img.At(x, y)) ? 1 : 0;
    lit[1] += TestSupport::IsLit(img.At(x, 1080)) ? 1 : 0;
    for (int y = 2160 - 112; y < 2156; ++y) lit[2] += TestSupport::IsLit(img.At(x, y)) ? 1 : 0;
  }
  EXPECT_EQ(lit[0], 0) << "below the view";
  EXPECT_EQ(lit[1], 2) << "the view";
  EXPECT_EQ(lit[2], 0) << "above the view";
  EXPECT_NEAR(ScreenRectOf("SafeArea").height, 2160, 0.5f) << "the UI keeps the whole screen";
}

TEST_F(ScreenShapeRenderTest, NotchInsetsMoveTheUiInsideTheSafeArea) {
  OpenWindow(540, 960);
  Boot();
  Frames(40);
  const Rect topBefore = ScreenRectOf("StageLabel");
  const Rect playBefore = ScreenRectOf("PlayButton");
  Engine::Screen::SetSafeAreaInsets({120, 80, 0, 0});
  ASSERT_TRUE(Reload());
  Frames(40);
  const Rect safe{0, 80, 540, 760};
  const Rect top = ScreenRectOf("StageLabel");
  EXPECT_TRUE(Inside(top, safe));
  EXPECT_TRUE(Inside(ScreenRectOf("SetupButton"), safe));
  EXPECT_TRUE(Inside(ScreenRectOf("PlayButton"), safe));
  EXPECT_LT(top.yMax(), topBefore.yMax()) << "the top label came down";
  EXPECT_GE(ScreenRectOf("PlayButton").y, playBefore.y);
  // On the pixels: the label's white text is drawn below the inset, none in the band above it.
  const Engine::PixelImage& img = Shot();
  auto white = [&](int y0, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = static_cast<int>(top.x); x < static_cast<int>(top.xMax()); ++x) {
        const glm::u8vec4 p = img.At(x, y);
        n += p.r > 230 && p.g > 230 && p.b > 230 ? 1 : 0;
      }
    return n;
  };
  EXPECT_GT(white(static_cast<int>(top.y), static_cast<int>(top.yMax())), 20);
  EXPECT_EQ(white(static_cast<int>(topBefore.yMax()) + 1, 960), 0);
}

// What the desktop keeps for each choice of the share panel: the picked picture
// in the pictures folder (a post to X with its text beside it), said on screen.
TEST_F(ScreenShapeRenderTest, ShareKeepsThePickedPictureInThePicturesFolderAndSaysWhere) {
  using Project::Game::UI::SharePanel;
  OpenWindow(960, 540);  // a wide window: the stage picture keeps its portrait size
  Boot();
  Tap("PlayButton");
  Game()->GameOver(true);
  Frames(60);  // the result screen has slid in
  struct Case {
    const char* pick;    // the picture's pick button
    const char* button;  // where it goes
    const char* notice;
    int width, height;
    bool textBeside;
  };
  const Case cases[] = {
      {"PickResult", "SaveButton", SharePanel::SavedNotice, 960, 540, false},
      {"PickResult", "TwitterButton", SharePanel::TwitterNotice, 960, 540, true},
      {"PickStage", "FacebookButton", SharePanel::FacebookNotice, 540, 960, false},
      {"PickStage", "SaveButton", SharePanel::SavedNotice, 540, 960, false},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.pick) + " " + c.button);
    const std::filesystem::path pictures = dataDir / ("Pictures" + std::to_string(n++));
    setenv("XDG_PICTURES_DIR", pictures.c_str(), 1);
    Engine::Log::ClearCaptured();
    Tap("shareButton");
    ASSERT_TRUE(runtime->RunUntil([] { return Engine::GameObject::Find("SharePanel"); }, 60));
    if (n == 1) {  // the press on SHARE left no ripple to be captured (later ones follow picks)
      EXPECT_TRUE(Engine::GameObject::Find("TouchEffectManager")->transform()->children().empty());
    }
    // The preview is the capture, the whole window's picture.
    auto* preview = Engine::GameObject::Find("PickResult")->transform()->Find("Picture");
    ASSERT_TRUE(preview);
    const Engine::Sprite shown =
        preview->gameObject()->GetComponent<Engine::Image>()->runtimeSprite;
    ASSERT_TRUE(shown.texture);
    EXPECT_EQ(shown.texture->width(), 960);
    Tap(c.pick);
    Tap(c.button);
    unsetenv("XDG_PICTURES_DIR");
    EXPECT_FALSE(Engine::GameObject::Find("SharePanel")) << "the panel closes";
    std::vector<std::filesystem::path> kept;
    for (const auto& e : std::filesystem::directory_iterator(pictures)) kept.push_back(e.path());
    std::sort(kept.begin(), kept.end());
    ASSERT_EQ(kept.size(), c.textBeside ? 2u : 1u);
    const std::filesystem::path png = kept[0];
    EXPECT_EQ(png.extension(), ".png");
    if (c.textBeside) {
      EXPECT_EQ(kept[1], std::filesystem::path(png).replace_extension(".txt"));
      std::ifstream text(kept[1]);
      std::string line;
      std::getline(text, line);
      EXPECT_EQ(line, SharePanel::ShareMessage);
    }
    std::string said = std::string(c.notice) + png.string();
    std::replace(said.begin(), said.end(), '\n', ' ');
    const auto& notices = Engine::Log::Warnings();
    EXPECT_NE(std::find(notices.begin(), notices.end(), said), notices.end()) << said;
    std::ifstream in(png, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    std::string error;
    auto picture = Engine::Texture::Decode(bytes.str(), error);
    ASSERT_TRUE(picture) << error;
    EXPECT_EQ(picture->width(), c.width);
    EXPECT_EQ(picture->height(), c.height);
    // The result screen's capture has black bars at its sides; the stage alone has none.
    const bool bars = !TestSupport::IsLit(
        Engine::PixelImage{picture->width(), picture->height(), picture->pixels()}.At(
            2, picture->height() / 2));
    EXPECT_EQ(bars, c.width == 960);
  }
  // The share button is back on screen after its own picture.
  auto* button = Engine::GameObject::Find("shareButton")->GetComponent<Engine::Image>();
  EXPECT_TRUE(button->enabled());
}

}  // namespace
