#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsTestSupport.h"
#include "support/EngineFixture.h"

using namespace Engine;
using namespace TestSupport;

namespace {

class CollisionTest : public EngineFixture {};

GameObject* MakeCapsule(const std::string& name, const glm::vec3& at) {
  auto* go = GameObject::Create(name);
  go->transform()->SetPosition(at);
  auto* capsule = go->AddComponent<CapsuleCollider>();
  capsule->SetRadius(0.3f);
  capsule->SetHeight(1.8f);
  capsule->SetCenter({0, 0.9f, 0});
  AddBody(go, false, false)->SetConstraints(RigidbodyConstraints::FreezeRotation);
  return go;
}

TEST_F(CollisionTest, TouchingCapsulesBothHearOfIt) {
  auto* a = MakeCapsule("A", {-1, 0, 0});
  auto* b = MakeCapsule("B", {1, 0, 0});
  auto* logA = a->AddComponent<ContactLog>();
  auto* logB = b->AddComponent<ContactLog>();
  Frames(1);
  a->GetComponent<Rigidbody>()->SetVelocity({2, 0, 0});
  Frames(60);
  ASSERT_EQ(logA->events, std::vector<std::string>{"hit B"});
  ASSERT_EQ(logB->events, std::vector<std::string>{"hit A"});
  const Collision& hitA = logA->collisions[0];
  EXPECT_EQ(hitA.collider, b->GetComponent<Collider>());
  EXPECT_EQ(hitA.rigidbody, b->GetComponent<Rigidbody>());
  EXPECT_NEAR(hitA.relativeVelocity.x, 2.0f, 1e-3f);
  EXPECT_NEAR(logB->collisions[0].relativeVelocity.x, -2.0f, 1e-3f);
  ASSERT_FALSE(hitA.contacts.empty());
  for (const ContactPoint& p : hitA.contacts) {
    EXPECT_LT(p.normal.x, -0.9f);         // from B back towards A
    EXPECT_NEAR(p.point.x, 0.7f, 0.05f);  // on B's surface as A arrives
    EXPECT_EQ(p.thisCollider, a->GetComponent<Collider>());
  }
  EXPECT_GT(logB->collisions[0].contacts[0].normal.x, 0.9f);
}

TEST_F(CollisionTest, RaycastFindsTheNearestOnTheMask) {
  auto* near = MakeBox("Near", {0, 0, 5}, {1, 1, 1}, false);
  near->layer = 9;
  MakeBox("Far", {0, 0, 10}, {1, 1, 1}, false);
  MakeBox("Trigger", {0, 0, 2}, {1, 1, 1}, true);
  struct Case {
    int mask;
    bool triggers;
    const char* hit;
    float distance;
  };
  const Case cases[] = {{Physics::DefaultRaycastLayers, false, "Near", 4.5f},
                        {1 << 0, false, "Far", 9.5f},
                        {Physics::DefaultRaycastLayers, true, "Trigger", 1.5f},
                        {1 << 12, false, nullptr, 0}};
  for (const Case& c : cases) {
    RaycastHit hit;
    const bool found = Physics::Raycast({0, 0, 0}, {0, 0, 2}, hit, 100, c.mask, c.triggers);
    ASSERT_EQ(found, c.hit != nullptr);
    if (!found) continue;
    EXPECT_EQ(hit.transform()->gameObject()->name, c.hit);
    EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-4f);
  }
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 4.0f));
  near->transform()->SetPosition({0, 0, 3});  // found where code moved it
  EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 4.0f));
}

}  // namespace

namespace {

// Capsules against boxes take our own contact routine; they must rest where
// the shapes meet, upright or lying, and pass through box triggers cleanly.
TEST_F(CollisionTest, CapsulesRestOnBoxes) {
  struct Case {
    const char* name;
    int direction;
    glm::vec3 euler;
    float restY;  // of the capsule's centre
  };
  const Case cases[] = {{"upright", 1, {0, 0, 0}, 0.9f},
                        {"lying along z", 2, {0, 0, 0}, 0.3f},
                        {"lying along x, turned", 0, {0, 30, 0}, 0.3f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* floor = MakeBox("Floor", {0, -0.5f, 0}, {10, 1, 10}, false);
    auto* go = GameObject::Create("Capsule");
    go->transform()->SetPosition({0, 2, 0});
    go->transform()->SetEulerAngles(c.euler);
    auto* capsule = go->AddComponent<CapsuleCollider>();
    capsule->SetRadius(0.3f);
    capsule->SetHeight(1.8f);
    capsule->SetDirection(c.direction);
    AddBody(go, false)->SetConstraints(RigidbodyConstraints::FreezeRotation);
    auto* log = go->AddComponent<ContactLog>();
    Frames(120);
    EXPECT_NEAR(go->transform()->position().y, c.restY, 0.03f);
    EXPECT_NEAR(go->GetComponent<Rigidbody>()->velocity().y, 0.0f, 0.05f);
    EXPECT_EQ(log->events, std::vector<std::string>{"hit Floor"});
    DestroyImmediate(floor);
    DestroyImmediate(go);
  }
}

TEST_F(CollisionTest, CapsuleWalksThroughABoxTrigger) {
  auto* gate = MakeBox("Gate", {0, 1, 3}, {4, 2, 0.5f}, true);
  auto* gateLog = gate->AddComponent<ContactLog>();
  auto* zombie = MakeCapsule("Zombie", {0, 0, 0});
  Frames(1);
  zombie->GetComponent<Rigidbody>()->SetVelocity({0, 0, 3});
  Frames(45);  // 0.75 s: front at 2.55, short of the gate at 2.75
  EXPECT_TRUE(gateLog->events.empty());
  Frames(15);  // 1 s: centre at 3, deep inside
  EXPECT_EQ(gateLog->events, std::vector<std::string>{"enter Zombie"});
  Frames(60);
  EXPECT_EQ(gateLog->events, (std::vector<std::string>{"enter Zombie", "exit Zombie"}));
}

}  // namespace
