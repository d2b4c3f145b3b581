/*
 * Builds a small physics scene from JSON text in memory, reads the collider and body fields back
 * through their accessors, then moves the body to show that the loaded parts also work in the
 * simulation. Parse, Build and Activate run in that order, each on the result of the one before.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneFile.h"
#include "engine/physics/PhysicsTestSupport.h"
#include "support/EngineFixture.h"

using namespace Engine;

namespace {

class PhysicsContentTest : public TestSupport::EngineFixture {};

// The gate spans z 2.5 to 3.5 and the zombie starts at z 0, with the item behind it. There is no
// floor, so gravity is off to keep the zombie level with the gate.
constexpr const char* kScene = R"({"objects": [
  {"id": "gate", "name": "Gate", "layer": "Gate", "position": [0, 0, 3], "components": [
    {"type": "BoxCollider", "fields": {"_isTrigger": true, "_center": [0, 1, 0], "_size": [4, 2, 1]}}]},
  {"id": "zombie", "name": "Zombie", "layer": "Enemy", "components": [
    {"type": "CapsuleCollider", "fields": {"_center": [0, 0.9, 0], "_radius": 0.3, "_height": 1.8,
                                           "_direction": 1}},
    {"type": "Rigidbody", "fields": {"_isKinematic": false, "_useGravity": false, "_mass": 2.5,
                                     "_drag": 0.5, "_constraints": 112}}]},
  {"id": "item", "name": "Item", "position": [0, 0, -3], "components": [
    {"type": "SphereCollider", "fields": {"_isTrigger": true, "_radius": 0.75}}]}
]})";

TEST_F(PhysicsContentTest, ScenesSetColliderAndBodyFields) {
  nlohmann::json doc;
  ASSERT_TRUE(SceneFile::Parse("Physics", kScene, doc));
  Scene* scene = SceneManager::CreateScene("Physics");
  ASSERT_TRUE(SceneFile::Build("Physics", doc, scene));
  SceneFile::Activate(scene);

  auto* gate = GameObject::Find("Gate")->GetComponent<BoxCollider>();
  EXPECT_TRUE(gate->isTrigger());
  EXPECT_EQ(gate->center(), glm::vec3(0, 1, 0));
  EXPECT_EQ(gate->size(), glm::vec3(4, 2, 1));
  auto* zombie = GameObject::Find("Zombie");
  auto* capsule = zombie->GetComponent<CapsuleCollider>();
  EXPECT_FLOAT_EQ(capsule->radius(), 0.3f);
  EXPECT_FLOAT_EQ(capsule->height(), 1.8f);
  auto* rb = zombie->GetComponent<Rigidbody>();
  EXPECT_FALSE(rb->isKinematic());
  EXPECT_FALSE(rb->useGravity());
  EXPECT_FLOAT_EQ(rb->mass(), 2.5f);
  EXPECT_FLOAT_EQ(rb->drag(), 0.5f);
  // The scene gives the constraints as a plain number; 112 must read back as this named set.
  EXPECT_EQ(rb->constraints(), RigidbodyConstraints::FreezeRotation);
  EXPECT_EQ(capsule->attachedRigidbody(), rb);
  EXPECT_FLOAT_EQ(GameObject::Find("Item")->GetComponent<SphereCollider>()->radius(), 0.75f);

  // The body walks into the gate and the gate hears of it.
  auto* log = gate->gameObject()->AddComponent<TestSupport::ContactLog>();
  Frames(1);
  rb->SetVelocity({0, 0, 4});
  // With radius 0.3 the zombie touches the gate at z 2.2. Drag slows it from 4 units a second, so
  // after one second it is near z 3.1, still inside. Past z 3.8 it would have left the gate, so
  // changing the speed, drag or frame count can change the events expected below.
  Frames(60);
  EXPECT_EQ(log->events, std::vector<std::string>{"enter Zombie"});
  EXPECT_TRUE(Log::Errors().empty());
}

}  // namespace
