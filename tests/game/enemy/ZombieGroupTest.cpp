// Zombie groups on the shipped template: grid layout, Level floor, label countdown, clearing.
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/CrowdRenderer.h"
#include "game/CombatFixture.h"

namespace {

using Project::Game::Enemy::ZombieGroup;
using Project::Game::Enemy::ZombieState;
using Project::Game::Enemy::ZombieUnit;

// Loads a single zombie group and steers it purely through the player's position: a test places
// the player, runs frames, then reads the group, its units, its label or the crowd renderer. The
// player is placed before the first frame the test runs, because the distance decides whether
// units are made, stand or run. Tests about the label or the Level ask for 0 units, which leaves
// the group's own numbers to be checked alone.
class ZombieGroupTest : public TestSupport::CombatFixture {
 protected:
  // One group at z 50 from the still tuning; the player starts at `playerZ`.
  ZombieGroup* LoadGroup(float length, int number, int level, float playerZ) {
    LoadScene({Group("group", 50,
                     {{"_areaLength", length},
                      {"_number", number},
                      {"_level", level},
                      {"_parameter", "Tests/ZombieStill"}})});
    PlacePlayer(playerZ);
    return Find<ZombieGroup>("ZombieGroup");
  }
  static Engine::CrowdRenderer* Crowd() {
    return Engine::FindObjectOfType<Engine::CrowdRenderer>();
  }
};

TEST_F(ZombieGroupTest, UnitsStandOnAGridFilledRowByRowFromTheLeft) {
  LoadGroup(4.5f, 10, 10, 0);  // within reach to be made, too far to run
  Frames(1);
  const auto zombies = Zombies();
  ASSERT_EQ(zombies.size(), 10u);
  struct Case {
    size_t index;
    glm::vec3 position;
  };
  // A row holds seven units, 1 apart from x -3 to 3, and rows are 1 apart in z. Index 9 is
  // therefore the third unit of the second row: x = -3 + 2 = -1, z = 50.75 + 1 = 51.75. The cases
  // cover both ends of the first row, the wrap to the second and the last unit.
  const Case cases[] = {{0, {-3.0f, 0, 50.75f}},
                        {6, {3.0f, 0, 50.75f}},
                        {7, {-3.0f, 0, 51.75f}},
                        {9, {-1.0f, 0, 51.75f}}};
  for (const Case& c : cases) {
    const glm::vec3 p = zombies[c.index]->transform()->position();
    EXPECT_NEAR(p.x, c.position.x, 1e-4) << c.index;
    EXPECT_NEAR(p.y, c.position.y, 1e-4) << c.index;
    EXPECT_NEAR(p.z, c.position.z, 1e-4) << c.index;
  }
}

TEST_F(ZombieGroupTest, UnitsJoinTheCrowdOutOfStep) {
  LoadGroup(4.5f, 10, 10, 0);
  Frames(1);
  EXPECT_EQ(Crowd()->Count(), 10);
  std::vector<float> times;
  for (ZombieUnit* z : Zombies()) {
    auto* instance = z->gameObject()->GetComponent<Engine::CrowdInstance>();
    ASSERT_TRUE(instance->registered());
    times.push_back(Crowd()->ClipTime(instance->handle()));
  }
  std::sort(times.begin(), times.end());
  // Sorting puts the extremes at the ends, so a spread above 0.05 shows that the units do not
  // share one start time.
  EXPECT_LT(times.front() + 0.05f, times.back());  // random start times, not one shared phase
  EXPECT_LE(times.back(), 0.9f + 0.05f);
}

TEST_F(ZombieGroupTest, DownLevelNeverGoesBelowOne) {
  ZombieGroup* group = LoadGroup(4.5f, 0, 10, -100);
  struct Case {
    int level, damage, expected;
  };
  // 3 - 5 = -2 is raised to 1, 6 - 5 lands exactly on the floor, 7 - 5 = 2 stays above it, and 1 -
  // 1 = 0 is raised again. The label must follow within the call, as no frame runs in between.
  for (const Case& c : {Case{3, 5, 1}, Case{6, 5, 1}, Case{7, 5, 2}, Case{1, 1, 1}}) {
    group->LevelCount = c.level;
    group->DownLevel(c.damage);
    EXPECT_EQ(group->LevelCount, c.expected) << c.level << " - " << c.damage;
    EXPECT_EQ(group->LevelText()->text(), std::to_string(c.expected));
  }
}

TEST_F(ZombieGroupTest, ExtentFollowsTheAreaLength) {
  ZombieGroup* group = LoadGroup(8, 0, 40, -100);
  EXPECT_FLOAT_EQ(group->StartPositionZ(), 50);
  // The stop position is half the length past the start, 50 + 8 / 2 = 54, and the end is the full
  // length past it, 50 + 8 = 58.
  EXPECT_FLOAT_EQ(group->StopPlayerPositionZ, 54);
  EXPECT_FLOAT_EQ(group->EndPositionZ, 58);
  EXPECT_EQ(group->LevelCount, 40);
  EXPECT_EQ(group->LevelText()->text(), "40");
}

TEST_F(ZombieGroupTest, AStrongerPlayerSeesTheLabelCountDownThenVanish) {
  ZombieGroup* group = LoadGroup(8, 0, 40, -100);
  Game()->Player()->Level = 50;
  struct Case {
    float playerZ;
    const char* text;
  };
  // The shown number is the Level times the share of the group still ahead of the label. With the
  // player at 52 the label is at 54, so 4 of 8 units remain and 40 becomes 20; at 54 it is at 56
  // and 2 of 8 give 10.
  for (const Case& c : {Case{52, "20"}, Case{54, "10"}}) {  // label 2 ahead: middle, last quarter
    PlacePlayer(c.playerZ);
    Frames(1);
    EXPECT_EQ(group->LevelText()->text(), c.text) << c.playerZ;
    EXPECT_FLOAT_EQ(group->LevelText()->transform()->position().z, c.playerZ + 2);
  }
  // The label would now be at 58, the group's end, where nothing is left to count and it is
  // hidden.
  PlacePlayer(56);
  Frames(1);
  EXPECT_FALSE(group->LevelText()->gameObject()->activeSelf());
  PlacePlayer(50);
  Frames(1);
  EXPECT_FALSE(group->LevelText()->gameObject()->activeSelf());  // for the rest of the attempt
  // The countdown changes the text alone; the group's real Level is untouched.
  EXPECT_EQ(group->LevelCount, 40);
}

TEST_F(ZombieGroupTest, AWeakerPlayerSeesTheFullLevelPushedAhead) {
  ZombieGroup* group = LoadGroup(8, 0, 40, 20);
  Game()->Player()->Level = 30;
  Frames(1);
  EXPECT_EQ(group->LevelText()->text(), "40");
  // The player at 20 is still far off, so the label waits at the group's start instead of standing
  // 2 ahead of the player.
  EXPECT_FLOAT_EQ(group->LevelText()->transform()->position().z, 50);
  group->DownLevel(3);
  EXPECT_EQ(group->LevelText()->text(), "37");
  PlacePlayer(51);
  Frames(1);
  // Three of the 8 units are behind the label here, yet the text stays at 37: against a weaker
  // player it changes through DownLevel, not through distance.
  EXPECT_EQ(group->LevelText()->text(), "37");
  EXPECT_FLOAT_EQ(group->LevelText()->transform()->position().z, 53);
}

TEST_F(ZombieGroupTest, APassedGroupGivesEveryUnitBack) {
  ZombieGroup* group = LoadGroup(4.5f, 10, 10, 30);
  Frames(5);
  ASSERT_EQ(Crowd()->Count(), 10);
  // The group ends at 50 + 4.5 = 54.5, so the player is put at 64.5, well clear of it.
  PlacePlayer(group->EndPositionZ + 10);
  Frames(1);
  EXPECT_TRUE(group->IsComplete);
  EXPECT_EQ(Crowd()->Count(), 0);
  EXPECT_TRUE(Zombies().empty());
  EXPECT_EQ(Zombies(true).size(), 10u);  // pooled, not destroyed
}

TEST_F(ZombieGroupTest, RunningUnitsWanderInsideTheirRectangle) {
  ZombieGroup* group = LoadGroup(4.5f, 4, 10, 15);  // running, the player out of reach
  Frames(1);
  ASSERT_EQ(Zombies().size(), 4u);
  const glm::vec3 before = Zombies()[0]->transform()->position();
  // The extremes start on the wrong side of any real position, so the first unit read replaces
  // them.
  float maxAbsX = 0, minZ = 1e9f, maxZ = -1e9f;
  for (int i = 0; i < 300; ++i) {
    Frames(1);
    for (ZombieUnit* z : Zombies()) {
      const glm::vec3 p = z->transform()->position();
      maxAbsX = std::max(maxAbsX, std::abs(p.x));
      minZ = std::min(minZ, p.z);
      maxZ = std::max(maxZ, p.z);
      EXPECT_TRUE(z->State == ZombieState::Walk || z->State == ZombieState::Rotation);
    }
  }
  // Contacts may push a unit a hair past the edge; its next step puts it back.
  const float slack = 0.01f;
  EXPECT_LE(maxAbsX, 3.25f + slack);
  EXPECT_GE(minZ, group->StartPositionZ() + 0.3f - slack);
  EXPECT_LE(maxZ, group->EndPositionZ - 0.3f + slack);
  // Units that never moved would also stay within the bounds, so one must have left its starting
  // place.
  EXPECT_GT(glm::length(Zombies()[0]->transform()->position() - before), 0.1f);
}

TEST_F(ZombieGroupTest, UnitsNearThePlayerTurnAndChase) {
  // Seven units fill exactly the first row, so no second row stands farther back.
  LoadGroup(4.5f, 7, 10, 48);  // the first row is within the chase distance
  Frames(120);
  int chasing = 0;
  for (ZombieUnit* z : Zombies()) {
    if (z->State != ZombieState::Chase) continue;
    ++chasing;
    const glm::vec3 toPlayer = PlayerTransform()->position() - z->transform()->position();
    // A dot product of unit vectors above 0.9 means facing within about 26 degrees of the player.
    EXPECT_GT(glm::dot(glm::normalize(z->transform()->forward()), glm::normalize(toPlayer)), 0.9f);
  }
  // Without this the loop could skip each unit and still pass.
  EXPECT_GT(chasing, 0);
}

TEST_F(ZombieGroupTest, TheLabelShowsItsFaceToTheCamera) {
  ZombieGroup* group = LoadGroup(4.5f, 0, 10, 20);
  Frames(1);
  Engine::Transform* label = group->LevelText()->transform();
  Engine::Transform* eye = Game()->CameraController()->MainCamera()->transform();
  // Text reads from its -z side, so its forward axis points away from the viewer.
  const glm::vec3 away = glm::normalize(label->position() - eye->position());
  EXPECT_NEAR(glm::dot(label->forward(), away), 1.0f, 1e-3);
  EXPECT_NEAR(label->eulerAngles().y, eye->eulerAngles().y, 1e-3);
}

}  // namespace
