#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "framework/util/RaycastExtensions.h"
#include "support/EngineFixture.h"

using namespace Engine;

namespace {

class ConeCastTest : public TestSupport::EngineFixture {};

GameObject* Place(const char* name, const glm::vec3& at, bool box, int layer = 0) {
  auto* go = GameObject::Create(name);
  go->transform()->SetPosition(at);
  go->layer = layer;
  if (box)
    go->AddComponent<BoxCollider>();  // unit cube
  else
    go->AddComponent<SphereCollider>();  // radius 0.5
  return go;
}

// The cone looks along +z from the origin; the sweep's ball (radius 2) starts
// at z = -2. Balls of radius 0.5 at x = 2 are met when the centres are 2.5
// apart, 1.5 along z (3-4-5), so on the point 0.5 from their centre towards
// the sweep: x 1.6, z 0.3 short of the centre.
//   Side  (2, 0, 2): met at (1.6, 0, 1.7), atan(1.6 / 1.7) = 43.3 degrees
//   Wide  (2, 0, 8): met at (1.6, 0, 7.7), atan(1.6 / 7.7) = 11.7 degrees
//   Ahead, Masked: boxes on the axis, 0 degrees; Masked is on layer 9.
TEST_F(ConeCastTest, KeepsHitsInsideTheConeOnTheMask) {
  Place("Side", {2, 0, 2}, false);
  Place("Wide", {2, 0, 8}, false);
  Place("Ahead", {0, 0, 10}, true);
  Place("Masked", {0, 0, 14}, true, 9);
  struct Case {
    float coneAngle, maxDistance;
    int mask;
    std::vector<std::string> hits;  // nearest first
  };
  const int all = Physics::DefaultRaycastLayers;
  const Case cases[] = {
      {20, 30, all, {"Wide", "Ahead", "Masked"}},
      {20, 30, 1 << 0, {"Wide", "Ahead"}},  // the mask is applied
      {10, 30, all, {"Ahead", "Masked"}},
      {60, 30, all, {"Side", "Wide", "Ahead", "Masked"}},
      {60, 30, 1 << 9, {"Masked"}},
      {20, 9, all, {"Wide"}},  // Wide is met after 8.5, Ahead after 9.5
      {60, 30, 1 << 12, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.coneAngle << " degrees, mask " << c.mask);
    const auto hits =
        RaycastExtensions::ConeCastAll({0, 0, 0}, {0, 0, 1}, c.coneAngle, 2, c.maxDistance, c.mask);
    std::vector<std::string> names;
    for (const RaycastHit& h : hits) names.push_back(h.transform()->gameObject()->name);
    EXPECT_EQ(names, c.hits);
    for (const RaycastHit& h : hits)
      if (h.transform()->gameObject()->name == "Wide") {
        EXPECT_NEAR(glm::distance(h.point, glm::vec3(1.6f, 0, 7.7f)), 0, 1e-2f);
      }
  }
}

}  // namespace
