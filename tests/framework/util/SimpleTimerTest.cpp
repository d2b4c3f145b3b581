#include "framework/util/SimpleTimer.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "support/EngineFixture.h"

namespace {

using TestSupport::Host;

class SimpleTimerTest : public TestSupport::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    host = Engine::GameObject::Create("host")->AddComponent<Host>();
    timer = std::make_unique<SimpleTimer>(host);
  }
  void TearDown() override {
    timer.reset();
    EngineFixture::TearDown();
  }
  void Frames(int n, float dt) {
    for (int i = 0; i < n; ++i) runtime->Frame(dt);
  }

  Host* host = nullptr;
  std::unique_ptr<SimpleTimer> timer;
  int done = 0;
};

TEST_F(SimpleTimerTest, EndsAtItsEndTimeAndCompletesOnce) {
  float most = 0;
  timer->StartTimer(
      2, [&](SimpleTimer* t) { most = std::max(most, t->ElapsedTime); }, [&] { ++done; });
  EXPECT_EQ(timer->ElapsedTime, 0.0f);
  Frames(25, 0.1f);
  EXPECT_EQ(timer->ElapsedTime, 2.0f);
  EXPECT_EQ(most, 2.0f);
  EXPECT_TRUE(timer->IsComplete());
  EXPECT_EQ(timer->RemainingTime(), 0.0f);
  EXPECT_EQ(done, 1);
}

TEST_F(SimpleTimerTest, CompletesOnTheFrameAfterReachingItsEnd) {
  timer->StartTimer(0.25f, [&] { ++done; });
  Frames(3, 0.1f);
  EXPECT_EQ(timer->ElapsedTime, 0.25f);
  EXPECT_EQ(done, 0);
  runtime->Frame(0.1f);
  EXPECT_EQ(done, 1);
}

struct Starter : Engine::Behaviour {
  SimpleTimer* timer = nullptr;
  void Update() override {
    if (Engine::Time::frameCount() == 2) timer->StartTimer();
  }
};

TEST_F(SimpleTimerTest, TheFrameItStartsInMeasuresNothing) {
  host->gameObject()->AddComponent<Starter>()->timer = timer.get();
  Frames(2, 0.1f);
  EXPECT_EQ(timer->ElapsedTime, 0.0f);
  Frames(1, 0.1f);
  EXPECT_FLOAT_EQ(timer->ElapsedTime, 0.1f);
}

TEST_F(SimpleTimerTest, ZeroEndCompletesAtOnce) {
  timer->StartTimer(0, [&] { ++done; });
  EXPECT_EQ(done, 1);
  Frames(5, 0.1f);
  EXPECT_EQ(done, 1);
}

TEST_F(SimpleTimerTest, WithoutAnEndRunsUntilCleared) {
  timer->StartTimer();
  Frames(30, 0.1f);
  EXPECT_FALSE(timer->IsComplete());
  EXPECT_NEAR(timer->ElapsedTime, 3.0f, 1e-4f);
  timer->ClearTimer();
  Frames(5, 0.1f);
  EXPECT_EQ(timer->ElapsedTime, 0.0f);
  EXPECT_EQ(timer->EndTime, 0.0f);
}

TEST_F(SimpleTimerTest, UnscaledTimerRunsWhilePausedAndTimeScaleMultiplies) {
  Engine::Time::SetTimeScale(0);
  timer->StartTimerUnscaled(10, nullptr);
  timer->TimeScale = 2;
  Frames(5, 0.25f);
  EXPECT_NEAR(timer->ElapsedTime, 2.5f, 1e-5f);
  EXPECT_NEAR(timer->RemainingTimeRatio(), 0.75f, 1e-5f);
  SimpleTimer scaled(host);
  scaled.StartTimer();
  Frames(3, 0.25f);
  EXPECT_EQ(scaled.ElapsedTime, 0.0f);
}

TEST_F(SimpleTimerTest, RestartReplacesTheRunningTimer) {
  int updates = 0;
  timer->StartTimer(
      5, [&](SimpleTimer*) { ++updates; }, [&] { ++done; });
  Frames(2, 0.1f);
  timer->StartTimer(0.1f, [&] { done += 10; });
  Frames(5, 0.1f);
  EXPECT_EQ(updates, 2);
  EXPECT_EQ(done, 10);
}

TEST_F(SimpleTimerTest, OwnerDestroyedEndsTheTimerWithoutCompleting) {
  timer->StartTimer(0.3f, [&] { ++done; });
  Frames(1, 0.1f);
  Engine::Destroy(host->gameObject());
  Frames(10, 0.1f);
  EXPECT_EQ(done, 0);
  EXPECT_EQ(Engine::Timers::ActiveCount(), 0);
}

}  // namespace
