#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsTestSupport.h"
#include "support/EngineFixture.h"

using namespace Engine;
using namespace TestSupport;

namespace {

class CrowdTest : public EngineFixture {};

// 500 small bodies in one block (half kinematic and moved, half dynamic and
// coasting) cross four trigger slabs at their own speeds. Each body ends
// between two slabs, so it must have entered and left every slab behind it
// exactly once, in order, and the slabs must have counted the same.
TEST_F(CrowdTest, FiveHundredBodiesMissAndDoubleNoEvent) {
  const float slabZ[] = {5, 10, 15, 20};
  std::vector<ContactLog*> slabs;
  for (int k = 0; k < 4; ++k) {
    auto* slab = MakeBox("Slab" + std::to_string(k), {6, 5, slabZ[k]}, {30, 30, 1}, true);
    slabs.push_back(slab->AddComponent<ContactLog>());
  }
  const float speeds[] = {0.5f, 1.5f, 2.5f, 3.5f, 4.5f};  // 5 s later: 2.5, 7.5, ... 22.5
  struct Runner {
    ContactLog* log;
    float speed;
  };
  std::vector<Runner> runners;
  for (int i = 0; i < 500; ++i) {
    auto* go = GameObject::Create("Runner");
    go->transform()->SetPosition({0.5f * static_cast<float>(i % 25), 0.5f * static_cast<float>(i / 25), 0});
    go->AddComponent<SphereCollider>()->SetRadius(0.2f);
    const bool kinematic = i % 2 == 0;
    Rigidbody* rb = AddBody(go, kinematic, false);
    rb->SetConstraints(RigidbodyConstraints::FreezeRotation);
    const float speed = speeds[(i / 2) % 5];
    if (kinematic) {
      go->AddComponent<Mover>()->velocity = {0, 0, speed};
    } else {
      rb->SetVelocity({0, 0, speed});
    }
    runners.push_back({go->AddComponent<ContactLog>(), speed});
  }
  Frames(1);  // bodies join; the first step runs before any has moved
  Frames(300);
  std::vector<int> expectedPerSlab(4, 0);
  for (const Runner& r : runners) {
    std::vector<std::string> expected;
    for (int k = 0; k < 4; ++k) {
      if (slabZ[k] > r.speed * 5.0f) break;
      expected.push_back("enter Slab" + std::to_string(k));
      expected.push_back("exit Slab" + std::to_string(k));
      expectedPerSlab[static_cast<size_t>(k)] += 1;
    }
    ASSERT_EQ(r.log->events, expected) << "speed " << r.speed;
  }
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(Count(slabs[static_cast<size_t>(k)]->events, "enter Runner"), expectedPerSlab[static_cast<size_t>(k)]);
    EXPECT_EQ(Count(slabs[static_cast<size_t>(k)]->events, "exit Runner"), expectedPerSlab[static_cast<size_t>(k)]);
  }
  EXPECT_TRUE(Log::Errors().empty());
}

}  // namespace
