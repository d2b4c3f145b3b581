// Guns and shots through frames: real and fake volleys, cadence, flight, removal, hits.
#include <gtest/gtest.h>

#include <cmath>

#include "game/CombatFixture.h"
#include "game/weapon/GunBase.h"
#include "game/weapon/ShotBase.h"

namespace {

using Project::Game::Enemy::ZombieGroup;
using Project::Game::Enemy::ZombieUnit;
using Project::Game::Weapon::GunBase;
using Project::Game::Weapon::ShotBase;

class GunTest : public TestSupport::CombatFixture {
 protected:
  // A gun on the player with one muzzle at `muzzle` (local to the player), the test tuning
  // (3 real volleys of downLevel 2), and a still group of 4 rows at z 50.
  GunBase* LoadGun(glm::vec3 muzzle, float groupZ = 50, int level = 100) {
    LoadScene({Group("group", groupZ,
                     {{"_areaLength", 4.5f},
                      {"_number", 28},
                      {"_level", level},
                      {"_parameter", "Tests/ZombieStill"}}),
               {{"name", "Gun"},
                {"components",
                 {{{"type", "GunBase"},
                   {"fields",
                    {{"_parameter", "Tests/Weapon3"},
                     {"_type", 0},
                     {"_muzzles", {{{"ref", "gunMuzzle"}}}}}}}}},
                {"children",
                 {{{"name", "GunMuzzle"},
                   {"id", "gunMuzzle"},
                   {"position", {muzzle.x, muzzle.y, muzzle.z}}}}}}});
    PlacePlayer(0);
    Frames(1);  // the group makes its units
    group = Find<ZombieGroup>("ZombieGroup");
    return Find<GunBase>("Gun");
  }
  static std::vector<ShotBase*> Shots() { return Engine::FindObjectsOfType<ShotBase>(); }
  // Runs exactly one physics step per frame.
  void Steps(int n) {
    for (int i = 0; i < n; ++i) runtime->Frame(0.02f);
  }
  // Units of the first column (x = -3), nearest first.
  static std::vector<ZombieUnit*> Column(bool aliveOnly) {
    std::vector<ZombieUnit*> out;
    for (ZombieUnit* z : Zombies(true))
      if (std::abs(z->transform()->position().x + 3.0f) < 0.1f && (!aliveOnly || !z->IsDeath()))
        out.push_back(z);
    return out;
  }

  ZombieGroup* group = nullptr;
};

TEST_F(GunTest, NumberThreeGivesThreeRealVolleysThenFakes) {
  GunBase* gun = LoadGun({-3.0f, 0.7f, 0});
  ASSERT_EQ(Column(false).size(), 4u);
  gun->Init(10);  // a volley every (30 - 10) / 3 / 10 s
  gun->Fire(group);
  Frames(60 * 8);                      // about twelve volleys
  EXPECT_EQ(Column(true).size(), 1u);  // three real shots, three kills in the line of fire
  EXPECT_EQ(group->LevelCount, 100 - 3 * 2);
  EXPECT_EQ(Zombies().size(), 28u - 3u);
}

TEST_F(GunTest, ASecondFireRestoresTheRealVolleys) {
  GunBase* gun = LoadGun({-3.0f, 0.7f, 0});
  gun->Init(10);
  gun->Fire(group);
  Frames(60 * 3);  // the three real volleys have left
  gun->Fire(group);
  Frames(60 * 5);
  EXPECT_EQ(Column(true).size(), 0u);
  EXPECT_EQ(group->LevelCount, 100 - 4 * 2);  // the column held four
}

TEST_F(GunTest, AShortIntervalStillFiresOneVolleyPerStep) {
  GunBase* gun = LoadGun({5.0f, 0.7f, 0}, 200);  // beside the road, nothing to hit
  gun->Init(100000);                             // an interval far below one step
  gun->Fire(group);
  Steps(10);
  EXPECT_EQ(Shots().size(), 10u);
  gun->StopFire();
  Steps(5);
  EXPECT_EQ(Shots().size(), 10u);
}

TEST_F(GunTest, ShotsDescendAtFifteenDegreesToTheirLevelHeight) {
  struct Case {
    float muzzleY, expectedLevelY;
  };
  for (const Case& c : {Case{2.0f, 0.7f}, Case{0.5f, 0.5f}}) {
    SCOPED_TRACE(c.muzzleY);
    GunBase* gun = LoadGun({5.0f, c.muzzleY, 0}, 200);
    gun->Init(0.001f);  // one volley now, the next much later
    gun->Fire(group);
    Steps(1);
    ASSERT_EQ(Shots().size(), 1u);
    ShotBase* shot = Shots()[0];
    const float step = 30 * 0.02f;
    glm::vec3 last = shot->transform()->position();
    for (int i = 0; i < 40; ++i) {
      Steps(1);
      const glm::vec3 p = shot->transform()->position();
      if (last.y > 0.7f && p.y > 0.7f) {
        EXPECT_NEAR(p.z - last.z, step * std::cos(glm::radians(15.0f)), 1e-4);
        EXPECT_NEAR(last.y - p.y, step * std::sin(glm::radians(15.0f)), 1e-4);
      } else if (last.y <= 0.7f) {
        EXPECT_NEAR(p.z - last.z, step, 1e-4);
      }
      last = p;
    }
    EXPECT_EQ(last.y, c.expectedLevelY);
  }
}

TEST_F(GunTest, AMissIsTakenBackFarEnoughPastTheGroupAndItsStart) {
  struct Case {
    float groupZ, removeZ;  // group length 4.5: end + 5 against start + 20
  };
  for (const Case& c : {Case{50, 59.5f}, Case{2, 20}}) {
    SCOPED_TRACE(c.groupZ);
    GunBase* gun = LoadGun({5.0f, 0.7f, 0}, c.groupZ);
    gun->Init(0.001f);
    gun->Fire(group);
    Steps(1);
    ShotBase* shot = Shots().at(0);
    float lastZ = shot->transform()->position().z;
    while (shot->gameObject()->activeSelf() && lastZ < 200) {
      lastZ = shot->transform()->position().z;
      Steps(1);
    }
    EXPECT_LT(lastZ, c.removeZ);
    EXPECT_GE(lastZ + 30 * 0.02f + 1e-3f, c.removeZ);
    EXPECT_FALSE(shot->gameObject()->activeSelf());
  }
}

TEST_F(GunTest, AFakeHitSparksAndLeavesTheZombieAndTheLevel) {
  GunBase* gun = LoadGun({-3.0f, 0.7f, 0});
  gun->Init(10);
  gun->Fire(group);
  Frames(60 * 4);  // the real volleys have done their work
  const size_t alive = Column(true).size();
  const int level = group->LevelCount;
  Frames(60 * 4);  // fakes only
  EXPECT_EQ(Column(true).size(), alive);
  EXPECT_EQ(group->LevelCount, level);
  int sparks = 0;
  for (auto* go : Engine::FindObjectsOfType<Engine::Transform>(true))
    if (go->gameObject()->name == "GunHit") ++sparks;
  EXPECT_GT(sparks, 0);
}

}  // namespace
