/*
 * Compares the motion of bodies with closed formulas and bounds: impulses, frozen rotation, drag,
 * moves made by code, pushing, a disabled collider and repeatability. Most tests make a body, run
 * one frame so that it joins the world, apply a force or velocity and then run on. Time is counted
 * in fixed steps of 0.02 s, so 60 frames make 50 steps.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsTestSupport.h"
#include "support/EngineFixture.h"

using namespace Engine;
using namespace TestSupport;

namespace {

class RigidbodyTest : public EngineFixture {};

// Makes a dynamic ball of radius 0.25. The mass matters to the callers, since an impulse changes
// velocity by impulse / mass.
Rigidbody* MakeBall(const glm::vec3& at, float mass, bool gravity) {
  auto* go = GameObject::Create("Ball");
  go->transform()->SetPosition(at);
  go->AddComponent<SphereCollider>()->SetRadius(0.25f);
  auto* rb = AddBody(go, false, gravity);
  rb->SetMass(mass);
  return rb;
}

TEST_F(RigidbodyTest, ImpulseFliesABallisticArc) {
  struct Case {
    glm::vec3 impulse;
    float mass;
    bool gravity;
  };
  const Case cases[] = {{{2, 5, 1}, 2, true}, {{0, 12, -3}, 3, true}, {{1, 1, 0}, 1, false}};
  for (const Case& c : cases) {
    const glm::vec3 start(0, 10, 0);
    Rigidbody* rb = MakeBall(start, c.mass, c.gravity);
    Frames(1);  // the body joins the world; a step has run with no motion
    // Elapsed time comes from the step counter because frames and steps don't line up: 10 frames
    // are 8 or 9 steps. Position and velocity are read here too, so whatever the first step did is
    // part of the start.
    const long first = runtime->fixedStepCount();
    const glm::vec3 from = rb->position();
    // For example, the impulse (2, 5, 1) on mass 2 adds (1, 2.5, 0.5).
    const glm::vec3 v0 = rb->velocity() + c.impulse / c.mass;
    rb->AddForce(c.impulse, ForceMode::Impulse);
    const glm::vec3 g = c.gravity ? Physics::gravity : glm::vec3(0.0f);
    for (int i = 0; i < 6; ++i) {
      Frames(10);
      const float t = static_cast<float>(runtime->fixedStepCount() - first) * 0.02f;
      const glm::vec3 expected = from + v0 * t + 0.5f * g * t * t;
      // One explicit step a tick lags the closed form by at most |g| dt t / 2.
      const float tolerance = 0.5f * glm::length(g) * 0.02f * t + 1e-3f;
      EXPECT_NEAR(glm::distance(rb->position(), expected), 0.0f, tolerance) << "t = " << t;
      EXPECT_EQ(rb->transform()->position(), rb->position());
    }
    // The next ball starts at the same place, so this one must not stay in the world.
    DestroyImmediate(rb->gameObject());
  }
}

TEST_F(RigidbodyTest, FrozenRotationStaysUprightUnderTorque) {
  Rigidbody* rb = MakeBall({0, 0, 0}, 1, false);
  rb->SetConstraints(RigidbodyConstraints::FreezeRotation);
  Frames(1);
  rb->AddTorque({5, 5, 5}, ForceMode::Impulse);
  rb->AddForce({0, 0, 3}, ForceMode::VelocityChange);
  Frames(30);
  EXPECT_NEAR(glm::length(rb->angularVelocity()), 0.0f, 1e-6f);
  // The quaternion is the identity, with w first; a dot product of 1 means the body hasn't turned.
  // Freezing rotation leaves movement free: 3 per second for half a second gives about 1.5.
  EXPECT_NEAR(glm::dot(rb->rotation(), glm::quat(1, 0, 0, 0)), 1.0f, 1e-5f);
  EXPECT_GT(rb->position().z, 1.0f);
}

TEST_F(RigidbodyTest, DragSlowsAndTeleportKeepsVelocity) {
  Rigidbody* rb = MakeBall({0, 0, 0}, 1, false);
  rb->SetDrag(1.0f);
  Frames(1);
  rb->SetVelocity({0, 0, 10});
  Frames(60);  // 50 steps of v /= 1.02
  EXPECT_NEAR(rb->velocity().z, 10.0f * std::pow(1.0f / 1.02f, 50.0f), 1e-3f);
  rb->transform()->SetPosition({5, 0, 0});  // code moves the object
  EXPECT_EQ(rb->position(), glm::vec3(5, 0, 0));
  // The move takes effect before a frame runs and keeps the velocity. The wide tolerance below
  // leaves room for the drag of the next step.
  const float v = rb->velocity().z;
  Frames(1);
  EXPECT_GT(rb->position().z, 0.0f);
  EXPECT_NEAR(rb->velocity().z, v, 0.5f);
}

TEST_F(RigidbodyTest, KinematicMovePositionPushesADynamicBody) {
  auto* pusher = MakeBox("Pusher", {0, 0, 0}, {1, 1, 1}, false);
  AddBody(pusher, true)->SetConstraints(RigidbodyConstraints::FreezeRotation);
  pusher->AddComponent<Mover>()->velocity = {0, 0, 4};
  auto* crate = MakeBox("Crate", {0, 0, 2}, {1, 1, 1}, false);
  Rigidbody* rb = AddBody(crate, false, false);
  Frames(90);
  EXPECT_NEAR(pusher->transform()->position().z, 4 * 75 * 0.02f, 0.01f);
  // Touching boxes of size 1 have centres 1 apart; 0.9 allows slight overlap from the push. The
  // pusher itself isn't slowed and covers 75 steps of 0.08, which is 6.
  EXPECT_GT(crate->transform()->position().z, pusher->transform()->position().z + 0.9f);
  EXPECT_GT(rb->velocity().z, 0.0f);
}

TEST_F(RigidbodyTest, DisabledColliderStillFalls) {
  // A rammed zombie loses its collider and flies on under gravity.
  Rigidbody* rb = MakeBall({0, 0, 0}, 1, true);
  rb->gameObject()->GetComponent<Collider>()->SetEnabled(false);
  Frames(1);
  rb->AddForce({0, 5, 5}, ForceMode::Impulse);
  Frames(30);
  EXPECT_GT(rb->position().z, 2.0f);
  // Gravity must have worked for at least about 0.4 of the 0.5 s: 5 - 3.6 leaves an upward speed
  // below 1.4.
  EXPECT_LT(rb->velocity().y, 5.0f - 9.0f * 0.4f);
}

TEST_F(RigidbodyTest, SameSeedSameOutcome) {
  auto run = [this] {
    std::vector<glm::vec3> out;
    MakeBox("Floor", {0, -0.5f, 0}, {10, 1, 10}, false);
    // Balls start 0.6 apart in height with a diameter of 0.5, so none overlap, and the shifts in x
    // make the pile tumble, where small differences would grow.
    for (int i = 0; i < 20; ++i)
      MakeBall({0.1f * static_cast<float>(i % 3), 1.0f + 0.6f * static_cast<float>(i), 0}, 1, true);
    Frames(120);
    for (GameObject* go : SceneManager::GetActiveScene()->GetRootGameObjects())
      out.push_back(go->transform()->position());
    return out;
  };
  const auto first = run();
  // Restarts the engine by hand so that the second run begins in a fresh world. The setup must
  // follow, because the test framework calls TearDown once more at the end. The positions are
  // compared exactly, without a tolerance, and in root object order.
  TearDown();
  SetUp();
  EXPECT_EQ(run(), first);
}

}  // namespace
