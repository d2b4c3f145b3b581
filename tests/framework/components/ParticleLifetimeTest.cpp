// The particle lifetime components on engine particle systems, frame by frame.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "framework/components/ParticleLifetime.h"
#include "support/EngineFixture.h"

namespace {

using Engine::ParticleSystem;

class ParticleLifetimeTest : public TestSupport::EngineFixture {
 protected:
  // Makes a system that does not loop, so its life is finite: the last particle can be born when
  // the duration ends and then lives out its lifetime. The expected values below start from
  // duration + lifetime, for example 1 + 2 = 3 for the first system.
  static ParticleSystem* System(Engine::GameObject* go, float duration, float lifetime) {
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->duration = duration;
    ps->loop = false;
    ps->startLifetime = lifetime;
    return ps;
  }
};

TEST_F(ParticleLifetimeTest, LifeAddsDurationTrailsAndDeathSubEmitters) {
  auto* go = Engine::GameObject::Create("Burst");
  ParticleSystem* ps = System(go, 1, 2);
  EXPECT_FLOAT_EQ(ParticleDestroyer::GetLifeTime(*ps), 3);
  auto* child = Engine::GameObject::Create("Pops");
  child->transform()->SetParent(go->transform(), false);
  ParticleSystem* pops = System(child, 0.5f, 1);
  ps->subEmittersEnabled = true;
  ps->subEmitters = {{pops, Engine::SubEmitterType::Death, 3}};
  // The last parent particle dies at 3, and only then can the child start its own 0.5 + 1, so a
  // death emitter's life is added at the end.
  EXPECT_FLOAT_EQ(ParticleDestroyer::GetLifeTime(*ps), 1 + 2 + 1.5f);
  // A birth emitter starts along with a parent particle, so its 1.5 runs inside the parent's 3.
  ps->subEmitters = {{pops, Engine::SubEmitterType::Birth, 3}};
  EXPECT_FLOAT_EQ(ParticleDestroyer::GetLifeTime(*ps), 3) << "a shorter birth emitter adds nothing";
  ps->subEmitters = {{pops, Engine::SubEmitterType::Collision, 3},
                     {ps, Engine::SubEmitterType::Death, 1}};
  EXPECT_FLOAT_EQ(ParticleDestroyer::GetLifeTime(*ps), 3) << "others and itself are not counted";
  ps->trails.enabled = true;
  ps->trails.lifetime = 0.25f;
  // The trail's 0.25 comes on top of the 3; the sub-emitters left over from the step above still
  // add nothing.
  EXPECT_FLOAT_EQ(ParticleDestroyer::GetLifeTime(*ps), 3.25f);
}

// A loop through two systems ends like a system naming itself: each counts once along a path,
// while a system reached by two different paths counts on both.
TEST_F(ParticleLifetimeTest, ASubEmitterLoopThroughTwoSystemsIsCountedOnce) {
  ParticleSystem* a = System(Engine::GameObject::Create("A"), 1, 1);
  ParticleSystem* b = System(Engine::GameObject::Create("B"), 1, 2);
  ParticleSystem* c = System(Engine::GameObject::Create("C"), 1, 3);
  for (ParticleSystem* ps : {a, b}) ps->subEmittersEnabled = true;
  a->subEmitters = {{b, Engine::SubEmitterType::Death, 1}};
  b->subEmitters = {{a, Engine::SubEmitterType::Death, 1}};
  // Alone, a lives 2, b 3 and c 4. From a the walk adds b and stops where b names a again; without
  // that stop it would never end.
  EXPECT_FLOAT_EQ(ParticleDestroyer::GetLifeTime(*a), 2 + 3);
  EXPECT_FLOAT_EQ(ParticleDestroyer::GetLifeTime(*b), 3 + 2);
  a->subEmitters = {{b, Engine::SubEmitterType::Death, 1}, {c, Engine::SubEmitterType::Death, 1}};
  b->subEmitters = {{c, Engine::SubEmitterType::Death, 1}, {a, Engine::SubEmitterType::Birth, 1}};
  // c is reached through b (3 + 4) and directly (4), and both count, which makes 13. Death
  // emitters on one system are thus summed, and the way back to a by birth adds nothing.
  EXPECT_FLOAT_EQ(ParticleDestroyer::GetLifeTime(*a), 2 + (3 + 4) + 4);
}

TEST_F(ParticleLifetimeTest, DestroyerCallsBackThenDestroysAfterTheLongestLife) {
  auto* go = Engine::GameObject::Create("Burst");
  System(go, 0.5f, 0.5f);
  auto* destroyer = go->AddComponent<ParticleDestroyer>();
  int called = 0;
  destroyer->SetCallback([&] { ++called; });
  Frames(55);  // 0.92 s of the 1 s
  EXPECT_EQ(called, 0);
  EXPECT_NE(Engine::GameObject::Find("Burst"), nullptr);
  // Now 65 frames, about 1.08 s, have passed, just beyond 0.5 + 0.5.
  Frames(10);
  EXPECT_EQ(called, 1);
  EXPECT_EQ(Engine::GameObject::Find("Burst"), nullptr);
}

TEST_F(ParticleLifetimeTest, DestroyerWithoutParticlesGoesTheFrameAfterItStarts) {
  auto* go = Engine::GameObject::Create("Empty");
  int called = 0;
  go->AddComponent<ParticleDestroyer>()->SetCallback([&] { ++called; });
  // The first frame lets the destroyer start. With no particle system there is no life to wait
  // for, so it is gone by the end of the second.
  Frames(1);
  Frames(1);
  EXPECT_EQ(called, 1);
  EXPECT_EQ(Engine::GameObject::Find("Empty"), nullptr);
}

TEST_F(ParticleLifetimeTest, DisablerGivesEachShowingAFullInterval) {
  auto* go = Engine::GameObject::Create("Sparks");
  // Inactive during setup, so the disabler is first shown when the system already has its values;
  // the interval of 0.25 + 0.25 is read right after that.
  go->SetActive(false);
  System(go, 0.25f, 0.25f);
  auto* disabler = go->AddComponent<ParticleDisabler>();
  go->SetActive(true);
  EXPECT_FLOAT_EQ(disabler->Interval(), 0.5f);
  Frames(20);  // 0.33 s, then shown again
  go->SetActive(false);
  go->SetActive(true);
  // In all 45 frames, or 0.75 s, have run since the first showing. A timer carried over from it
  // would have passed 0.5 s and hidden the object by now.
  Frames(25);  // 0.42 s from the new showing
  EXPECT_TRUE(go->activeSelf());
  Frames(8);
  EXPECT_FALSE(go->activeSelf());
}

TEST_F(ParticleLifetimeTest, NothingEndsWhileTimeStandsStill) {
  auto* burst = Engine::GameObject::Create("Burst");
  System(burst, 0.1f, 0.1f);
  burst->AddComponent<ParticleDestroyer>();
  auto* sparks = Engine::GameObject::Create("Sparks");
  System(sparks, 0.1f, 0.1f);
  sparks->AddComponent<ParticleDisabler>();
  Engine::Time::SetTimeScale(0);
  // Two seconds of frames, ten times the life of 0.2 s, so an end counted in real time would show
  // here.
  Frames(120);
  EXPECT_NE(Engine::GameObject::Find("Burst"), nullptr);
  EXPECT_TRUE(sparks->activeSelf());
  Engine::Time::SetTimeScale(1);
  // A third of a second of game time is enough for both to end.
  Frames(20);
  EXPECT_EQ(Engine::GameObject::Find("Burst"), nullptr);
  EXPECT_FALSE(sparks->activeSelf());
}

}  // namespace
