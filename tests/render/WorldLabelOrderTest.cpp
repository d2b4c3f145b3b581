// World labels of the real game on the offscreen window: the player's Level label and an enemy's
// label that crosses it on the screen from farther away are painted back to front, so the
// nearer label, the player's, stays whole over the enemy's label and its frame; and the result
// screen hides the stage's labels, so none reads through it.
#include <algorithm>

#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/TextMesh.h"
#include "game/enemy/BossUnit.h"
#include "game/enemy/ZombieGroup.h"
#include "game/player/LevelUpGauge.h"
#include "game/player/PlayerManager.h"
#include "tests/render/WindowedGameFixture.h"

namespace {

using Engine::Graphics;
using Project::Game::Enemy::EnemyArea;

class WorldLabelOrderTest : public GameSceneTesting::WindowedGameFixture {
 protected:
  // Moves the enemy until its label lies `beyond` metres past `near` on the line from the eye.
  void PlaceBehind(EnemyArea& enemy, const Engine::Transform& near, float beyond) {
    Engine::Transform* label = enemy.LevelText()->transform();
    for (int i = 0; i < 3; ++i) {
      const glm::vec3 eye = Engine::Camera::main()->transform()->position();
      const glm::vec3 target = near.position() + glm::normalize(near.position() - eye) * beyond;
      enemy.transform()->SetPosition(enemy.transform()->position() + target - label->position());
      Frames(1);
    }
  }

  Engine::TextMesh* PlayersLabel() {
    for (auto* t : Game()->Player()->gameObject()->GetComponentsInChildren<Engine::TextMesh>())
      if (t->gameObject()->name == "LevelText") return t;
    return nullptr;
  }

  // The pixels within 100 pixels of where `label` stands on the next frame drawn that `is` of
  // its colour.
  template <class Is>
  int PixelsAround(const Engine::TextMesh& label, Is is) {
    Graphics::CaptureNextFrame();
    Frames(1);
    const Engine::PixelImage& img = Graphics::CapturedFrame();
    const glm::vec3 at = Engine::Camera::main()->WorldToScreenPoint(label.transform()->position());
    int n = 0;
    const int cx = static_cast<int>(at.x), cy = static_cast<int>(at.y);
    for (int y = std::max(cy - 100, 0); y < std::min(cy + 100, img.height); ++y)
      for (int x = std::max(cx - 100, 0); x < std::min(cx + 100, img.width); ++x)
        n += is(img.At(x, y));
    return n;
  }
  static bool Green(glm::u8vec4 p) { return p.g > 150 && p.r < 90 && p.b < 90; }
  // Magenta, also when the result screen's backdrop has dimmed it.
  static bool Magenta(glm::u8vec4 p) {
    return p.r > 50 && p.b > 50 && p.g < 30 && std::abs(p.r - p.b) < 30;
  }
};

TEST_F(WorldLabelOrderTest, ThePlayersNearerLabelStaysWholeOverAnEnemysLabel) {
  Boot();
  Frames(30);  // the fade-in is over; the vehicle waits at the start
  Engine::TextMesh* own = PlayersLabel();
  ASSERT_TRUE(own);
  own->color = {0, 1, 0, 1};  // green, told apart from every other label's white
  EnemyArea* zombies = Engine::FindObjectOfType<Project::Game::Enemy::ZombieGroup>();
  EnemyArea* boss = Engine::FindObjectOfType<Project::Game::Enemy::BossUnit>();
  ASSERT_TRUE(zombies && boss);
  for (EnemyArea* enemy : {zombies, boss}) {
    SCOPED_TRACE(enemy->gameObject()->name);
    ASSERT_TRUE(enemy->LevelText());
    const glm::vec3 home = enemy->transform()->position();
    PlaceBehind(*enemy, *own->transform(), 1.5f);
    const Engine::Camera& cam = *Engine::Camera::main();
    const glm::vec3 at = cam.WorldToScreenPoint(own->transform()->position());
    const glm::vec3 theirs = cam.WorldToScreenPoint(enemy->LevelText()->transform()->position());
    ASSERT_LT(glm::length(glm::vec2(at - theirs)), 40.0f) << "the labels do not cross";
    const int over = PixelsAround(*own, Green);
    enemy->LevelText()->gameObject()->SetActive(false);
    const int alone = PixelsAround(*own, Green);
    ASSERT_GT(alone, 200) << "the player's label is not on the screen";
    EXPECT_GE(over, alone * 97 / 100) << "the farther label prints over the player's";
    enemy->LevelText()->gameObject()->SetActive(true);
    enemy->transform()->SetPosition(home);
    Frames(1);
  }
}

TEST_F(WorldLabelOrderTest, TheResultScreenHidesTheStagesLabels) {
  Boot();
  Frames(30);
  Engine::TextMesh* own = PlayersLabel();
  ASSERT_TRUE(own);
  own->color = {1, 0, 1, 1};  // magenta, which nothing else on the stage is
  ASSERT_GT(PixelsAround(*own, Magenta), 200) << "the player's label is not on the screen";
  Tap("PlayButton");
  Game()->GameOver(true);
  Frames(60);  // the screen's title and button are in place
  EXPECT_EQ(PixelsAround(*own, Magenta), 0) << "the label reads through the result screen";

  // Every label of the stage (gates, zombie group, boss, the vehicle's) with its frame, and the
  // vehicle's gauge, is on the layer the game camera no longer draws.
  const int drawn = Engine::Camera::main()->cullingMask;
  std::vector<Engine::Component*> labels;
  for (auto* t : Engine::FindObjectsOfType<Engine::TextMesh>(true)) labels.push_back(t);
  labels.push_back(Engine::FindObjectOfType<Project::Game::UI::LevelUpGauge>(true));
  ASSERT_GE(labels.size(), 4u);
  for (Engine::Component* label : labels)
    for (auto* r : label->gameObject()->GetComponentsInChildren<Engine::Renderer>(true))
      EXPECT_FALSE(drawn & (1 << r->gameObject()->layer))
          << r->gameObject()->name << " of " << label->gameObject()->name << " is still drawn";
  const int stage = Engine::Layers::GetMask({"Default", "Player", "Enemy", "Gate", "Outline"});
  EXPECT_EQ(drawn & stage, stage) << "the stage itself stays in view";
}

}  // namespace
