// The boss at the end of stage 1 when the vehicle reaches the goal: the goal move frames it whole
// on the screen, it shouts with its roar, the screen flashes white and fades, and the success
// screen's star, title and buttons stay clear of it.
#include <gtest/gtest.h>

#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/enemy/BossUnit.h"
#include "game/scene/CameraController.h"
#include "game/stage/CourseFixture.h"
#include "game/stage/EventPoint.h"
#include "game/stage/StageManager.h"

namespace {

using Project::Game::Enemy::BossUnit;

class BossMomentTest : public CourseTesting::CourseFixture {
 protected:
  // The boss's body (its collider's box) on the screen.
  Engine::Rect BossRect(const BossUnit& boss) {
    Engine::Camera* camera = Game()->CameraController()->MainCamera();
    const auto* box = boss.gameObject()->GetComponent<Engine::BoxCollider>();
    glm::vec2 lo(1e9f), hi(-1e9f);
    for (int i = 0; i < 8; ++i) {
      const glm::vec3 corner(i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f);
      const glm::vec3 world =
          boss.transform()->TransformPoint(box->center() + corner * box->size());
      const glm::vec2 s(camera->WorldToScreenPoint(world));
      lo = glm::min(lo, s);
      hi = glm::max(hi, s);
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
  }
  // A part of the open success screen on the screen.
  static Engine::Rect ScreenRectOf(const std::string& part) {
    Engine::GameObject* screen = Engine::GameObject::Find("ResultSuccess");
    Engine::Transform* t = screen ? screen->transform()->Find(part) : nullptr;
    EXPECT_TRUE(t) << part;
    return t ? dynamic_cast<Engine::RectTransform*>(t)->ScreenRect() : Engine::Rect{};
  }
  static bool Overlap(const Engine::Rect& a, const Engine::Rect& b) {
    return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
  }
};

TEST_F(BossMomentTest, TheGoalFramesTheShoutingBossClearOfTheResult) {
  Boot();
  Tap("PlayButton");
  auto bosses = Engine::FindObjectsOfType<BossUnit>();
  ASSERT_EQ(bosses.size(), 1u);
  const BossUnit& boss = *bosses[0];
  // Straight to just before the goal, clear of every group.
  glm::vec3 p = PlayerPosition();
  p.z = Game()->Stage->GoalPoint->transform()->position().z - 1;
  Player()->transform()->SetPosition(p);
  ASSERT_TRUE(
      runtime->RunUntil([&] { return Game()->State == Project::Game::GameState::Result; }, 60));
  auto* animator = boss.gameObject()->GetComponent<Engine::Animator>();
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("shout"));
  Engine::GameObject* flash = Engine::GameObject::Find("ScreenFlash");
  ASSERT_TRUE(flash);
  float brightest = 0;
  for (int frame = 0; frame < 30; ++frame) {
    Frames(1);
    brightest = std::max(brightest, flash->GetComponent<Engine::Image>()->color.a);
  }
  EXPECT_GT(brightest, 0.2f) << "the screen does not answer the roar";
  Frames(60);  // the coast and the camera have settled, the flash is gone
  EXPECT_LT(flash->GetComponent<Engine::Image>()->color.a, 0.01f);
  const Engine::Rect body = BossRect(boss);
  EXPECT_GE(body.x, 0);
  EXPECT_LE(body.xMax(), 540);
  EXPECT_LE(body.yMax(), 960) << "the boss's head is off the screen";
  for (const char* part : {"Emblem", "Title", "OkButton", "shareButton", "LevelCount"})
    EXPECT_FALSE(Overlap(body, ScreenRectOf(part))) << part << " covers the boss";
}

}  // namespace
