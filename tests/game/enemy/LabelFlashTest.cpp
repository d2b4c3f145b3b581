// A zombie group's label frame flashes on each hit and settles back to its colour.
#include <gtest/gtest.h>

#include "engine/render/SpriteRenderer.h"
#include "game/CombatFixture.h"

namespace {

using Project::Game::Enemy::EnemyArea;
using Project::Game::Enemy::ZombieGroup;

class LabelFlashTest : public TestSupport::CombatFixture {};

TEST_F(LabelFlashTest, EachHitLightsTheFrameThenItFadesBack) {
  LoadScene(
      {Group("group", 50, {{"_level", 30}, {"_number", 0}, {"_parameter", "Tests/ZombieStill"}})});
  PlacePlayer(-100);
  auto* group = Find<ZombieGroup>("ZombieGroup");
  ASSERT_TRUE(group);
  auto frames = group->gameObject()->GetComponentsInChildren<Engine::SpriteRenderer>(true);
  ASSERT_EQ(frames.size(), 1u);
  Engine::SpriteRenderer* frame = frames[0];
  const glm::vec4 own = frame->color;
  ASSERT_NE(own, EnemyArea::HitFlashColor);
  group->DownLevel(1);  // what a shot's kill does
  EXPECT_EQ(frame->color, EnemyArea::HitFlashColor);
  Frames(4);
  EXPECT_NE(frame->color, EnemyArea::HitFlashColor);
  EXPECT_NE(frame->color, own);
  group->DownLevel(1);  // a hit during the fade starts it again
  EXPECT_EQ(frame->color, EnemyArea::HitFlashColor);
  Frames(12);  // 0.2 s, past the flash
  EXPECT_EQ(frame->color, own);
  EXPECT_EQ(group->LevelCount, 28);
}

}  // namespace
