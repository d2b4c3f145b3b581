/*
 * Tweens are created through the Tweens factories, configured by chained calls and then advanced
 * by stepping the runtime, 60 frames to the second. Nothing is written in the creating call; each
 * later tick sets the value and then reports through OnUpdate, and OnComplete follows once at the
 * end. The tests look at the values in mid-flight, at the end and after a kill or a destroyed
 * object, and check that a finished or killed tween is no longer active.
 */
#include "engine/tween/Tween.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "support/EngineFixture.h"

using namespace Engine;

namespace {

class TweenTest : public TestSupport::EngineFixture {
 protected:
  GameObject* Make(const char* name = "box") { return GameObject::Create(name); }
};

TEST_F(TweenTest, MoveReachesEndAndCompletesOnce) {
  Transform* t = Make()->transform();
  int completed = 0;
  Tweens::Move(t, {0, 0, 10}, 0.5f)->SetEase(Ease::OutSine)->OnComplete([&] { ++completed; });
  EXPECT_EQ(t->position(), glm::vec3(0));  // nothing happens inside the creating call
  runtime->RunFrames(20);
  EXPECT_LT(t->position().z, 10.0f);
  // 20 frames are a third of a second, two thirds of the duration. Sin(60°) is about 0.866, which
  // puts z near 8.7, where a linear ease would give 6.7.
  EXPECT_GT(t->position().z, 5.0f);  // out-sine is past half way at 2/3 of the time
  runtime->RunFrames(20);
  EXPECT_EQ(t->position(), glm::vec3(0, 0, 10));
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, EasesMapEndsAndLinearIsIdentity) {
  // The loop walks the enum by number, so it reaches every ease only while the values run without
  // gaps from Linear to InOutBack.
  for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::InOutBack); ++e) {
    EXPECT_EQ(Evaluate(static_cast<Ease>(e), 0), 0) << e;
    EXPECT_FLOAT_EQ(Evaluate(static_cast<Ease>(e), 1), 1) << e;
  }
  EXPECT_FLOAT_EQ(Evaluate(Ease::Linear, 0.3f), 0.3f);
  EXPECT_NEAR(Evaluate(Ease::OutSine, 0.5f), std::sin(3.14159265f / 4), 1e-6f);
  EXPECT_LT(Evaluate(Ease::InBack, 0.2f), 0.0f);  // backs off before going
}

TEST_F(TweenTest, KillStopsWithoutCompletingAndKillCompleteJumpsToEnd) {
  float a = 0, b = 0;
  int doneA = 0, doneB = 0;
  auto ta = Tweens::Value(0, 1, 1, [&](float v) { a = v; })->OnComplete([&] { ++doneA; });
  auto tb = Tweens::Value(0, 1, 1, [&](float v) { b = v; })->OnComplete([&] { ++doneB; });
  runtime->RunFrames(10);
  ta->Kill();
  // Passing true jumps to the end value and runs OnComplete inside this call, so b and doneB can
  // be checked before another frame runs.
  tb->Kill(true);
  const float aAtKill = a;
  EXPECT_EQ(b, 1.0f);
  EXPECT_EQ(doneB, 1);
  // 90 frames are well past the one-second duration, so a tween that had merely paused would show
  // up here.
  runtime->RunFrames(90);
  EXPECT_EQ(a, aAtKill);
  EXPECT_EQ(doneA, 0);
  EXPECT_EQ(doneB, 1);
  EXPECT_FALSE(ta->IsActive());
}

TEST_F(TweenTest, LinkedTweenDiesWithItsObjectWithoutCompleting) {
  GameObject* owner = Make("owner");
  float v = 0;
  int done = 0;
  auto tw =
      Tweens::Value(0, 1, 1, [&](float x) { v = x; })->SetLink(owner)->OnComplete([&] { ++done; });
  runtime->RunFrames(5);
  Destroy(owner);
  // Taken after Destroy, which is deferred, so the frames that follow may not write even one more
  // value.
  const float atDestroy = v;
  runtime->RunFrames(90);
  EXPECT_EQ(v, atDestroy);
  EXPECT_EQ(done, 0);
  EXPECT_FALSE(tw->IsActive());
}

