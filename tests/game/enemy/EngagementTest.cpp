// The real vehicle meets a zombie group: a weaker one brakes to the group's middle and the
// attempt fails; a stronger one ploughs through, ramming the zombies in its way.
#include <gtest/gtest.h>

#include "game/CombatFixture.h"
#include "game/player/PlayerManager.h"

namespace {

using Project::Game::GameState;
using Project::Game::Enemy::ZombieGroup;
using Project::Game::Enemy::ZombieState;
using Project::Game::Player::PlayerState;

class EngagementTest : public TestSupport::CombatFixture {
 protected:
  ZombieGroup* LoadAndPlay(int groupLevel) {
    LoadScene({Group("group", 40, {{"_areaLength", 6}, {"_number", 21}, {"_level", groupLevel}})});
    Tap("PlayButton");
    return Find<ZombieGroup>("ZombieGroup");
  }
};

TEST_F(EngagementTest, AWeakerVehicleBrakesInTheMiddleAndTheAttemptFails) {
  ZombieGroup* group = LoadAndPlay(50);
  ASSERT_TRUE(runtime->RunUntil([&] { return Game()->State == GameState::Result; }, 60 * 30));
  EXPECT_EQ(Game()->Player()->State, PlayerState::Stop);
  EXPECT_NEAR(PlayerTransform()->position().z, group->StopPlayerPositionZ, 1e-3);
  EXPECT_GE(group->LevelCount, 1);
  EXPECT_TRUE(Engine::GameObject::Find("ResultFailure")->activeSelf());
}

TEST_F(EngagementTest, AStrongerVehicleDrivesThroughRammingZombies) {
  ZombieGroup* group = LoadAndPlay(5);
  Game()->Player()->SetLevel(15);  // the first form: one gun, no blades, so some are left to ram
  int rammed = 0;
  ASSERT_TRUE(runtime->RunUntil(
      [&] {
        for (auto* z : Zombies())
          if (z->State == ZombieState::Death) ++rammed;
        return PlayerTransform()->position().z > group->EndPositionZ + 12;
      },
      60 * 30));
  EXPECT_EQ(Game()->Player()->State, PlayerState::Run);
  EXPECT_EQ(Game()->State, GameState::Play);
  EXPECT_GT(rammed, 0);
  EXPECT_TRUE(group->IsComplete);
  EXPECT_FALSE(group->LevelText()->gameObject()->activeSelf());
}

}  // namespace
