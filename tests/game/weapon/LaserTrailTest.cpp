// The laser shot's streak through the real pool and template: a length-limited trail.
#include <gtest/gtest.h>

#include "engine/render/LineRenderer.h"
#include "game/CombatFixture.h"
#include "game/weapon/ShotBase.h"
#include "game/weapon/ShotPool.h"

namespace {

using Project::Game::Weapon::GunType;

class LaserTrailTest : public TestSupport::CombatFixture {};

TEST_F(LaserTrailTest, TheLaserStreakNeverGrowsPastItsLength) {
  LoadScene({});
  PlacePlayer(-100);
  auto* muzzle = Engine::GameObject::Create("Muzzle")->transform();
  muzzle->SetPosition({0, 1, -100});
  auto* shot = Game()->ShotPool()->Rental(GunType::Laser);
  ASSERT_TRUE(shot);
  shot->Fire(40, muzzle, 1, nullptr, false);
  auto* streak = shot->gameObject()->GetComponent<Engine::LineRenderer>();
  ASSERT_TRUE(streak);
  // The streak starts short and fills as the shot flies, so the early frames check only the upper
  // limit. From frame 11 it must also measure the full 2.5, or a trail that stayed empty would
  // pass.
  for (int i = 0; i < 30; ++i) {
    Frames(1);
    const auto& p = streak->positions();
    float length = 0;
    // Sums the segments between neighbouring points; starting at 1 gives zero for an empty or
    // single-point streak.
    for (size_t k = 1; k < p.size(); ++k) length += glm::distance(p[k - 1], p[k]);
    EXPECT_LE(length, 2.5f + 1e-3f) << "frame " << i;
    if (i > 10) {
      EXPECT_NEAR(length, 2.5f, 1e-3f) << "frame " << i;
    }
    ASSERT_FALSE(p.empty());
    EXPECT_FLOAT_EQ(p.front().z, shot->transform()->position().z) << "the head is at the shot";
  }
}

}  // namespace
