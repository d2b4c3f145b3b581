// The --trace-path overlay on the real game: the line follows the vehicle while it runs.
#include "game/scene/PathTrace.h"

#include "engine/render/LineRenderer.h"
#include "game/player/PlayerManager.h"
#include "tests/game/scene/GameSceneFixture.h"

using GameSceneTesting::GameSceneFixture;
using Project::Game::PathTrace;

namespace {

class PathTraceTest : public GameSceneFixture {};

TEST_F(PathTraceTest, TheLineRecordsTheRunAndClearsForTheNextAttempt) {
  StoreStage(1);
  Boot();
  PathTrace* trace = PathTrace::Install();
  auto* line = trace->gameObject()->GetComponent<Engine::LineRenderer>();
  Frames(10);
  EXPECT_EQ(trace->Path().DrawCount(), 0);  // nothing while waiting
  Tap("PlayButton");
  Frames(120);
  ASSERT_EQ(trace->Path().DrawCount(), 1);
  const int count = trace->Path().GetPositionCount(0);
  ASSERT_GT(count, 10);
  ASSERT_EQ(line->positionCount(), count);
  const glm::vec3 vehicle = Game()->Player()->transform()->position();
  EXPECT_NEAR(line->GetPosition(count - 1).z, vehicle.z, 0.5f);  // the moving end is the vehicle
  for (int i = 1; i + 1 < count; ++i)
    EXPECT_NEAR(glm::distance(line->GetPosition(i - 1), line->GetPosition(i)),
                PathTrace::PointSpacing, 1e-3f);
  EXPECT_GT(line->GetPosition(count - 2).z, line->GetPosition(0).z);

  Game()->GameOver(false);
  Frames(5);
  EXPECT_EQ(line->positionCount(), count);  // the line stays on the result screen
  ASSERT_TRUE(PressOkAndReload());
  EXPECT_EQ(line->positionCount(), 0);
}

}  // namespace