TEST_F(TweenTest, TransformTweenStopsWhenTheTransformIsDestroyed) {
  GameObject* go = Make();
  // There is no SetLink here: a transform tween must notice for itself that its target is gone.
  auto tw = Tweens::LocalMove(go->transform(), {5, 0, 0}, 1);
  runtime->RunFrames(3);
  Destroy(go);
  runtime->RunFrames(3);  // must not write into the dead transform
  EXPECT_FALSE(tw->IsActive());
}

// One clock, one time scale and whether the tween should move at all under that pair.
struct UpdateCase {
  TweenUpdate kind;
  float timeScale;
  bool advances;
};

class TweenUpdateKinds : public TweenTest, public ::testing::WithParamInterface<UpdateCase> {};

TEST_P(TweenUpdateKinds, AdvanceOnTheirOwnClock) {
  const UpdateCase c = GetParam();
  Time::SetTimeScale(c.timeScale);
  int fixedSteps = 0, updates = 0;
  // The number of physics steps in a second depends on the time scale, so it is counted rather
  // than assumed.
  runtime->onPhysicsStep.Add([&](float) { ++fixedSteps; });
  float v = 0;
  // Linear from 0 to 100 over 100 s is one unit a second, so v reads directly as the seconds this
  // tween's clock has run.
  Tweens::Value(0, 100, 100, [&](float x) { v = x; })
      ->SetEase(Ease::Linear)
      ->SetUpdate(c.kind)
      ->OnUpdate([&] { ++updates; });
  runtime->RunFrames(60);
  if (!c.advances) {
    EXPECT_EQ(v, 0.0f);
    return;
  }
  // One real second went by: the tween moved by its own clock's share of it.
  const float expected = c.kind == TweenUpdate::Fixed      ? fixedSteps * 0.02f
                         : c.kind == TweenUpdate::Unscaled ? 1.0f
                                                           : c.timeScale;
  // At scale 0.5 a Normal tween should read 0.5 and an Unscaled one 1. A Fixed one reads 0.02 for
  // each step counted, so 50 steps would give 1.
  EXPECT_NEAR(v, expected, 1e-3f);
  // Fixed tweens update once per physics step, the others once per rendered frame.
  EXPECT_EQ(updates, c.kind == TweenUpdate::Fixed ? fixedSteps : 60);
}

INSTANTIATE_TEST_SUITE_P(Clocks, TweenUpdateKinds,
                         ::testing::Values(UpdateCase{TweenUpdate::Normal, 1, true},
                                           UpdateCase{TweenUpdate::Normal, 0.5f, true},
                                           UpdateCase{TweenUpdate::Normal, 0, false},
                                           UpdateCase{TweenUpdate::Fixed, 1, true},
                                           UpdateCase{TweenUpdate::Fixed, 0.5f, true},
                                           UpdateCase{TweenUpdate::Fixed, 0, false},
                                           UpdateCase{TweenUpdate::Unscaled, 0, true},
                                           UpdateCase{TweenUpdate::Unscaled, 1, true}));

TEST_F(TweenTest, DelayHoldsTheStartAndTheStartValueIsTakenAfterIt) {
  float x = 2;
  Tweens::To([&] { return x; }, [&](float v) { x = v; }, 4, 0.5f)->SetDelay(0.5f);
  runtime->RunFrames(20);
  EXPECT_EQ(x, 2.0f);
  x = 3;  // the tween starts from where the value is when the delay ends
  // That makes 31 frames, one past the 30 of the delay, so the tween has only just begun.
  runtime->RunFrames(11);
  // Had the start value been taken at creation, x would now be a little over 2 and this would
  // fail.
  EXPECT_GT(x, 3.0f);
  EXPECT_LT(x, 4.0f);
  runtime->RunFrames(40);
  EXPECT_EQ(x, 4.0f);
}

TEST_F(TweenTest, IntegerTweenPassesWholeNumbersAndHitsTheEnd) {
  int v = 0;
  std::vector<int> seen;
  Tweens::ToInt([&] { return v; },
                [&](int n) {
                  v = n;
                  seen.push_back(n);
                },
                7, 0.4f)
      ->SetEase(Ease::Linear);
  runtime->RunFrames(30);
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen.back(), 7);
  // Rounding may repeat a number but must never step back on the way up.
  EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
}

