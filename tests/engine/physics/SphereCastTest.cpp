#include <gtest/gtest.h>

#include <map>

#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsTestSupport.h"
#include "support/EngineFixture.h"

using namespace Engine;
using namespace TestSupport;

namespace {

class SphereCastTest : public EngineFixture {};

std::vector<std::string> Names(const std::vector<RaycastHit>& hits) {
  std::vector<std::string> names;
  for (const RaycastHit& h : hits) names.push_back(h.transform()->gameObject()->name);
  return names;
}

struct Expected {
  float distance;
  glm::vec3 point, normal;
};

// A sphere of radius 0.5 swept from the origin along +z. A unit box on the
// line is met face first after z - 1. "Offset", a ball of radius 0.5 at
// x = 0.6, is met when the centres are 1 apart: 0.6 across leaves 0.8 along
// (3-4-5), so after 7 - 0.8 = 6.2, with the normal (-0.6, 0, -0.8) and the
// point half a unit from its centre along it.
TEST_F(SphereCastTest, FindsEveryColliderOnTheMaskNearestFirst) {
  MakeBox("Far", {0, 0, 10}, {1, 1, 1}, false);
  MakeBox("Near", {0, 0, 4}, {1, 1, 1}, false)->layer = 9;
  GameObject::Create("Offset")->AddComponent<SphereCollider>()->transform()->SetPosition(
      {0.6f, 0, 7});
  MakeBox("Aside", {2, 0, 6}, {1, 1, 1}, false);  // 1.5 across: never touched
  MakeBox("Trigger", {0, 0, 2}, {1, 1, 1}, true);
  const std::map<std::string, Expected> expected = {
      {"Trigger", {1, {0, 0, 1.5f}, {0, 0, -1}}},
      {"Near", {3, {0, 0, 3.5f}, {0, 0, -1}}},
      {"Offset", {6.2f, {0.3f, 0, 6.6f}, {-0.6f, 0, -0.8f}}},
      {"Far", {9, {0, 0, 9.5f}, {0, 0, -1}}}};
  struct Case {
    const char* name;
    int mask;
    bool triggers;
    float maxDistance;
    std::vector<std::string> hits;
  };
  const Case cases[] = {
      {"all solid", Physics::DefaultRaycastLayers, false, 100, {"Near", "Offset", "Far"}},
      {"default layer only", 1 << 0, false, 100, {"Offset", "Far"}},
      {"layer 9 only", 1 << 9, false, 100, {"Near"}},
      {"with triggers",
       Physics::DefaultRaycastLayers,
       true,
       100,
       {"Trigger", "Near", "Offset", "Far"}},
      {"short reach", Physics::DefaultRaycastLayers, false, 5, {"Near"}},
      {"empty layer", 1 << 12, false, 100, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto hits =
        Physics::SphereCastAll({0, 0, 0}, 0.5f, {0, 0, 3}, c.maxDistance, c.mask, c.triggers);
    ASSERT_EQ(Names(hits), c.hits);
    for (const RaycastHit& h : hits) {
      const Expected& e = expected.at(h.transform()->gameObject()->name);
      EXPECT_NEAR(h.distance, e.distance, 1e-2f);
      for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(h.point[i], e.point[i], 1e-2f);
        EXPECT_NEAR(h.normal[i], e.normal[i], 1e-2f);
      }
    }
  }
}

TEST_F(SphereCastTest, RefusesEmptySweeps) {
  MakeBox("Box", {0, 0, 4}, {1, 1, 1}, false);
  EXPECT_TRUE(Physics::SphereCastAll({0, 0, 0}, 0.5f, {0, 0, 0}).empty());
  EXPECT_TRUE(Physics::SphereCastAll({0, 0, 0}, 0.0f, {0, 0, 1}).empty());
  EXPECT_TRUE(Physics::SphereCastAll({0, 0, 0}, 0.5f, {0, 0, 1}, 0.0f).empty());
  EXPECT_EQ(Physics::SphereCastAll({0, 0, 0}, 0.5f, {0, 0, 1}).size(), 1u);
}

}  // namespace
