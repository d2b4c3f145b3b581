#include "framework/util/BehaviourExtensions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "support/EngineFixture.h"

using Engine::Time;

namespace {

using TestSupport::Host;

class BehaviourExtensionsTest : public TestSupport::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    host = Engine::GameObject::Create("host")->AddComponent<Host>();
  }
  // Records calls as text so whole sequences compare at once.
  std::function<void(float)> Floats() {
    return [this](float v) { log.push_back(v); };
  }
  std::function<void()> Done() {
    return [this] { ++done; };
  }
  void Frames(int n, float dt) {
    for (int i = 0; i < n; ++i) runtime->Frame(dt);
  }

  Host* host = nullptr;
  std::vector<float> log;
  int done = 0;
};

TEST_F(BehaviourExtensionsTest, LerpPassesARisingSeriesThenExactlyOne) {
  BehaviourExtensions::CallLerp(host, 0.5f, Floats(), Done());
  EXPECT_EQ(log, std::vector<float>{0});  // act(0) inside the call
  Frames(4, 0.1f);
  EXPECT_EQ(done, 0);
  Frames(1, 0.1f);
  ASSERT_EQ(log.size(), 6u);
  const float expected[] = {0, 0.2f, 0.4f, 0.6f, 0.8f};
  for (int i = 0; i < 5; ++i) EXPECT_FLOAT_EQ(log[i], expected[i]);
  EXPECT_EQ(log.back(), 1.0f);
  EXPECT_EQ(done, 1);
  Frames(3, 0.1f);
  EXPECT_EQ(log.size(), 6u);
}

TEST_F(BehaviourExtensionsTest, WaitForFrameZeroCallsInsideTheCall) {
  EXPECT_EQ(BehaviourExtensions::CallWaitForFrame(host, 0, Done()), 0u);
  EXPECT_EQ(done, 1);
  BehaviourExtensions::CallWaitForFixedUpdate(host, -1, Done());
  EXPECT_EQ(done, 2);
}

TEST_F(BehaviourExtensionsTest, WaitForFramesCountsFrames) {
  BehaviourExtensions::CallWaitForFrame(host, 3, Done());
  BehaviourExtensions::CallWaitForOneFrame(host, Done());
  Frames(1, 0.1f);
  EXPECT_EQ(done, 1);
  Frames(1, 0.1f);
  EXPECT_EQ(done, 1);
  Frames(1, 0.1f);
  EXPECT_EQ(done, 2);
}

TEST_F(BehaviourExtensionsTest, WaitForFixedUpdateCountsPhysicsSteps) {
  BehaviourExtensions::CallWaitForOneFixedUpdate(host, Done());
  BehaviourExtensions::CallWaitForFixedUpdate(host, 3, Done());
  Time::SetTimeScale(0);  // no physics steps while paused
  Frames(10, 0.02f);
  EXPECT_EQ(done, 0);
  Time::SetTimeScale(1);
  Frames(1, 0.02f);
  EXPECT_EQ(done, 1);
  Frames(2, 0.02f);
  EXPECT_EQ(done, 2);
}

TEST_F(BehaviourExtensionsTest, WaitForSecondsStandsStillWhilePaused) {
  BehaviourExtensions::CallWaitForSeconds(host, 0.3f, Done());
  BehaviourExtensions::CallWaitForRealTimeSeconds(host, 0.3f, [this] { done += 10; });
  Time::SetTimeScale(0);
  Frames(4, 0.1f);
  EXPECT_EQ(done, 10);
  Time::SetTimeScale(1);
  Frames(4, 0.1f);
  EXPECT_EQ(done, 11);
}

TEST_F(BehaviourExtensionsTest, GameTimeProgressMayPassTheEndButRealTimeEndsExactly) {
  std::vector<float> real;
  BehaviourExtensions::CallWaitForSeconds(host, 0.25f, Floats(), Done());
  BehaviourExtensions::CallWaitForRealTimeSeconds(
      host, 0.25f, [&](float v) { real.push_back(v); }, [this] { done += 10; });
  Frames(3, 0.1f);
  ASSERT_EQ(log.size(), 4u);
  EXPECT_GT(log.back(), 0.25f);
  EXPECT_FLOAT_EQ(log.back(), 0.3f);
  ASSERT_EQ(real.size(), 4u);
  EXPECT_EQ(real.back(), 0.25f);
  EXPECT_EQ(done, 11);
}

TEST_F(BehaviourExtensionsTest, TimerTicksOnSinglePrecisionSums) {
  std::vector<std::string> events;
  int frame = 0;
  BehaviourExtensions::CallTimer(
      host, 1, 0, 0.25f,
      [&](int n) { events.push_back(std::to_string(frame) + ":" + std::to_string(n)); },
      [&] { events.push_back(std::to_string(frame) + ":done"); });
  EXPECT_TRUE(events.empty());
  for (frame = 1; frame <= 12; ++frame) runtime->Frame(0.1f);
  EXPECT_EQ(events, (std::vector<std::string>{"3:2", "5:3", "8:4", "10:5", "10:done"}));
}

TEST_F(BehaviourExtensionsTest, TimerDeliversEveryTickOfALongFrame) {
  std::vector<int> ticks;
  BehaviourExtensions::CallTimer(host, 0.3f, 0.1f, [&](int n) { ticks.push_back(n); });
  runtime->Frame(0.3f);
  EXPECT_EQ(ticks, (std::vector<int>{2, 3, 4}));
}

