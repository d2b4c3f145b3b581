// Particles and trails simulate on the CPU, so these run headless.
#include "engine/core/GameObject.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "support/EngineFixture.h"

namespace {

using namespace Engine;

class ParticleSystemTest : public TestSupport::EngineFixture {};

// The system stops only when emission is over and the last particle has died, so its end comes at
// the 1 s lifetime and not at the 0.5 s duration.
TEST_F(ParticleSystemTest, BurstLivesItsLifetimeThenSignalsTheEnd) {
  auto* ps = GameObject::Create("Sparks")->AddComponent<ParticleSystem>();
  ps->loop = false;
  ps->duration = 0.5f;
  // With no steady rate, the burst at time 0 is the sole source, which makes the count exactly 12.
  ps->rateOverTime = 0;
  ps->bursts = {{0, 12}};
  ps->startLifetime = 1.0f;
  int ended = 0;
  ps->onStopped.Add([&] { ++ended; });
  Frames(2);
  EXPECT_TRUE(ps->isPlaying());
  EXPECT_EQ(ps->particleCount(), 12);
  Frames(50);  // 0.87 s in all
  EXPECT_EQ(ps->particleCount(), 12);
  // 64 frames in all, about 1.07 s: just past the lifetime.
  Frames(12);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_EQ(ended, 1);
  Frames(10);
  EXPECT_EQ(ended, 1) << "the end is signalled once";
}

TEST_F(ParticleSystemTest, StopEndsEmissionAndClearDropsParticles) {
  auto* ps = GameObject::Create("Smoke")->AddComponent<ParticleSystem>();
  ps->rateOverTime = 60;
  Frames(30);
  // 60 per second over 30 frames (0.5 s) makes 30; the tolerance allows for one emission falling
  // on either side of a frame boundary.
  EXPECT_NEAR(ps->particleCount(), 30, 1);
  ps->Stop();
  const int before = ps->particleCount();
  Frames(1);
  // A bound and not an equality: particles may expire during this frame, but a rise would mean
  // emission went on.
  EXPECT_LE(ps->particleCount(), before);
  ps->Clear();
  EXPECT_EQ(ps->particleCount(), 0);
}

// A curve paired with the value MaxValueWithoutMultiplier must give for it.
struct LifetimeCase {
  MinMaxCurve curve;
  float largest;
};

// Curve modes take the highest key, two curves the highest of both, and two constants the larger
// one whichever field holds it. Keys that are all below zero give 0.
TEST_F(ParticleSystemTest, LargestStartLifetimeOfEachMode) {
  MinMaxCurve constant(1.2f);
  MinMaxCurve curve;
  curve.mode = CurveMode::Curve;
  curve.curve.keys = {{0, 0.5f}, {0.5f, 2}, {1, 1}};
  curve.curveMultiplier = 3;  // not part of the largest value
  MinMaxCurve negative = curve;
  negative.curve.keys = {{0, -1}, {1, -2}};
  MinMaxCurve twoCurves;
  twoCurves.mode = CurveMode::TwoCurves;
  twoCurves.curveMin.keys = {{0, 0.2f}};
  twoCurves.curveMax.keys = {{0, 0.4f}, {1, 0.9f}};
  MinMaxCurve twoConstants;
  twoConstants.mode = CurveMode::TwoConstants;
  twoConstants.constantMin = 3;
  twoConstants.constantMax = 1.5f;
  const LifetimeCase cases[] = {
      {constant, 1.2f}, {curve, 2}, {negative, 0}, {twoCurves, 0.9f}, {twoConstants, 3}};
  for (const auto& c : cases) EXPECT_FLOAT_EQ(c.curve.MaxValueWithoutMultiplier(), c.largest);
  // Evaluate does apply the multiplier: 0.25 lies halfway between the keys at 0 and 0.5, so 1.25 *
  // 3 = 3.75.
  EXPECT_FLOAT_EQ(curve.Evaluate(0.25f, 0), (0.5f + 2) / 2 * 3);
  // The second argument blends the two constants: halfway between 3 and 1.5 is 2.25.
  EXPECT_FLOAT_EQ(twoConstants.Evaluate(0, 0.5f), 2.25f);
}

TEST_F(ParticleSystemTest, TrailRecordsForgetsAndTakesEditedPoints) {
  auto* go = GameObject::Create("Shot");
  auto* trail = go->AddComponent<TrailRenderer>();
  trail->time = 0.5f;
  trail->minVertexDistance = 0.01f;
  for (int i = 0; i < 20; ++i) {
    // Each 0.5 step far exceeds minVertexDistance, so every frame records a point.
    go->transform()->SetPosition({0, 0, i * 0.5f});
    Frames(1);
  }
  // 0.5 s at 60 frames per second keeps about 30 points; 20 frames keep all.
  EXPECT_EQ(trail->positionCount(), 20);
  std::vector<glm::vec3> points;
  trail->GetPositions(points);
  // Lifts the points recorded at z 0 to 4.5 up to 5 and leaves later ones alone. Index 0 is the
  // oldest point, so it must read back as exactly 5.
  for (glm::vec3& p : points) p.z = std::max(p.z, 5.0f);
  trail->SetPositions(points);
  EXPECT_EQ(trail->GetPosition(0).z, 5.0f);
  // 40 frames are about 0.67 s without movement, longer than the 0.5 s a point is kept.
  for (int i = 0; i < 40; ++i) Frames(1);
  EXPECT_LE(trail->positionCount(), 1) << "points older than the trail's time go";
  trail->Clear();
  EXPECT_EQ(trail->positionCount(), 0);
}

// The second use follows a hide in mid-burst, the third a hide after the burst ended by itself;
// both must restart only with playOnAwake.
TEST_F(ParticleSystemTest, ShownAgainItPlaysAfreshWhenItPlaysOnAwake) {
  // A pooled hit effect: a single burst, hidden and shown again for each use.
  for (const bool playOnAwake : {true, false}) {
    auto* go = GameObject::Create("Hit");
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->playOnAwake = playOnAwake;
    ps->loop = false;
    ps->duration = 0.2f;
    ps->rateOverTime = 0;
    ps->bursts = {{0, 8}};
    ps->startLifetime = 0.3f;
    // Without playOnAwake the first burst needs an explicit start; showing the object again later
    // must not repeat it.
    if (!playOnAwake) ps->Play();
    Frames(2);
    ASSERT_EQ(ps->particleCount(), 8);
    go->SetActive(false);  // back to the pool while its particles still live
    EXPECT_EQ(ps->particleCount(), 0) << "hiding drops what was left";
    EXPECT_FALSE(ps->isPlaying());
    go->SetActive(true);
    Frames(2);
    EXPECT_EQ(ps->particleCount(), playOnAwake ? 8 : 0)
        << "second use, playOnAwake " << playOnAwake;
    // One second outlasts the 0.2 s duration plus the 0.3 s lifetime.
    Frames(60);  // the burst has run its course
    EXPECT_FALSE(ps->isPlaying());
    go->SetActive(false);
    go->SetActive(true);
    Frames(2);
    EXPECT_EQ(ps->particleCount(), playOnAwake ? 8 : 0) << "third use, playOnAwake " << playOnAwake;
    Engine::Destroy(go);
    Frames(1);
  }
}

}  // namespace

