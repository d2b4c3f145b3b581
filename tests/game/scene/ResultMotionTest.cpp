// What moves when an attempt ends in the real game scene: the boss shouts with its roar and a
// strong vibration from its clip's events, the result timeline plays the jingle, the title
// pops past full size and settles, and the OK button slides up to its home and takes a tap.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/platform/DesktopAndroidBridge.h"
#include "engine/platform/Services.h"
#include "framework/sound/SoundManager.h"
#include "game/enemy/BossUnit.h"
#include "game/scene/GameResult.h"
#include "game/stage/CourseFixture.h"

namespace {

class ResultMotionTest : public CourseTesting::CourseFixture {
 protected:
  void SetUp() override {
    CourseFixture::SetUp();
    auto b = std::make_unique<Engine::DesktopAndroidBridge>();
    bridge = b.get();
    bridge->apiLevel = 27;
    Engine::Services::Provide(std::move(b));
  }
  static bool IsPlaying(const std::string& name) {
    for (const auto& n : Playing())
      if (n == name) return true;
    return false;
  }
  Engine::DesktopAndroidBridge* bridge = nullptr;
};

TEST_F(ResultMotionTest, TheBossShoutsWithARoarAndAStrongVibrationAtTheGoal) {
  Boot();
  Tap("PlayButton");
  auto bosses = Engine::FindObjectsOfType<Project::Game::Enemy::BossUnit>();
  ASSERT_FALSE(bosses.empty());
  auto* animator = bosses[0]->gameObject()->GetComponent<Engine::Animator>();
  ASSERT_TRUE(runtime->RunUntil([] { return Playing().empty(); }, 60));
  const size_t before = bridge->vibrations().size();
  Game()->GameOver(true);
  Frames(1);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("shout"));
  EXPECT_TRUE(IsPlaying("ResultSuccess"));  // the timeline's jingle, in the opening frame
  EXPECT_FALSE(IsPlaying("Roar"));
  ASSERT_TRUE(runtime->RunUntil([] { return IsPlaying("Roar"); }, 12));  // the 0.1 s event
  bool strong = false;
  for (size_t i = before; i < bridge->vibrations().size(); ++i)
    strong = strong || bridge->vibrations()[i].msec == 50;
  EXPECT_TRUE(strong);
  ASSERT_TRUE(runtime->RunUntil(
      [&] { return animator->GetCurrentAnimatorStateInfo(0).IsName("idle"); }, 90));
  EXPECT_EQ(bosses[0]->State, Project::Game::Enemy::BossState::Idle);  // looks only
}

TEST_F(ResultMotionTest, AFailureLeavesTheBossIdle) {
  Boot();
  Tap("PlayButton");
  auto* animator = Engine::FindObjectsOfType<Project::Game::Enemy::BossUnit>()[0]
                       ->gameObject()
                       ->GetComponent<Engine::Animator>();
  Game()->GameOver(false);
  Frames(10);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("idle"));
  EXPECT_TRUE(IsPlaying("ResultFailure"));
}

TEST_F(ResultMotionTest, TheTitlePopsInAndTheOkButtonSlidesHome) {
  Boot();
  Tap("PlayButton");
  Game()->GameOver(true);
  Engine::GameObject* screen = Engine::GameObject::Find("ResultSuccess");
  ASSERT_TRUE(screen);
  Engine::Transform* title = screen->transform()->Find("Title");
  Engine::Transform* ok = screen->transform()->Find("OkButton");
  const glm::vec3 home{0, -610, 0};  // the button's place in the scene
  EXPECT_EQ(ok->localPosition(),
            home + glm::vec3(0, Project::Game::UI::GameResult::OkCutInOffsetY, 0));
  float largest = 0;
  for (int i = 0; i < 30; ++i) {
    Frames(1);
    largest = std::max(largest, title->localScale().x);
  }
  EXPECT_GT(largest, 1.05f);  // past full size
  EXPECT_FLOAT_EQ(title->localScale().x, 1);
  EXPECT_EQ(ok->localPosition(), home);
  EXPECT_TRUE(PressOkAndReload());
}

}  // namespace
