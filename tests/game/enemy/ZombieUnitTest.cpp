// Deaths of zombie units (ram, shot, blade, fake shot) and the boss, through frames.
#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/assets/Assets.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/CrowdRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/CombatFixture.h"
#include "game/enemy/BossUnit.h"

namespace {

using Project::Game::Enemy::BossState;
using Project::Game::Enemy::BossUnit;
using Project::Game::Enemy::ZombieGroup;
using Project::Game::Enemy::ZombieState;
using Project::Game::Enemy::ZombieUnit;

// Kills zombies and the boss by calling their damage methods directly, then follows the results
// through state, activity, Level, effects and crowd clips. A rammed unit or boss stays visible in
// Death for half a second before Destroy, while a shot or cut zombie is inactive at once and
// leaves the crowd by the next frame. A shot lowers the group's Level; a ram or a blade does not.
// LoadZombie must run before a test reads the group pointer, and calling it again replaces the
// scene, so units from an earlier call must not be used.
class ZombieUnitTest : public TestSupport::CombatFixture {
 protected:
  // A running group of 7 at z 50 with level 20, the player 10 units before it.
  ZombieUnit* LoadZombie() {
    LoadScene({Group("group", 50,
                     {{"_areaLength", 4.5f},
                      {"_number", 7},
                      {"_level", 20},
                      {"_parameter", "Tests/ZombieStill"}})});
    PlacePlayer(40);
    Frames(2);
    group = Find<ZombieGroup>("ZombieGroup");
    // Index 3 is the middle of the row of seven, so the unit has neighbours on both sides.
    return Zombies().at(3);
  }
  // Effects of that name on screen now.
  static int ShownEffects(const std::string& name) {
    int n = 0;
    // Without the true argument the search leaves out inactive objects, so effects resting in the
    // pool are not counted.
    for (auto* p : Engine::FindObjectsOfType<Engine::ParticleSystem>())
      if (p->gameObject()->name == name) ++n;
    return n;
  }
  static int CrowdCount() { return Engine::FindObjectOfType<Engine::CrowdRenderer>()->Count(); }

