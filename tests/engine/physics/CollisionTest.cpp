/*
 * Covers solid contacts between two moving bodies and raycasts with layer masks. In the contact
 * test one capsule drifts into another, and the log on each must tell the same event from its own
 * side, with normal and relative velocity reversed. The raycast test lines up three boxes on the z
 * axis and varies mask and trigger flag to choose which one is hit.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsTestSupport.h"
#include "support/EngineFixture.h"

using namespace Engine;
using namespace TestSupport;

namespace {

class CollisionTest : public EngineFixture {};

// Makes an upright dynamic capsule that stands on its object's position: the centre is raised by
// half the height. Gravity is off, so no floor is needed, and frozen rotation keeps it from
// tipping over.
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
  // The centres are 2 apart and the radii take up 0.6, so the gap of 1.4 closes after 0.7 s at
  // speed 2, within the 60 frames that follow.
  a->GetComponent<Rigidbody>()->SetVelocity({2, 0, 0});
  Frames(60);
  ASSERT_EQ(logA->events, std::vector<std::string>{"hit B"});
  ASSERT_EQ(logB->events, std::vector<std::string>{"hit A"});
  const Collision& hitA = logA->collisions[0];
  EXPECT_EQ(hitA.collider, b->GetComponent<Collider>());
  EXPECT_EQ(hitA.rigidbody, b->GetComponent<Rigidbody>());
  // The relative velocity is the listener's own minus the other's, from before the impact: 2 - 0
  // for A and 0 - 2 for B.
  EXPECT_NEAR(hitA.relativeVelocity.x, 2.0f, 1e-3f);
  EXPECT_NEAR(logB->collisions[0].relativeVelocity.x, -2.0f, 1e-3f);
  ASSERT_FALSE(hitA.contacts.empty());
  for (const ContactPoint& p : hitA.contacts) {
    EXPECT_LT(p.normal.x, -0.9f);  // from B back towards A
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
    // The direction has length 2, yet distances come out in world units: the near face of the box
    // at 5 is at 4.5. Boxes that aren't given a layer answer to bit 0.
    const bool found = Physics::Raycast({0, 0, 0}, {0, 0, 2}, hit, 100, c.mask, c.triggers);
    ASSERT_EQ(found, c.hit != nullptr);
    if (!found) continue;
    EXPECT_EQ(hit.transform()->gameObject()->name, c.hit);
    EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-4f);
  }
  // The near face at 4.5 is out of reach of 4. The trigger at 1.5 is within reach but is skipped
  // when no flag is passed.
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 4.0f));
  near->transform()->SetPosition({0, 0, 3});  // found where code moved it
  EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 4.0f));
}

}  // namespace
