// The share button headless, where no frame is shown and so no capture lands
// unless the test puts one in its place.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "engine/input/Input.h"
#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"
#include "framework/components/ScreenShot.h"
#include "framework/ui/BackButtonManager.h"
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
  // Presses the result screen's share button and lands `bytes` as the capture it waits for.
  void ShareWithCapture(const std::string& bytes) {
    Tap("shareButton");  // the old capture is gone and the new one is awaited
    std::ofstream(ScreenShotManager::Instance()->ImagePath(), std::ios::binary) << bytes;
    Frames(3);
  }
  void PressBack(int frames) {
    Engine::Input::InjectKeyPress(Engine::KeyCode::Escape);
    Frames(frames);
  }
};

TEST_F(ShareHeadlessTest, ACaptureThatNeverLandsIsGivenUpAndSaidSo) {
  Boot();
  Tap("PlayButton");
  Game()->GameOver(false);
  Frames(60);
  Tap("shareButton");
  EXPECT_EQ(Notice(), "");
  ASSERT_TRUE(runtime->RunUntil([] { return !Notice().empty(); }, 60))
      << "the wait for the capture file is bounded";
  EXPECT_EQ(Notice(), ShareResultButton::CaptureFailedNotice);
  EXPECT_TRUE(Engine::GameObject::Find("shareButton")->GetComponent<Engine::Image>()->enabled())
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
    ShareWithCapture(c.bytes);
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

// The back key, off on the result screen, closes the share panel while it is shown, and only
// then: the panel's own close button leaves the key off again, as does the key itself.
TEST_F(ShareHeadlessTest, TheBackKeyClosesTheSharePanelAndOtherwiseStaysOffOnTheResult) {
  const std::string picture = Engine::Texture(9, 16).EncodePng();
  Boot();
  const int scenes = Engine::SceneManager::sceneCount();
  Tap("PlayButton");
  Game()->GameOver(true);
  Frames(60);
  PressBack(5);
  EXPECT_EQ(Engine::SceneManager::sceneCount(), scenes) << "no exit dialog on the result";
  for (const bool byKey : {true, false}) {
    SCOPED_TRACE(byKey ? "closed by the back key" : "closed by its button");
    ShareWithCapture(picture);
    ASSERT_TRUE(Engine::GameObject::Find("SharePanel"));
    if (byKey)
      PressBack(2);
    else
      Tap("CloseButton");
    EXPECT_FALSE(Engine::GameObject::Find("SharePanel"));
    EXPECT_TRUE(Engine::GameObject::Find("OkButton")) << "the result screen stays";
    PressBack(5);
    EXPECT_EQ(Engine::SceneManager::sceneCount(), scenes) << "the key is off again";
    EXPECT_EQ(BackButtonManager::Instance()->ActionCount(), 0) << "no close action left behind";
  }
  ASSERT_TRUE(PressOkAndReload());
  ASSERT_TRUE(runtime->RunUntil([] { return BackButtonManager::Instance()->IsEnable(); }, 60));
  PressBack(0);
  ASSERT_TRUE(runtime->RunUntil(
      [] { return Engine::SceneManager::GetSceneByName("ApplicationExitConfirmDialog"); }, 60))
      << "the next stage's waiting screen opens the exit dialog as before";
  EXPECT_TRUE(Engine::Log::Errors().empty());
}

}  // namespace
