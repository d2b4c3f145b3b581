/*
 * Asks box, capsule and sphere colliders for their closest point to a world position and compares
 * it with a value worked out by hand. The table tests make a new object for each case, pose it,
 * then shape the collider and query it directly, without running a frame. A query inside the shape
 * returns itself; one outside lands on the surface. Objects of earlier cases stay in the scene,
 * which does no harm because the question goes to one collider.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "support/EngineFixture.h"
#include "support/Expect.h"

using namespace Engine;

namespace {

class ClosestPointTest : public TestSupport::EngineFixture {};

using TestSupport::ExpectNear;

// One pose with its question and answer. The euler angles are in degrees; query and expected are
// both in world space, after position, rotation and scale.
struct ClosestCase {
  const char* name;
  glm::vec3 position;
  glm::vec3 euler;
  glm::vec3 scale;
  glm::vec3 query;
  glm::vec3 expected;
};

// Unposed, the box spans x -1 to 1, y -1 to 3 and z -3 to 3, and a query is clamped on each axis:
// (5, 9, -9) gives the corner (1, 3, -3). Turned by 90 degrees, the z half size of 3 lies along x;
// with x scaled by 2, the face moves from 1 to 2.
TEST_F(ClosestPointTest, Box) {
  // Box of size (2, 4, 6) centred at (0, 1, 0) in its object.
  const ClosestCase cases[] = {
      {"inside", {0, 0, 0}, {0, 0, 0}, {1, 1, 1}, {0.5f, 1, 1}, {0.5f, 1, 1}},
      {"face", {0, 0, 0}, {0, 0, 0}, {1, 1, 1}, {5, 1, 0}, {1, 1, 0}},
      {"corner", {0, 0, 0}, {0, 0, 0}, {1, 1, 1}, {5, 9, -9}, {1, 3, -3}},
      {"moved", {10, 0, 0}, {0, 0, 0}, {1, 1, 1}, {0, 1, 0}, {9, 1, 0}},
      {"turned 90 about y", {0, 0, 0}, {0, 90, 0}, {1, 1, 1}, {5, 1, 0}, {3, 1, 0}},
      {"scaled", {0, 0, 0}, {0, 0, 0}, {2, 1, 1}, {5, 1, 0}, {2, 1, 0}},
  };
  for (const ClosestCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto* go = GameObject::Create("Box");
    go->transform()->SetPosition(c.position);
    go->transform()->SetEulerAngles(c.euler);
    go->transform()->SetLocalScale(c.scale);
    auto* box = go->AddComponent<BoxCollider>();
    box->SetSize({2, 4, 6});
    box->SetCenter({0, 1, 0});
    ExpectNear(box->ClosestPoint(c.query), c.expected);
  }
}

TEST_F(ClosestPointTest, Capsule) {
  // Radius 0.5, height 3 (core segment of 2), centred at the origin.
  struct CapsuleCase {
    ClosestCase base;
    // Index of the long axis: 0 is x, 1 is y, 2 is z.
    int direction;
  };
  const CapsuleCase cases[] = {
      {{"inside", {0, 0, 0}, {0, 0, 0}, {1, 1, 1}, {0, 1.2f, 0}, {0, 1.2f, 0}}, 1},
      {{"side", {0, 0, 0}, {0, 0, 0}, {1, 1, 1}, {3, 0.5f, 0}, {0.5f, 0.5f, 0}}, 1},
      {{"past the top cap", {0, 0, 0}, {0, 0, 0}, {1, 1, 1}, {0, 5, 0}, {0, 1.5f, 0}}, 1},
      {{"along x", {0, 0, 0}, {0, 0, 0}, {1, 1, 1}, {4, 0, 0}, {1.5f, 0, 0}}, 0},
      {{"along z, moved", {0, 0, 2}, {0, 0, 0}, {1, 1, 1}, {0, 3, 2}, {0, 0.5f, 2}}, 2},
      {{"turned 90 about z", {0, 0, 0}, {0, 0, 90}, {1, 1, 1}, {4, 0, 0}, {1.5f, 0, 0}}, 1},
      {{"scaled radius", {0, 0, 0}, {0, 0, 0}, {2, 1, 1}, {3, 0, 0}, {1, 0, 0}}, 1},
  };
  // The tip lies 1 + 0.5 = 1.5 from the centre along the axis, and the side 0.5 from it. Scaling x
  // by 2 on an upright capsule widens the radius to 1.
  for (const CapsuleCase& c : cases) {
    SCOPED_TRACE(c.base.name);
    auto* go = GameObject::Create("Capsule");
    go->transform()->SetPosition(c.base.position);
    go->transform()->SetEulerAngles(c.base.euler);
    go->transform()->SetLocalScale(c.base.scale);
    auto* capsule = go->AddComponent<CapsuleCollider>();
    capsule->SetRadius(0.5f);
    capsule->SetHeight(3.0f);
    capsule->SetDirection(c.direction);
    ExpectNear(capsule->ClosestPoint(c.base.query), c.base.expected);
  }
}

TEST_F(ClosestPointTest, Sphere) {
  auto* go = GameObject::Create("Sphere");
  go->transform()->SetPosition({1, 0, 0});
  auto* sphere = go->AddComponent<SphereCollider>();
  sphere->SetRadius(2.0f);
  ExpectNear(sphere->ClosestPoint({1, 10, 0}), {1, 2, 0});
  // This point is 0.5 from the centre, well within the radius of 2, so it comes back unchanged.
  ExpectNear(sphere->ClosestPoint({1.5f, 0, 0}), {1.5f, 0, 0});
}

}  // namespace
