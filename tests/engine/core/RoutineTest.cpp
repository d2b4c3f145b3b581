/*
 * Starts coroutines on a host behaviour and checks when each kind of wait resumes and what ends a
 * routine early. StartRoutine runs the body up to its first wait; after that, frame steps resume
 * it. The routines report through pointers to the test's locals, which therefore have to outlive
 * every frame in which a routine may still resume.
 */
#include <gtest/gtest.h>

#include "engine/core/CoreFixture.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "support/EngineFixture.h"

using namespace Engine;

namespace {

class Routines : public TestSupport::CoreFixture {};

using TestSupport::Host;

// Notes the frame number before each wait and -1 after the last. With n = 3, started in frame 0,
// the list ends as 0, 1, 2, -1; a routine that is stopped early never adds the -1.
Routine CountFrames(std::vector<long>* frames, int n) {
  for (int i = 0; i < n; ++i) {
    frames->push_back(Time::frameCount());
    co_await NextFrame{};
  }
  frames->push_back(-1);
}

TEST_F(Routines, RunsAtOnceThenOncePerFrame) {
  auto* host = GameObject::Create("Host")->AddComponent<Host>();
  std::vector<long> frames;
  const RoutineId id = StartRoutine(host, CountFrames(&frames, 3));
  EXPECT_EQ(frames.size(), 1u) << "runs up to its first wait inside StartRoutine";
  EXPECT_TRUE(IsRoutineRunning(id));
  Frames(5);
  EXPECT_EQ(frames, (std::vector<long>{0, 1, 2, -1}));
  EXPECT_FALSE(IsRoutineRunning(id));
}

Routine Wait(float seconds, bool real, int* done) {
  if (real) {
    co_await WaitForSecondsRealtime{seconds};
  } else {
    co_await WaitForSeconds{seconds};
  }
  ++*done;
}

TEST_F(Routines, GameSecondsPauseAtTimeScaleZeroRealSecondsDoNot) {
  auto* host = GameObject::Create("Host")->AddComponent<Host>();
  int game = 0, real = 0;
  StartRoutine(host, Wait(0.5f, false, &game));
  StartRoutine(host, Wait(0.5f, true, &real));
  Time::SetTimeScale(0);
  // Sixty frames of 1/60 s make one real second, enough for the real wait of 0.5 s, while game
  // time stands still.
  Frames(60);
  EXPECT_EQ(game, 0);
  EXPECT_EQ(real, 1);
  Time::SetTimeScale(1);
  Frames(31);
  EXPECT_EQ(game, 1);
}

Routine FixedSteps(long* steps) {
  for (;;) {
    co_await WaitForFixedUpdate{};
    ++*steps;
  }
}

TEST_F(Routines, FixedWaitsResumeOncePerPhysicsStepAndEndWithTheObject) {
  auto* host = GameObject::Create("Host")->AddComponent<Host>();
  long steps = 0;
  const RoutineId id = StartRoutine(host, FixedSteps(&steps));
  Frames(60);
  EXPECT_EQ(steps, runtime->fixedStepCount());
  host->gameObject()->SetActive(false);
  EXPECT_FALSE(IsRoutineRunning(id)) << "deactivating the object ends its routines";
  // Activating the host again must not revive the routine: the count stays at the 50 steps that
  // the first 60 frames, one second, gave at 0.02 s each.
  host->gameObject()->SetActive(true);
  Frames(10);
  EXPECT_EQ(steps, 50);
}

TEST_F(Routines, StoppedRoutinesNeverResume) {
  auto* host = GameObject::Create("Host")->AddComponent<Host>();
  std::vector<long> frames;
  const RoutineId id = StartRoutine(host, CountFrames(&frames, 10));
  Frames(2);
  StopRoutine(id);
  Frames(5);
  // One entry from the start and one from each of the two frames; the five frames after the stop
  // add none.
  EXPECT_EQ(frames.size(), 3u);
  // Destroying the owner ends them too.
  std::vector<long> more;
  StartRoutine(host, CountFrames(&more, 10));
  Destroy(host->gameObject());
  Frames(3);
  EXPECT_EQ(more.size(), 1u);
}

}  // namespace
