// World labels of the real game on the offscreen window: the player's Level label and an enemy's
// label that crosses it on the screen from farther away are painted back to front, so the
// nearer label, the player's, stays whole over the enemy's label and its frame.
#include <algorithm>

#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/TextMesh.h"
#include "game/enemy/BossUnit.h"
#include "game/enemy/ZombieGroup.h"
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

  // The player's label's green glyph pixels within 100 pixels of where it stands.
  static int GreenAround(const Engine::PixelImage& img, glm::vec3 screen) {
    int n = 0;
    const int cx = static_cast<int>(screen.x), cy = static_cast<int>(screen.y);
    for (int y = std::max(cy - 100, 0); y < std::min(cy + 100, img.height); ++y)
      for (int x = std::max(cx - 100, 0); x < std::min(cx + 100, img.width); ++x) {
        const glm::u8vec4 p = img.At(x, y);
        n += p.g > 150 && p.r < 90 && p.b < 90;
      }
    return n;
  }
};

TEST_F(WorldLabelOrderTest, ThePlayersNearerLabelStaysWholeOverAnEnemysLabel) {
  Boot();
  Frames(30);  // the fade-in is over; the vehicle waits at the start
  Engine::TextMesh* own = nullptr;
  for (auto* t : Game()->Player()->gameObject()->GetComponentsInChildren<Engine::TextMesh>())
    if (t->gameObject()->name == "LevelText") own = t;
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
    Graphics::CaptureNextFrame();
    Frames(1);
    const int over = GreenAround(Graphics::CapturedFrame(), at);
    enemy->LevelText()->gameObject()->SetActive(false);
    Graphics::CaptureNextFrame();
    Frames(1);
    const int alone = GreenAround(Graphics::CapturedFrame(), at);
    ASSERT_GT(alone, 200) << "the player's label is not on the screen";
    EXPECT_GE(over, alone * 97 / 100) << "the farther label prints over the player's";
    enemy->LevelText()->gameObject()->SetActive(true);
    enemy->transform()->SetPosition(home);
    Frames(1);
  }
}

}  // namespace
