// The value animators on game time: half-way, the exact end, stop, time scale 0, zero
// intervals (which complete at once instead of dividing by zero), and rotations.
#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Graphic.h"
#include "framework/components/ValueAnimators.h"
#include "support/EngineFixture.h"

namespace {

class ValueAnimatorsTest : public TestSupport::EngineFixture {
 protected:
  template <class T>
  T* Make() {
    return Engine::GameObject::Create("Animated")->AddComponent<T>();
  }
};

TEST_F(ValueAnimatorsTest, MoveToIsHalfWayAtHalfTimeAndEndsOnTheTarget) {
  auto* m = Make<MoveTo>();
  int done = 0;
  m->ChangePosition(
      {4, 0, 0}, 0.5f, [&done] { ++done; }, EasingType::Linear);
  Frames(15);
  EXPECT_NEAR(m->transform()->position().x, 2, 1e-3f);
  Frames(20);
  EXPECT_EQ(m->transform()->position(), glm::vec3(4, 0, 0));
  EXPECT_EQ(done, 1);
}

TEST_F(ValueAnimatorsTest, SmoothIsHalfWayAtHalfTimeButSlowAtTheStart) {
  auto* s = Make<LocalScaleTo>();
  s->ChangeLocalScale({0, 0, 0}, {2, 2, 2}, 1, EasingType::Smooth);
  Frames(6);
  EXPECT_LT(s->transform()->localScale().x, 0.2f * 0.5f);
  Frames(24);
  EXPECT_NEAR(s->transform()->localScale().x, 1, 1e-3f);
}

TEST_F(ValueAnimatorsTest, StopLeavesTheValueWhereItIsWithoutTheCallback) {
  auto* c = Make<ImageColorTo>();
  auto* image = c->gameObject()->AddComponent<Engine::Image>();
  c->Awake();  // finds the image added after it
  int done = 0;
  c->ChangeColor({0, 0, 0, 1}, {1, 1, 1, 1}, 1, [&done] { ++done; });
  Frames(30);
  c->Stop();
  Frames(60);
  EXPECT_NEAR(image->color.r, 0.5f, 1e-3f);
  EXPECT_EQ(done, 0);
}

// A zero interval completes inside the call, even while the time scale is 0: no NaN.
TEST_F(ValueAnimatorsTest, AZeroIntervalCompletesAtOnceAtTimeScaleZero) {
  auto* m = Make<MoveTo>();
  Engine::Time::SetTimeScale(0);
  int done = 0;
  m->ChangePosition(
      {1, 2, 3}, 0, [&done] { ++done; }, EasingType::Linear);
  Frames(3);
  Engine::Time::SetTimeScale(1);
  EXPECT_EQ(m->transform()->position(), glm::vec3(1, 2, 3));
  EXPECT_EQ(done, 1);
  m->ChangePosition({5, 0, 0}, 1, EasingType::Linear);
  Engine::Time::SetTimeScale(0);
  Frames(30);
  Engine::Time::SetTimeScale(1);
  EXPECT_EQ(m->transform()->position(), glm::vec3(1, 2, 3));  // game time stood still
}

// q and -q are one rotation: a turn to -q of a nearby rotation takes the short way.
TEST_F(ValueAnimatorsTest, RotateToTakesTheShorterWay) {
  auto* r = Make<RotateTo>();
  const glm::quat target = glm::angleAxis(glm::radians(20.0f), glm::vec3(0, 1, 0));
  r->ChangeRotation(-target, 1, EasingType::Linear);
  Frames(30);
  const float angle = glm::degrees(glm::angle(r->transform()->rotation()));
  EXPECT_NEAR(std::min(angle, 360 - angle), 10, 0.1f);
  Frames(31);
  EXPECT_NEAR(std::abs(glm::dot(r->transform()->rotation(), target)), 1, 1e-5f);
}

TEST_F(ValueAnimatorsTest, RotateToZTurnsOnFromTheCurrentAngle) {
  auto* r = Make<RotateToZ>();
  r->transform()->SetEulerAngles({0, 0, 30});
  r->ChangeRotation(90, 1, EasingType::Linear);
  Frames(61);
  EXPECT_NEAR(r->transform()->eulerAngles().z, 120, 1e-2f);
}

TEST_F(ValueAnimatorsTest, ANewChangeReplacesTheRunningOneAndItsCallback) {
  auto* m = Make<MoveTo>();
  int first = 0, second = 0;
  m->ChangePosition(
      {10, 0, 0}, 1, [&first] { ++first; }, EasingType::Linear);
  Frames(30);
  m->ChangePosition(
      {0, 0, 0}, 0.5f, [&second] { ++second; }, EasingType::Linear);
  Frames(15);
  EXPECT_NEAR(m->transform()->position().x, 2.5f, 1e-2f);  // from where the first had got to
  Frames(60);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
}

TEST_F(ValueAnimatorsTest, CurveBounds) {
  EXPECT_EQ(AnimationCurveExtensions::GetMax(AnimationCurveExtensions::Smooth10()), 1);
  EXPECT_EQ(AnimationCurveExtensions::GetMin(AnimationCurveExtensions::Smooth01()), 0);
  EXPECT_FLOAT_EQ(AnimationCurveExtensions::Smooth01().Sample(0.5f).x, 0.5f);
}

}  // namespace
