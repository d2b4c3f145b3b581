// The lens fitting of the game scene's cameras and the reuse of pooled effects, on "Main".
#include <cmath>

#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/TextMesh.h"
#include "game/scene/EffectAddLevel.h"
#include "tests/game/scene/GameSceneFixture.h"

using GameSceneTesting::GameSceneFixture;
using Project::Game::Effect::EffectAddLevel;
using Project::Game::Effect::GameEffect;

// Boots the game scene and checks how its cameras fit the screen and follow their target, and how
// effect popups are pooled. The lens is fitted during start-up, so the screen size has to be set
// before Boot. The pool test depends on timing: two popups are started a few frames apart, left to
// end, and the next request must get the older one.
class CameraAndEffectTest : public GameSceneFixture {};

TEST_F(CameraAndEffectTest, LensFitsTheScreenShape) {
  // Taller screens than 1920 / 1080 enlarge the view in proportion. For 2340 / 1080 the factor is
  // 1.21875, so 9.6 becomes 11.7, and the tangent of half of 60 degrees grows by the same factor,
  // giving 70.26. The wider 1200 x 1920 keeps the base values.
  const struct {
    int width, height;
    float fieldOfView, orthographicSize;
  } cases[] = {{1080, 2340, 70.26f, 11.7f},
               {1440, 3200, 71.64f, 12.0f},
               {1080, 1920, 60.0f, 9.6f},
               {1200, 1920, 60.0f, 9.6f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
    // Restarts the engine for each case; the test framework's own SetUp and TearDown pair up with
    // the first and last of these calls.
    TearDown();
    SetUp();
    Engine::Screen::SetSize(c.width, c.height);
    Boot();
    EXPECT_NEAR(Engine::Camera::main()->fieldOfView, c.fieldOfView, 0.01f);
    auto* ui = Engine::GameObject::Find("UI Camera")->GetComponent<Engine::Camera>();
    EXPECT_NEAR(ui->orthographicSize, c.orthographicSize, 1e-4f);
  }
}

TEST_F(CameraAndEffectTest, FollowCameraKeepsItsOffsetFromTheTarget) {
  Boot();
  Engine::GameObject* target = Engine::GameObject::Find("CameraTarget");
  target->transform()->SetPosition({1, 0, 20});
  // Four seconds let the camera settle at its offset of (0, 7, -8) from the target.
  Frames(240);
  const glm::vec3 eye = Engine::Camera::main()->transform()->position();
  EXPECT_NEAR(eye.x, 1, 1e-3f);
  EXPECT_NEAR(eye.y, 7, 1e-3f);
  EXPECT_NEAR(eye.z, 12, 1e-3f);
}

TEST_F(CameraAndEffectTest, AddLevelPopupsAreReusedFirstInFirstOut) {
  Boot();
  auto* effects = Game()->Effect();
  Engine::GameObject* first = effects->Play(GameEffect::AddLevel, {0, 1, 0}, {0, 0, 0}, 1);
  Frames(6);
  Engine::GameObject* second = effects->Play(GameEffect::AddLevel, {0, 1, 2}, {0, 0, 0}, 1);
  ASSERT_TRUE(first && second);
  EXPECT_NE(first, second);
  EXPECT_EQ(effects->Play(GameEffect::GunFire, {0, 0, 0}, {0, 0, 0}, 1), nullptr);

  Frames(60);  // both popups have ended (0.8 s each)
  EXPECT_FALSE(first->activeSelf());
  EXPECT_FALSE(second->activeSelf());
  Engine::GameObject* third = effects->Play(GameEffect::AddLevel, {0, 1, 4}, {0, 0, 0}, 1);
  // The first popup started six frames earlier, so it went back first and is handed out first.
  EXPECT_EQ(third, first);
  EXPECT_EQ(third->transform()->position(), glm::vec3(0, 1, 4));

  const struct {
    int change;
    const char* label;
  } labels[] = {{0, "+0$"}, {-7, "-7$"}, {25, "+25$"}, {-1500, "-1.5K$"}};
  for (const auto& l : labels) {
    third->GetComponent<EffectAddLevel>()->Init(l.change);
    EXPECT_EQ(third->GetComponentInChildren<Engine::TextMesh>()->text(), l.label);
  }
  Frames(60);  // a reused popup still returns exactly once
  EXPECT_FALSE(third->activeSelf());
}
