#include <gtest/gtest.h>

#include "engine/core/CoreFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

using namespace Engine;

namespace {

class FrameLoop : public TestSupport::CoreFixture {};

TEST_F(FrameLoop, FixedStepsFollowTheScaledFrameTime) {
  struct Case {
    float frame;
    float timeScale;
    int frames;
    long expectedSteps;
  };
  const Case cases[] = {
      {1.0f / 60, 1, 60, 50},     // 1 s of frames -> 50 steps of 0.02 s
      {0.02f, 1, 10, 10},         // one step per frame
      {0.05f, 1, 4, 10},          // 2 or 3 steps per frame, 10 in all
      {1.0f / 30, 0.5f, 30, 25},  // half speed: 0.5 s of game time
      {0.1f, 2, 5, 40},           // double speed (8 per frame, at the cap)
  };
  for (const Case& c : cases) {
    TearDown();
    SetUp();
    Time::SetTimeScale(c.timeScale);
    const long before = runtime->fixedStepCount();
    for (int i = 0; i < c.frames; ++i) runtime->Frame(c.frame);
    EXPECT_EQ(runtime->fixedStepCount() - before, c.expectedSteps)
        << "frame " << c.frame << " scale " << c.timeScale;
  }
}

TEST_F(FrameLoop, TimeScaleZeroStopsGameTimeButNotUnscaledTime) {
  Time::SetTimeScale(0);
  const double t0 = Time::time();
  const double u0 = Time::unscaledTime();
  Frames(30);
  EXPECT_EQ(runtime->fixedStepCount(), 0);
  EXPECT_DOUBLE_EQ(Time::time(), t0);
  EXPECT_NEAR(Time::unscaledTime() - u0, 0.5, 1e-6);
  EXPECT_EQ(Time::DeltaTime(), 0.0f);
  EXPECT_GT(Time::UnscaledDeltaTime(), 0.0f);
  EXPECT_EQ(Time::frameCount(), 30);
}

TEST_F(FrameLoop, ALongHitchIsCappedInsteadOfSpiralling) {
  runtime->Frame(5.0f);  // five seconds in one frame
  EXPECT_LE(runtime->fixedStepsLastFrame(), Runtime::MaxFixedStepsPerFrame);
  EXPECT_LE(Time::DeltaTime(), Time::MaximumDeltaTime());
  // What the capped frame could not step is dropped: the next frames step only their own time.
  long steps = 0;
  for (int i = 0; i < 3; ++i) {
    runtime->Frame(1.0f / 60);
    EXPECT_LE(runtime->fixedStepsLastFrame(), 1) << "frame " << i + 1 << " after the hitch";
    steps += runtime->fixedStepsLastFrame();
  }
  EXPECT_LE(steps, 2);  // 0.05 s of frames hold two steps of 0.02 s
}

TEST_F(FrameLoop, FixedUpdateSeesTheFixedStepAsDeltaTime) {
  struct Probe : Behaviour {
    float seen = -1;
    void FixedUpdate() override { seen = Time::DeltaTime(); }
  };
  auto* p = GameObject::Create("P")->AddComponent<Probe>();
  Frames(3);
  EXPECT_FLOAT_EQ(p->seen, 0.02f);
}

TEST_F(FrameLoop, RandomStateCanBeReadReplacedAndReseeded) {
  Random::InitState(7);
  const Random::State saved = Random::GetState();
  const float a = Random::value();
  const int b = Random::Range(0, 100);
  Random::SetState(saved);
  EXPECT_EQ(Random::value(), a);
  EXPECT_EQ(Random::Range(0, 100), b);
  Random::InitState(7);
  EXPECT_EQ(Random::GetState(), saved);
  Random::InitState(8);
  EXPECT_FALSE(Random::GetState() == saved);
  for (int i = 0; i < 1000; ++i) {
    const float v = Random::Range(-1.0f, 1.0f);
    ASSERT_GE(v, -1.0f);
    ASSERT_LE(v, 1.0f);
    const int n = Random::Range(3, 6);
    ASSERT_GE(n, 3);
    ASSERT_LT(n, 6);
  }
}

// The frame loop calls only the callbacks a behaviour's class overrides; every override must
// still be reached, wherever it is declared and however it is reached.
struct Counts {
  int fixed = 0, update = 0, late = 0;
};
class Updates : public Behaviour {
 public:
  Counts* counts = nullptr;
  void Update() override { ++counts->update; }
};
class InheritsUpdates : public Updates {};
class HidesItsCallbacks : public Behaviour {
 public:
  Counts* counts = nullptr;

 protected:
  void FixedUpdate() override { ++counts->fixed; }

 private:
  void LateUpdate() override { ++counts->late; }
};
class NoCallbacks : public Behaviour {};

static_assert(FrameCallbacksOf<NoCallbacks>() == 0);
static_assert(FrameCallbacksOf<InheritsUpdates>() == UpdateCallback);
static_assert(FrameCallbacksOf<HidesItsCallbacks>() == (FixedUpdateCallback | LateUpdateCallback));

TEST_F(FrameLoop, EveryOverriddenFrameCallbackIsCalled) {
  Counts direct, inherited, hidden;
  GameObject* go = GameObject::Create("callbacks");
  go->AddComponent<Updates>()->counts = &direct;
  go->AddComponent<InheritsUpdates>()->counts = &inherited;
  go->AddComponent<HidesItsCallbacks>()->counts = &hidden;
  go->AddComponent<NoCallbacks>();
  runtime->RunFrames(2);  // Start runs before the first frame's updates
  const Counts before[] = {direct, inherited, hidden};
  runtime->Frame(0.02f);  // exactly one fixed step
  EXPECT_EQ(direct.update - before[0].update, 1);
  EXPECT_EQ(inherited.update - before[1].update, 1);
  EXPECT_EQ(hidden.fixed - before[2].fixed, 1);
  EXPECT_EQ(hidden.late - before[2].late, 1);
}

}  // namespace
