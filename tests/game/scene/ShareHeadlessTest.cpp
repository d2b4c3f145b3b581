// The share button headless, where no frame is shown and so no capture lands
// unless the test puts one in its place.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"
#include "framework/components/ScreenShot.h"
#include "game/scene/ShareResultButton.h"
#include "tests/game/scene/GameSceneFixture.h"

namespace {

using Project::Game::UI::ShareResultButton;

class ShareHeadlessTest : public GameSceneTesting::GameSceneFixture {
 protected:
  static std::string Notice() {
    if (!Engine::GameObject::Find("Notice")) return "";
    return Engine::GameObject::Find("NoticeText")->GetComponent<Engine::Text>()->text;
  }
};

TEST_F(ShareHeadlessTest, ACaptureThatNeverLandsIsGivenUpAndSaidSo) {
  Boot();
  Tap("PlayButton");
  Game()->GameOver(false);
  Frames(60);
  Tap("ShareButton");
  EXPECT_EQ(Notice(), "");
  ASSERT_TRUE(runtime->RunUntil([] { return !Notice().empty(); }, 60))
      << "the wait for the capture file is bounded";
  EXPECT_EQ(Notice(), ShareResultButton::CaptureFailedNotice);
  EXPECT_TRUE(Engine::GameObject::Find("ShareButton")->GetComponent<Engine::Image>()->enabled())
      << "the button shows again";
  const auto& errors = Engine::Log::Errors();
  EXPECT_TRUE(std::any_of(errors.begin(), errors.end(), [](const std::string& e) {
    return e.find("did not appear") != std::string::npos;
  }));
  ASSERT_TRUE(PressOkAndReload()) << "the result screen still works";
}

// A capture that lands but is no picture (undecodable, or the engine's
// placeholder) is said on screen, and nothing is offered for sharing; a real
// picture opens the share panel with it as the preview.
TEST_F(ShareHeadlessTest, OnlyACaptureThatIsAPictureIsOfferedForSharing) {
  Engine::Texture real(9, 16);
  struct Case {
    const char* what;
    std::string bytes;
    bool offered;
  };
  const Case cases[] = {{"not an image", "not a png", false},
                        {"the placeholder", Engine::Texture::Placeholder().EncodePng(), false},
                        {"a picture", real.EncodePng(), true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Boot();
    Tap("PlayButton");
    Game()->GameOver(true);
    Frames(60);
    Tap("ShareButton");  // the old capture is gone and the new one is awaited
    std::ofstream(ScreenShotManager::Instance()->ImagePath(), std::ios::binary) << c.bytes;
    Frames(3);
    const auto& w = Engine::Log::Warnings();
    const bool said =
        std::find(w.begin(), w.end(), ShareResultButton::CaptureFailedNotice) != w.end();
    EXPECT_EQ(said, !c.offered);
    auto* panel = Engine::GameObject::Find("SharePanel");
    ASSERT_EQ(panel != nullptr, c.offered);
    if (panel) {
      auto* preview = Engine::GameObject::Find("PickResult")->transform()->Find("Picture");
      const Engine::Sprite shown =
          preview->gameObject()->GetComponent<Engine::Image>()->runtimeSprite;
      ASSERT_TRUE(shown.texture);
      EXPECT_EQ(shown.texture->width(), 9);
      Tap("CloseButton");
      EXPECT_FALSE(Engine::GameObject::Find("SharePanel"));
    }
    TearDown();
    SetUp();
  }
}

}  // namespace
