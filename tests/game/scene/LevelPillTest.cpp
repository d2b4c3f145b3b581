// The Level pill over the vehicle at the widest text the Level's format makes: on every screen
// it stays inside the safe area and clear of the edge bar, with the vehicle at either side.
#include <gtest/gtest.h>

#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "game/scene/CameraController.h"
#include "game/stage/CourseFixture.h"

namespace {

class LevelPillTest : public CourseTesting::CourseFixture {
 protected:
  // The pill's frame on the screen.
  Engine::Rect PillRect() {
    Engine::Camera* camera = Game()->CameraController()->MainCamera();
    Engine::SpriteRenderer* frame = Player()->LevelTextFrame();
    glm::vec2 lo(1e9f), hi(-1e9f);
    for (const glm::vec2 corner : {glm::vec2(-0.5f, -0.5f), glm::vec2(0.5f, 0.5f),
                                   glm::vec2(-0.5f, 0.5f), glm::vec2(0.5f, -0.5f)}) {
      const glm::vec3 world =
          frame->transform()->TransformPoint(glm::vec3(corner * frame->DrawnSize(), 0));
      const glm::vec2 s(camera->WorldToScreenPoint(world));
      lo = glm::min(lo, s);
      hi = glm::max(hi, s);
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
  }
};

TEST_F(LevelPillTest, TheWidestLevelStaysInsideTheSafeAreaAndClearOfTheEdgeBar) {
  const Engine::ScreenInsets screens[] = {{}, {90, 60, 48, 48}};
  for (const Engine::ScreenInsets& insets : screens) {
    SCOPED_TRACE(insets.left);
    Engine::Screen::SetSafeAreaInsets(insets);
    Boot();
    Tap("PlayButton");
    Player()->SetLevel(987654321);
    ASSERT_EQ(Player()->LevelText()->text(), "987.6M$");
    Engine::GameObject* bar = nullptr;  // hidden until the guns fire at a group
    for (Engine::RectTransform* r : Engine::FindObjectsOfType<Engine::RectTransform>(true))
      if (r->gameObject()->name == "EnemyGauge") bar = r->gameObject();
    ASSERT_TRUE(bar);
    const float limit = Player()->Parameter()->MoveLimit();
    for (const float x : {-limit, limit}) {
      SCOPED_TRACE(x);
      glm::vec3 p = PlayerPosition();
      p.x = x;
      Player()->transform()->SetPosition(p);
      bar->SetActive(true);
      Frames(2);
      const Engine::Rect pill = PillRect();
      const Engine::Rect safe = Engine::Screen::safeArea();
      EXPECT_GE(pill.x, safe.x);
      EXPECT_LE(pill.xMax(), safe.xMax());
      const Engine::Rect edge =
          dynamic_cast<Engine::RectTransform*>(bar->transform())->ScreenRect();
      if (bar->activeInHierarchy() && edge.y < pill.yMax() && edge.yMax() > pill.y) {
        EXPECT_LE(pill.xMax(), edge.x);
      }
    }
    TearDown();
    SetUp();
  }
}

}  // namespace