  ZombieGroup* group = nullptr;
};

TEST_F(ZombieUnitTest, EachKindOfDeathHasItsStateEffectsAndLevel) {
  struct Case {
    const char* name;
    // The lambdas capture nothing, which lets them convert to a plain function pointer.
    void (*kill)(ZombieUnit*);
    ZombieState state;
    bool activeAtOnce;
    int level;
    int hitSparks;
  };
  const Case cases[] = {
      {"ram", [](ZombieUnit* z) { z->DamageTackle(); }, ZombieState::Death, true, 20, 0},
      {"shot",
       [](ZombieUnit* z) { z->DamageGun(3, z->transform()->position() - glm::vec3(0, 0, 1)); },
       ZombieState::Destroy, false, 17, 1},
      {"blade", [](ZombieUnit* z) { z->DamageCutter(); }, ZombieState::Destroy, false, 20, 1},
      {"fake shot", [](ZombieUnit* z) { z->DamageGunFake(z->transform()->position()); },
       ZombieState::Walk, true, 20, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ZombieUnit* zombie = LoadZombie();
    // A running unit may be turning rather than walking, so the state is fixed first; the fake
    // shot case expects Walk to survive the hit.
    zombie->State = ZombieState::Walk;
    c.kill(zombie);
    EXPECT_EQ(zombie->State, c.state);
    EXPECT_EQ(zombie->gameObject()->activeSelf(), c.activeAtOnce);
    // Only the shot carries damage to the Level: 20 - 3 = 17.
    EXPECT_EQ(group->LevelCount, c.level);
    EXPECT_EQ(ShownEffects("GunHit"), c.hitSparks);
    EXPECT_EQ(ShownEffects("ZombieBlood"), c.state == ZombieState::Walk ? 0 : 1);
  }
}

TEST_F(ZombieUnitTest, ARammedUnitFliesOffThenIsSweptBackToThePool) {
  ZombieUnit* zombie = LoadZombie();
  const glm::vec3 start = zombie->transform()->position();
  zombie->DamageTackle();
  // The shipped tuning: 6 along the road and 5 up, each spread by 30 %, on a body of mass 1.
  const glm::vec3 away = glm::normalize(start - PlayerTransform()->position());
  const glm::vec3 v = zombie->gameObject()->GetComponent<Engine::Rigidbody>()->velocity();
  // The ratio of x to z gives the direction without the random strength. The player stands about
  // 10 units away in z, so neither divisor is near zero.
  EXPECT_NEAR(v.x / v.z, away.x / away.z, 1e-3);  // along the line from the player
  // A 30 % spread gives 4.2 to 7.8 along the ground and 3.5 to 6.5 upwards; the small margin
  // absorbs float rounding.
  EXPECT_GE(glm::length(glm::vec2(v.x, v.z)), 6 * 0.7f - 1e-4f);
  EXPECT_LE(glm::length(glm::vec2(v.x, v.z)), 6 * 1.3f + 1e-4f);
  EXPECT_GE(v.y, 5 * 0.7f - 1e-4f);
  EXPECT_LE(v.y, 5 * 1.3f + 1e-4f);
  float highest = start.y;
  // Twenty frames are a third of a second, so the unit is still in flight and in Death when
  // checked below.
  for (int i = 0; i < 20; ++i) {
    Frames(1);
    highest = std::max(highest, zombie->transform()->position().y);
  }
  EXPECT_GT(highest, start.y + 0.5f);
  // Thrown away from the player, who stands behind it on -z.
  EXPECT_GT(zombie->transform()->position().z, start.z + 0.5f);
  EXPECT_EQ(zombie->State, ZombieState::Death);
  // This makes 40 frames since the ram, about 0.67 s.
  Frames(20);  // past 0.5 s
  EXPECT_EQ(zombie->State, ZombieState::Destroy);
  EXPECT_FALSE(zombie->gameObject()->activeSelf());
  EXPECT_EQ(CrowdCount(), 6);
  EXPECT_EQ(group->LevelCount, 20);
}

TEST_F(ZombieUnitTest, ShotUnitsAreSweptAtTheNextFrame) {
  ZombieUnit* zombie = LoadZombie();
  zombie->DamageGun(1, zombie->transform()->position());
  Frames(1);
  EXPECT_EQ(CrowdCount(), 6);
  EXPECT_EQ(Zombies().size(), 6u);
}

TEST_F(ZombieUnitTest, EffectsGoBackToTheirPoolWhenTheyEnd) {
  ZombieUnit* zombie = LoadZombie();
  zombie->DamageCutter();
  // Makes sure the effect was shown, or its absence after two seconds would prove nothing.
  ASSERT_EQ(ShownEffects("ZombieBlood"), 1);
  Frames(120);
  EXPECT_EQ(ShownEffects("ZombieBlood"), 0);
  EXPECT_EQ(ShownEffects("GunHit"), 0);
}

// Places a boss alone at z 80 with the given Level and runs one frame before handing it out, so
// its label, pose and state are ready to read.
class BossTest : public TestSupport::CombatFixture {
 protected:
  BossUnit* LoadBoss(int level) {
    LoadScene({{{"template", "Templates/Boss"},
                {"position", {0, 0, 80}},
                {"components", {{{"type", "BossUnit"}, {"fields", {{"_level", level}}}}}}}});
    Frames(1);
    return Find<BossUnit>("Boss");
  }
};

TEST_F(ZombieUnitTest, TheSquaredChaseDistanceIsCachedOnFirstRead) {
  Engine::LoadHandle h = Engine::Assets::LoadSync("Tests/ZombieStill");
  auto* parameter = h.As<Project::Game::Enemy::ZombieParameter>();
  ASSERT_NE(parameter, nullptr);
  // The tuning's chase distance is 2. The second read must give 4 again; squaring the kept value
  // once more would give 16.
  EXPECT_FLOAT_EQ(parameter->ChaseSqrDistance(), 4);
  EXPECT_FLOAT_EQ(parameter->ChaseSqrDistance(), 4);
  h.Release();
}

TEST_F(BossTest, FacesThePlayerUnderAShortLabel) {
  BossUnit* boss = LoadBoss(1500);
  auto* animator = boss->gameObject()->GetComponent<Engine::Animator>();
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("idle"));
  // The player is at a lower z, so facing it means looking along -z.
  EXPECT_NEAR(boss->transform()->forward().z, -1.0f, 1e-5);
  // The label drops the remainder: 1500 is shown as 1K, neither rounded up nor given a decimal.
  EXPECT_EQ(boss->LevelText()->text(), "1K");
  EXPECT_EQ(boss->State, BossState::Idle);
  EXPECT_FLOAT_EQ(boss->EndPositionZ, 80);
  // A boss has no length, so the place where the player stops and the place where it ends are both
  // its own z.
  EXPECT_FLOAT_EQ(boss->StopPlayerPositionZ, 80);
}

TEST_F(BossTest, AGunHitLeavesAtLeastOne) {
  BossUnit* boss = LoadBoss(3);
  boss->DamageGun(5, boss->transform()->position());
  // 3 - 5 = -2 is raised to 1. Unlike a zombie, the boss survives the shot and stays active.
  EXPECT_EQ(boss->LevelCount, 1);
  EXPECT_EQ(boss->LevelText()->text(), "1");
  EXPECT_TRUE(boss->gameObject()->activeSelf());
}

TEST_F(BossTest, ACutBossStaysGoneWhenToldToIdle) {
  BossUnit* boss = LoadBoss(10);
  boss->DamageCutter();
  // Destroy is final: a later Idle call must neither change the state nor show the boss again.
  boss->Idle();
  EXPECT_EQ(boss->State, BossState::Destroy);
  EXPECT_FALSE(boss->gameObject()->activeSelf());
}

TEST_F(BossTest, ARammedBossGoesAfterHalfASecond) {
  BossUnit* boss = LoadBoss(10);
  boss->DamageTackle();
  EXPECT_EQ(boss->State, BossState::Death);
  // At 60 frames a second this is 0.6 s, just past the half second.
  Frames(36);
  EXPECT_EQ(boss->State, BossState::Destroy);
  EXPECT_FALSE(boss->gameObject()->activeSelf());
}

// The boss's model moves with the animator's clips: its spine sways while idle, and once
// rammed its hips lie it down on its back.
TEST_F(BossTest, ItsModelPlaysTheAnimatorsClips) {
  BossUnit* boss = LoadBoss(10);
  Engine::Transform* spine = boss->transform()->Find("Body/Boss/Hips/Spine");
  Engine::Transform* hips = boss->transform()->Find("Body/Boss/Hips");
  ASSERT_TRUE(spine && hips);
  const glm::quat before = spine->localRotation();
  Frames(24);  // 0.4 s into the 1.6 s sway
  // Multiplying the old rotation by the inverse of the new one leaves the turn between them, whose
  // angle is how far the spine moved.
  EXPECT_GT(glm::degrees(glm::angle(before * glm::inverse(spine->localRotation()))), 1.0f);
  // The nearly level hips are the baseline for the fall measured below.
  EXPECT_LT(glm::degrees(glm::angle(hips->localRotation())), 5.0f);

  boss->DamageTackle();
  Frames(27);  // past the 0.4 s fall, before the boss goes at 0.5 s
  ASSERT_TRUE(boss->gameObject()->activeSelf());
  EXPECT_GT(glm::degrees(glm::angle(hips->localRotation())), 70.0f);
}

// Walkers play the crowd's baked clips: a fake shot makes one flinch and walk on, a ram lays
// one down, and the rest keep walking.
TEST_F(ZombieUnitTest, WalkersFlinchAndFallThroughTheCrowdsClips) {
  ZombieUnit* hit = LoadZombie();
  // Both units are picked before any damage, since the list holds active units and its indices may
  // shift once one goes.
  ZombieUnit* rammed = Zombies().at(4);
  auto* crowd = Engine::FindObjectOfType<Engine::CrowdRenderer>();
  auto clipOf = [&](ZombieUnit* z) {
    return crowd->PlayingClip(z->gameObject()->GetComponent<Engine::CrowdInstance>()->handle());
  };
  const int walk = crowd->FindClip("Walk"), flinch = crowd->FindClip("Hit"),
            die = crowd->FindClip("Die");
  // A negative index would mean the clip was not found, and the comparisons below would say
  // little.
  ASSERT_GE(walk, 0);
  EXPECT_EQ(clipOf(hit), walk);

  hit->DamageGunFake(hit->transform()->position());
  rammed->DamageTackle();
  Frames(1);
  EXPECT_EQ(clipOf(hit), flinch);
  EXPECT_EQ(clipOf(rammed), die);
  EXPECT_EQ(clipOf(Zombies().at(0)), walk);
  // With the frame above this is 25 frames, about 0.42 s since the hit.
  Frames(24);  // the 0.3 s flinch is over
  EXPECT_EQ(clipOf(hit), walk);
}

}  // namespace