TEST_F(BehaviourExtensionsTest, FirstTimeAtTheIntervalTicksOnTheFirstFrame) {
  std::vector<int> ticks;
  BehaviourExtensions::CallTimer(host, 1, 0.5f, 0.5f, [&](int n) { ticks.push_back(n); });
  runtime->Frame(0.1f);
  EXPECT_EQ(ticks, std::vector<int>{2});
}

TEST_F(BehaviourExtensionsTest, RealtimeTimerTicksOnTheClockEvenWhilePaused) {
  std::vector<int> ticks;
  Time::SetTimeScale(0);
  BehaviourExtensions::CallTimerRealtime(
      host, 2.5f, 1, [&](int n) { ticks.push_back(n); }, Done());
  EXPECT_EQ(ticks, std::vector<int>{1});
  Frames(4, 0.25f);
  EXPECT_EQ(ticks, (std::vector<int>{1, 2}));
  Frames(4, 0.25f);
  EXPECT_EQ(ticks, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(done, 0);
  Frames(2, 0.25f);
  EXPECT_EQ(done, 1);
}

TEST_F(BehaviourExtensionsTest, TimerRefusesAZeroInterval) {
  EXPECT_EQ(BehaviourExtensions::CallTimer(host, 1, 0, [](int) {}), 0u);
  EXPECT_FALSE(Engine::Log::Errors().empty());
}

TEST_F(BehaviourExtensionsTest, FixedLerpsAdvanceByThePhysicsStep) {
  std::vector<float> unscaled;
  BehaviourExtensions::CallFixedLerp(host, 0.1f, Floats(), Done());
  Time::SetTimeScale(0.5f);  // a step of 0.02 game seconds stands for 0.04 real ones
  BehaviourExtensions::CallFixedLerpRealTime(host, 0.2f, [&](float v) { unscaled.push_back(v); });
  Frames(10, 0.04f);  // one physics step each
  // Both advance 0.2 per step: about five steps, ending with exactly 1.
  for (const auto* values : {&log, &unscaled}) {
    ASSERT_GE(values->size(), 6u);
    ASSERT_LE(values->size(), 7u);
    EXPECT_TRUE(std::is_sorted(values->begin(), values->end()));
    EXPECT_FLOAT_EQ((*values)[1], 0.2f);
    EXPECT_EQ(values->back(), 1.0f);
    EXPECT_LT((*values)[values->size() - 2], 1.0f);
  }
  EXPECT_EQ(done, 1);
}

TEST_F(BehaviourExtensionsTest, RealtimeAndSmoothLerpsEndWithOne) {
  std::vector<float> smooth;
  Time::SetTimeScale(0);
  BehaviourExtensions::CallLerpRealtime(host, 0.5f, Floats(), Done());
  BehaviourExtensions::CallLerp(
      host, 0.5f, [](float) {}, [this] { done += 100; });
  Frames(2, 0.25f);
  EXPECT_EQ(log, (std::vector<float>{0, 0.5f, 1}));
  EXPECT_EQ(done, 1);  // the game-time lerp waits for the clock to move
  Time::SetTimeScale(1);
  BehaviourExtensions::CallLerpSmooth(
      host, 0.5f, [&](float v) { smooth.push_back(v); }, Done());
  Frames(30, 0.1f);
  EXPECT_EQ(smooth.back(), 1.0f);
  EXPECT_EQ(done, 102);
}

enum class StopBy { SafeStop, Deactivate, Destroy };

class StoppedRoutines : public BehaviourExtensionsTest,
                        public ::testing::WithParamInterface<StopBy> {};

TEST_P(StoppedRoutines, MakeNoFurtherCalls) {
  const Engine::RoutineId id = BehaviourExtensions::CallLerp(host, 1, Floats(), Done());
  ASSERT_NE(id, 0u);
  Frames(2, 0.1f);
  switch (GetParam()) {
    case StopBy::SafeStop:
      BehaviourExtensions::SafeStopRoutine(host, id);
      break;
    case StopBy::Deactivate:
      host->gameObject()->SetActive(false);
      break;
    case StopBy::Destroy:
      Engine::Destroy(host->gameObject());
      break;
  }
  Frames(20, 0.1f);
  EXPECT_EQ(log.size(), 3u);
  EXPECT_EQ(done, 0);
}

INSTANTIATE_TEST_SUITE_P(Ways, StoppedRoutines,
                         ::testing::Values(StopBy::SafeStop, StopBy::Deactivate, StopBy::Destroy));

TEST_F(BehaviourExtensionsTest, SafeStopIgnoresNone) {
  // None, as a caller keeps it for a routine that ended inside its starting call.
  const Engine::RoutineId none = BehaviourExtensions::CallWaitForFrame(host, 0, Done());
  ASSERT_EQ(none, 0u);
  BehaviourExtensions::CallLerp(host, 0.3f, Floats(), Done());
  BehaviourExtensions::SafeStopRoutine(host, none);
  BehaviourExtensions::SafeStopRoutine(nullptr, none);
  Frames(5, 0.1f);
  // The host's running routine is untouched: it reaches 1 and calls back.
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.back(), 1.0f);
  EXPECT_EQ(done, 2);
}

}  // namespace
