/*
 * These tests drive a moving box through a static trigger gate and compare the enter and exit
 * events that each side's ContactLog has written. Build makes the usual pair and leaves the
 * pointers in the fixture, so a test that builds in a loop destroys both objects before the next
 * round. Frames then advances the simulation, and the expected logs depend on where the box is
 * after that many frames.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsTestSupport.h"
#include "support/EngineFixture.h"

using namespace Engine;
using namespace TestSupport;

namespace {

class TriggerTest : public EngineFixture {
 protected:
  // A kinematic vehicle at z = 0 driving +z at 5 units/s towards a static
  // trigger gate at z = 5; it is through the gate after about 1.4 s.
  void Build(bool byTransform) {
    // The gate is 1 deep, so it fills z 4.5 to 5.5. The vehicle's front starts at 0.5 and touches
    // it after 4 units, or 0.8 s.
    gate = MakeBox("Gate", {0, 0, 5}, {4, 2, 1}, true);
    gateLog = gate->AddComponent<ContactLog>();
    vehicle = MakeBox("Vehicle", {0, 0, 0}, {1, 1, 1}, false);
    AddBody(vehicle, true);
    vehicleLog = vehicle->AddComponent<ContactLog>();
    // The same velocity is applied in one of two ways, chosen by byTransform, so both ways of
    // moving a kinematic body can be held to the same events.
    auto* mover = vehicle->AddComponent<Mover>();
    mover->velocity = {0, 0, 5};
    mover->byTransform = byTransform;
  }
  GameObject* gate = nullptr;
  GameObject* vehicle = nullptr;
  ContactLog* gateLog = nullptr;
  ContactLog* vehicleLog = nullptr;
};

TEST_F(TriggerTest, KinematicThroughStaticGateEntersOnceAndExitsOnce) {
  for (bool byTransform : {false, true}) {
    SCOPED_TRACE(byTransform ? "moved by transform" : "moved by MovePosition");
    Build(byTransform);
    Frames(54);  // 0.9 s: the front at 5, inside the gate's 4.5..5.5
    EXPECT_EQ(gateLog->events, std::vector<std::string>{"enter Vehicle"});
    EXPECT_EQ(vehicleLog->events, std::vector<std::string>{"enter Gate"});
    Frames(66);  // 2 s: well past
    EXPECT_EQ(gateLog->events, (std::vector<std::string>{"enter Vehicle", "exit Vehicle"}));
    EXPECT_EQ(vehicleLog->events, (std::vector<std::string>{"enter Gate", "exit Gate"}));
    // The fixture lives through both rounds, so a gate or vehicle left behind would meet the next
    // pair and add events to its logs.
    DestroyImmediate(gate);
    DestroyImmediate(vehicle);
  }
}

TEST_F(TriggerTest, EventsGoToTheBodysObjectToo) {
  // The vehicle's collider sits on a child; the player script on the root hears it.
  gate = MakeBox("Gate", {0, 0, 5}, {4, 2, 1}, true);
  auto* root = GameObject::Create("Player");
  AddBody(root, true);
  auto* player = root->AddComponent<ContactLog>();
  root->AddComponent<Mover>()->velocity = {0, 0, 5};
  auto* body = MakeBox("Body", {0, 0, 0}, {1, 1, 1}, false);
  // Both objects are still at the origin here, so parenting leaves the collider centred on the
  // root that carries it.
  body->transform()->SetParent(root->transform());
  auto* bodyLog = body->AddComponent<ContactLog>();
  Frames(120);
  EXPECT_EQ(player->events, (std::vector<std::string>{"enter Gate", "exit Gate"}));
  EXPECT_EQ(bodyLog->events, (std::vector<std::string>{"enter Gate", "exit Gate"}));
  // The collider has no body of its own, so it reports the one on its parent.
  EXPECT_EQ(body->GetComponent<Collider>()->attachedRigidbody(), root->GetComponent<Rigidbody>());
}

TEST_F(TriggerTest, TriggerDisabledInItsOwnEnterFiresNothingMore) {
  Build(false);
  // This runs inside the gate's own enter callback, so the collider goes off while the event is
  // still being handed out.
  gateLog->onEnter = [this](Collider*) { gate->GetComponent<Collider>()->SetEnabled(false); };
  Frames(120);
  EXPECT_EQ(gateLog->events, std::vector<std::string>{"enter Vehicle"});
  EXPECT_EQ(Count(vehicleLog->events, "exit Gate"), 0);
  // The vehicle may or may not have been told of the enter before the gate went off, so one event
  // or none is accepted.
  EXPECT_LE(vehicleLog->events.size(), 1u);
}

// Leaving a trigger by switching off rather than by moving fires no exit, on
// either side; the same as moving out fires one.
TEST_F(TriggerTest, LeavingByDisableDeactivateOrDestroyFiresNoExit) {
  struct Case {
    const char* name;
    std::function<void(GameObject*)> leave;
  };
  const Case cases[] = {
      {"collider disabled", [](GameObject* g) { g->GetComponent<Collider>()->SetEnabled(false); }},
      {"object deactivated", [](GameObject* g) { g->SetActive(false); }},
      {"object destroyed", [](GameObject* g) { Destroy(g); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Build(false);
    // After 0.9 s the centre is at 4.5, so the vehicle is inside the gate when it is switched off.
    Frames(54);
    ASSERT_EQ(gateLog->events, std::vector<std::string>{"enter Vehicle"});
    c.leave(vehicle);
    Frames(60);
    EXPECT_EQ(gateLog->events, std::vector<std::string>{"enter Vehicle"});
    EXPECT_EQ(Count(vehicleLog->events, "exit Gate"), 0);
    DestroyImmediate(gate);
    if (!vehicle->IsDestroying()) DestroyImmediate(vehicle);
  }
  EXPECT_TRUE(Log::Errors().empty());
}

TEST_F(TriggerTest, ReactivatedInsideEntersAgain) {
  Build(false);
  vehicle->GetComponent<Mover>()->velocity = {0, 0, 0};
  // The vehicle is parked at the gate's centre with no velocity, so only switching the gate can
  // change the contact.
  vehicle->transform()->SetPosition({0, 0, 5});
  Frames(3);
  ASSERT_EQ(gateLog->events, std::vector<std::string>{"enter Vehicle"});
  gate->SetActive(false);
  Frames(3);
  gate->SetActive(true);
  Frames(3);
  // The log holds two enters with no exit between them: deactivating ends the contact silently,
  // and reactivating starts a new one.
  EXPECT_EQ(gateLog->events, (std::vector<std::string>{"enter Vehicle", "enter Vehicle"}));
}

}  // namespace
