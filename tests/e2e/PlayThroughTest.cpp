// Whole attempts on the shipped stages, played by the autoplay bot as a person would: press
// Play, then either never touch the screen or steer by what the course shows. A player who
// steers well clears every stage; one who never steers is stopped from the second stage on.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "app/autoplay/Bot.h"
#include "engine/core/Find.h"
#include "game/enemy/ZombieGroup.h"
#include "game/player/PlayerManager.h"
#include "game/scene/GameSceneFixture.h"

namespace {

using Project::Game::GameState;
using Project::Game::Enemy::ZombieGroup;

struct Attempt {
  int stage;
  bool steer;
  bool wins;
};

std::string Name(const testing::TestParamInfo<Attempt>& info) {
  return std::string(info.param.steer ? "Steered" : "Idle") + "Stage" +
         std::to_string(info.param.stage);
}

class PlayThroughTest : public GameSceneTesting::GameSceneFixture,
                        public testing::WithParamInterface<Attempt> {};

TEST_P(PlayThroughTest, EndsAsTheCourseIsTuned) {
  const Attempt a = GetParam();
  if (a.stage > 1) StoreStage(a.stage);
  Boot();
  Autoplay::Bot bot(a.steer ? Autoplay::Mode::Steer : Autoplay::Mode::Idle, 1);
  ASSERT_TRUE(runtime->RunUntil(
      [&] {
        bot.Tick();
        return Game()->State == GameState::Play;
      },
      240));
  auto* player = Game()->Player();
  // Each group's Level as placed, and as it is when the vehicle reaches it.
  std::map<ZombieGroup*, std::pair<int, int>> groups;
  for (ZombieGroup* g : Engine::FindObjectsOfType<ZombieGroup>()) groups[g] = {g->LevelCount, -1};
  ASSERT_FALSE(groups.empty());
  ASSERT_TRUE(runtime->RunUntil(
      [&] {
        if (Game()->State != GameState::Play) return true;
        bot.Tick();
        for (auto& [g, levels] : groups)
          if (levels.second < 0 && player->transform()->position().z + 1 >= g->StartPositionZ())
            levels.second = g->LevelCount;
        return false;
      },
      120 * 60));
  ASSERT_FALSE(events.empty());
  const bool won = events.back().first == Engine::ProgressionStatus::Complete;
  EXPECT_EQ(won, a.wins) << "Level " << player->Level << " at z "
                         << player->transform()->position().z;
  // A vehicle that lines up with the groups wears each down before it gets there; one that
  // never steers may meet a group off its line of fire untouched.
  for (const auto& [g, levels] : groups) {
    if (levels.second < 0 || !a.steer) continue;
    EXPECT_LT(levels.second, levels.first) << "the guns wear it down";
  }
  EXPECT_TRUE(Engine::Log::Errors().empty()) << Engine::Log::Errors().front();
}

// Steered at a few points of the curve (the campaign test clears them all in a row); idle on
// every stage from the second on.
std::vector<Attempt> Attempts() {
  std::vector<Attempt> attempts;
  for (int stage : {1, 2, 3, 5, 12, 20, 30}) attempts.push_back({stage, true, true});
  for (int stage = 2; stage <= 30; ++stage) attempts.push_back({stage, false, false});
  return attempts;
}

INSTANTIATE_TEST_SUITE_P(Stages, PlayThroughTest, testing::ValuesIn(Attempts()), Name);

}  // namespace