TEST_F(TweenTest, TweenMadeDuringATickStartsOnTheNextOne) {
  int outerUpdates = 0, innerUpdates = 0;
  TweenPtr inner;
  Tweens::Value(0, 1, 1, [](float) {})->OnUpdate([&] {
    // The inner tween is made on the first update only, in the middle of a tick; its own first
    // update has to wait for the second frame.
    if (++outerUpdates == 1) {
      inner = Tweens::Value(0, 1, 1, [](float) {})->OnUpdate([&] { ++innerUpdates; });
    }
  });
  runtime->RunFrames(1);
  EXPECT_EQ(outerUpdates, 1);
  EXPECT_EQ(innerUpdates, 0);
  runtime->RunFrames(1);
  EXPECT_EQ(innerUpdates, 1);
}

TEST_F(TweenTest, KillDuringATickTakesEffectAtOnce) {
  int second = 0;
  TweenPtr b;
  // b is null while this lambda is made. It is held by reference and assigned below, before the
  // first tick can use it.
  Tweens::Value(0, 1, 1, [](float) {})->OnUpdate([&] { b->Kill(); });
  b = Tweens::Value(0, 1, 1, [](float) {})->OnUpdate([&] { ++second; });
  runtime->RunFrames(3);
  // The first tween ticks before the second, so the kill lands in the same tick in which b would
  // have had its first update.
  EXPECT_EQ(second, 0);
}

TEST_F(TweenTest, ShakePositionFadesAndReturnsToOrigin) {
  Transform* t = Make()->transform();
  t->SetLocalPosition({1, 2, 3});
  std::vector<float> dist;
  Tweens::ShakePosition(t, 1, glm::vec3(0.5f), 20, 90, true)->OnUpdate([&] {
    dist.push_back(glm::length(t->localPosition() - glm::vec3(1, 2, 3)));
  });
  runtime->RunFrames(70);
  EXPECT_EQ(t->localPosition(), glm::vec3(1, 2, 3));
  ASSERT_GE(dist.size(), 60u);
  // The first 20 updates cover the opening third of the shake, and those from 45 on its last
  // quarter, where the fade must have taken off more than half.
  const float early = *std::max_element(dist.begin(), dist.begin() + 20);
  const float late = *std::max_element(dist.begin() + 45, dist.end());
  EXPECT_GT(early, 0.1f);
  // Each axis may move by up to 0.5, so the furthest possible offset is the vector's length, about
  // 0.866.
  EXPECT_LE(early, glm::length(glm::vec3(0.5f)) + 1e-5f);
  EXPECT_LT(late, early * 0.5f);
}

TEST_F(TweenTest, ShakeWithoutFadeKeepsItsStrength) {
  Transform* t = Make()->transform();
  std::vector<float> dist;
  Tweens::ShakePosition(t, 1, {1, 0, 0}, 20, 0, false)->OnUpdate([&] {
    dist.push_back(std::abs(t->localPosition().x));
    EXPECT_EQ(t->localPosition().y, 0.0f);  // zero strength on an axis leaves it alone
  });
  runtime->RunFrames(61);
  const float late = *std::max_element(dist.begin() + 40, dist.end() - 5);
  // With fading off, the peaks late in the shake still reach the full strength of 1.
  EXPECT_NEAR(late, 1.0f, 0.05f);
}

TEST_F(TweenTest, ShakeRotationReturnsToOriginAndRepeatsForASeed) {
  auto shakeOnce = [&] {
    Transform* t = Make()->transform();
    // The start is a turned pose, so settling at the identity rotation instead of the origin would
    // be noticed.
    t->SetLocalEulerAngles({0, 30, 0});
    const glm::quat origin = t->localRotation();
    std::vector<glm::quat> path;
    // Seeded before the tween is made, so both runs draw the same sequence of random numbers.
    Random::InitState(99);
    Tweens::ShakeRotation(t, 0.5f, glm::vec3(20), 10)->OnUpdate([&] {
      path.push_back(t->localRotation());
    });
    // 40 frames outlast the 30 of the shake. The callback writes to the local path, so the tween
    // must be over before this lambda returns.
    runtime->RunFrames(40);
    // q and -q are the same rotation, so the dot product may be 1 or -1.
    EXPECT_NEAR(std::abs(glm::dot(t->localRotation(), origin)), 1.0f, 1e-6f);
    return path;
  };
  const auto first = shakeOnce();
  const auto second = shakeOnce();
  ASSERT_GE(first.size(), 30u);
  EXPECT_EQ(first, second);
  // Two motionless paths would also be equal; this shows that the shake really turned the object.
  EXPECT_NE(first[7], first.back());
}

}  // namespace
