// The share button headless, where no frame is shown and so no capture lands.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/ui/Graphic.h"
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

}  // namespace