namespace {

using namespace Engine;

class ParticleTrailsTest : public TestSupport::EngineFixture {};

// Particles die at 0.25 s and their trails fade for another 0.25 s, so onStopped is due at about
// 0.5 s: not yet at frame 18 (0.3 s), but past by frame 34 (0.57 s).
TEST_F(ParticleTrailsTest, TrailsFollowTheirParticlesAndOutliveThem) {
  auto* ps = GameObject::Create("Sparks")->AddComponent<ParticleSystem>();
  ps->loop = false;
  ps->duration = 0.05f;
  ps->rateOverTime = 0;
  ps->bursts = {{0, 6}};
  ps->startLifetime = 0.25f;
  ps->trails.enabled = true;
  ps->trails.lifetime = 0.25f;
  int ended = 0;
  ps->onStopped.Add([&] { ++ended; });
  Frames(10);
  EXPECT_EQ(ps->trailCount(), 6);
  Frames(8);  // 0.3 s: the particles are gone, their trails still fade
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_EQ(ps->trailCount(), 6);
  EXPECT_EQ(ended, 0) << "the system ends with its last trail";
  Frames(16);
  EXPECT_EQ(ps->trailCount(), 0);
  EXPECT_EQ(ended, 1);
}

TEST_F(ParticleTrailsTest, SubEmittersEmitAtBirthAndDeathOnly) {
  auto* parent = GameObject::Create("Burst");
  auto* ps = parent->AddComponent<ParticleSystem>();
  ps->loop = false;
  ps->duration = 0.05f;
  ps->rateOverTime = 0;
  ps->bursts = {{0, 4}};
  ps->startLifetime = 0.2f;
  ps->startSpeed = 0;
  auto* child = GameObject::Create("Pops");
  child->transform()->SetParent(parent->transform(), false);
  auto* pops = child->AddComponent<ParticleSystem>();
  // Neither target plays by itself, so its particles can come only from the parent's births and
  // deaths.
  pops->playOnAwake = false;
  // Long enough that the pops born at 0.2 s are still alive when counted.
  pops->startLifetime = 1.0f;
  pops->startSpeed = 0;
  auto* other = GameObject::Create("Other")->AddComponent<ParticleSystem>();
  other->playOnAwake = false;
  ps->subEmittersEnabled = true;
  ps->subEmitters = {{pops, SubEmitterType::Death, 3},
                     {other, SubEmitterType::Birth, 2},
                     {other, SubEmitterType::Collision, 50},
                     {ps, SubEmitterType::Birth, 9}};  // itself: ignored, not endless
  Frames(2);
  // Four births times two. This also checks the self entry: extra parent births would each add two
  // more here, and a misfiring collision entry 50.
  EXPECT_EQ(other->particleCount(), 8) << "two at each birth";
  EXPECT_EQ(pops->particleCount(), 0);
  Frames(12);  // past the 0.2 s lifetime
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_EQ(pops->particleCount(), 12) << "three at each death";
  ps->subEmittersEnabled = false;
  // Replays the parent's burst of four; were sub-emitters still on, the count would rise from 8 to
  // 16.
  ps->Play();
  Frames(2);
  EXPECT_EQ(other->particleCount(), 8) << "switched off, births emit nothing more";
}

}  // namespace
