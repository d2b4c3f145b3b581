/*
 * Checks box mapping, random directions, mesh copies, tuples and per-axis helpers, mostly through
 * tables of cases run by one loop. Transform cases apply position, rotation and scale before
 * calling the helper, then compare with values worked out by hand. The random tests seed the
 * shared generator first, draw 2000 vectors per case and test both hard limits on each draw and
 * statistics over all of them; their tolerances depend on that count.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "framework/util/MeshExtensions.h"
#include "framework/util/TransformExtensions.h"
#include "framework/util/Tuple.h"
#include "framework/util/VectorExtensions.h"
#include "support/EngineFixture.h"
#include "support/Expect.h"

namespace {

using TE = TransformExtensions;

class BoundsTest : public TestSupport::EngineFixture {};

using TestSupport::ExpectNear;

// Both vectors must be non-zero, since they are normalised. Rounding can push the dot product of
// parallel unit vectors just past 1, where acos returns NaN, hence the clamp.
float AngleDeg(const glm::vec3& a, const glm::vec3& b) {
  return glm::degrees(
      std::acos(std::clamp(glm::dot(glm::normalize(a), glm::normalize(b)), -1.f, 1.f)));
}

// World boxes: the mapped centre and the box around the mapped corners, so a
// turned or mirrored box keeps a positive size.
TEST_F(BoundsTest, TransformBoundsMapsCentreAndExtent) {
  // The width of a 2 by 2 square turned by 45 degrees, its diagonal, about 2.83.
  const float r2 = 2 * std::sqrt(2.0f);
  struct Case {
    const char* name;
    glm::vec3 position, euler, scale;
    Engine::Bounds local;
    glm::vec3 centre, size;
    bool roundTrip;  // axis-aligned mappings come back exactly
  };
  // In the first case the centre (1, 0, 0) doubles to (2, 0, 0) and moves by (1, 2, 3) to (3, 2,
  // 3), while the size just doubles. The quarter turn swaps the x and z sizes. The mirror negates
  // the centre's x but must leave the size positive.
  const Case cases[] = {
      {"moved and scaled",
       {1, 2, 3},
       {0, 0, 0},
       {2, 2, 2},
       {{1, 0, 0}, {2, 4, 6}},
       {3, 2, 3},
       {4, 8, 12},
       true},
      {"quarter turn",
       {0, 0, 0},
       {0, 90, 0},
       {1, 1, 1},
       {{0, 0, 0}, {2, 4, 6}},
       {0, 0, 0},
       {6, 4, 2},
       true},
      {"eighth turn",
       {0, 0, 0},
       {0, 45, 0},
       {1, 1, 1},
       {{0, 0, 0}, {2, 2, 2}},
       {0, 0, 0},
       {r2, 2, r2},
       false},
      {"mirrored",
       {0, 0, 0},
       {0, 0, 0},
       {-1, 1, 1},
       {{1, 0, 0}, {2, 2, 2}},
       {-1, 0, 0},
       {2, 2, 2},
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine::Transform* t = Engine::GameObject::Create(c.name)->transform();
    t->SetPosition(c.position);
    t->SetEulerAngles(c.euler);
    t->SetLocalScale(c.scale);
    const Engine::Bounds world = TE::TransformBounds(t, c.local);
    ExpectNear(world.center, c.centre);
    ExpectNear(world.size, c.size);
    // The eighth turn cannot come back: its world box is already wider than the turned original,
    // and boxing it again on the way back would give a width of 4 instead of 2.
    if (!c.roundTrip) continue;
    const Engine::Bounds back = TE::InverseTransformBounds(t, world);
    ExpectNear(back.center, c.local.center);
    ExpectNear(back.size, c.local.size);
  }
}

TEST(VectorMinMaxTest, ComponentByComponent) {
  // Each axis is chosen on its own, so the result (1, -1, -2) equals neither input.
  EXPECT_EQ(Vector3Extensions::Min({1, 5, -2}, {3, -1, -2}), glm::vec3(1, -1, -2));
  EXPECT_EQ(Vector3Extensions::Max({1, 5, -2}, {3, -1, -2}), glm::vec3(3, 5, -2));
  EXPECT_EQ(Vector2Extensions::Min({0, 7}, {-4, 9}), glm::vec2(-4, 7));
  EXPECT_EQ(Vector2Extensions::Max({0, 7}, {-4, 9}), glm::vec2(0, 9));
}

// Turning the forward vector by 0..30 degrees about up, then spinning it about
// forward, keeps its length and leaves it 0..30 degrees off forward with a
// uniform tilt (mean 15, sd 30/sqrt(12)) and no preferred side.
TEST_F(BoundsTest, RandomInsideConeStaysInsideAndSpreads) {
  // A fixed seed repeats the same draws on every run, so the statistical limits below cannot fail
  // at random.
  Engine::Random::InitState(7);
  Engine::Transform* t = Engine::GameObject::Create("aim")->transform();
  // Forward is turned away from world +z, so a cone built around the world axis instead of the
  // transform's would fail the angle check.
  t->SetEulerAngles({0, 90, 0});  // forward (1, 0, 0)
  struct Case {
    const char* name;
    glm::vec3 forward;
    std::function<glm::vec3()> draw;
  };
  const Case cases[] = {
      {"vectors",
       {0, 0, 1},
       [] {
         return Vector3Extensions::RandomInsideCone({0, 0, 3}, {0, 1, 0}, {0, 0, 1}, 30);
       }},
      {"transform",
       {1, 0, 0},
       [t] {
         return TE::RandomInsideCone({3, 0, 0}, t, 30);
       }},
  };
  const int n = 2000;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    float sumAngle = 0, maxAngle = 0;
    glm::vec3 sum(0);
    for (int i = 0; i < n; ++i) {
      const glm::vec3 v = c.draw();
      EXPECT_NEAR(glm::length(v), 3, 1e-4f);
      const float a = AngleDeg(v, c.forward);
      EXPECT_LE(a, 30.01f);
      sumAngle += a;
      maxAngle = std::max(maxAngle, a);
      // Removes the part along forward from the unit vector. What is left points sideways, and it
      // cancels over many draws only if no side is preferred.
      sum += v / 3.0f - c.forward * glm::dot(v / 3.0f, c.forward);
    }
    // The standard error is 30/sqrt(12)/sqrt(2000), about 0.19, so a smaller n would need a wider
    // tolerance.
    EXPECT_NEAR(sumAngle / n, 15, 1.5f);  // eight standard errors
    // Guards the other end: draws bunched around 15 degrees would pass the mean check but never
    // come near the edge of the cone.
    EXPECT_GT(maxAngle, 29);
    EXPECT_LT(glm::length(sum / float(n)), 0.05f);  // the sideways part averages out
  }
}

TEST(VectorRandomRotateTest, WithinPlusOrMinusTheAngle) {
  Engine::Random::InitState(11);
  struct Case {
    const char* name;
    std::function<glm::vec2()> draw;
  };
  const Case cases[] = {
      {"degrees",
       [] {
         return Vector2Extensions::RandomRotateDeg({2, 0}, 45);
       }},
      {"radians",
       [] {
         // This is pi/4, the same 45 degrees as the case above, so both share the limits below.
         return Vector2Extensions::RandomRotateRad({2, 0}, 0.78539816f);
       }},
  };
  const int n = 2000;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    float lo = 0, hi = 0, sum = 0;
    for (int i = 0; i < n; ++i) {
      const glm::vec2 v = c.draw();
      EXPECT_NEAR(glm::length(v), 2, 1e-4f);
      // The input lies along +x, so the angle of the result is the turn itself, with its sign.
      const float a = glm::degrees(std::atan2(v.y, v.x));
      EXPECT_LE(std::abs(a), 45.01f);
      lo = std::min(lo, a), hi = std::max(hi, a), sum += a;
    }
    // Both ends must nearly be reached; a rotation to one side only would still satisfy the
    // absolute limit above.
    EXPECT_LT(lo, -44);
    EXPECT_GT(hi, 44);
    EXPECT_NEAR(sum / n, 0, 3);  // sd 90/sqrt(12) = 26, five standard errors
  }
}

TEST(MeshCopyTest, SameDataIndependentStorage) {
  Engine::Mesh mesh;
  mesh.AddBox({1, 2, 3}, {1, 1, 1}, {0.5f, 0.25f, 1, 1}, {3, 4});
  // Each pair is a start and a count; together they cover the box's 36 indices.
  mesh.subMeshes = {{0, 12}, {12, 24}};
  const auto copy = MeshExtensions::Copy(mesh);
  // Asserted, not just expected, because the loop below indexes the copy by the original's size.
  ASSERT_EQ(copy->vertices.size(), mesh.vertices.size());
  for (size_t i = 0; i < mesh.vertices.size(); ++i) {
    EXPECT_EQ(copy->vertices[i].position, mesh.vertices[i].position);
    EXPECT_EQ(copy->vertices[i].normal, mesh.vertices[i].normal);
    EXPECT_EQ(copy->vertices[i].uv, mesh.vertices[i].uv);
    EXPECT_EQ(copy->vertices[i].colour, mesh.vertices[i].colour);
  }
  EXPECT_EQ(copy->indices, mesh.indices);
  ASSERT_EQ(copy->SubMeshCount(), 2);
  EXPECT_EQ(copy->GetSubMesh(1).indexStart, 12);
  // The original is changed only after the comparison. A copy sharing its storage would show the
  // new position or lose its indices.
  mesh.vertices[0].position = {9, 9, 9};
  mesh.indices.clear();
  EXPECT_NE(copy->vertices[0].position, glm::vec3(9, 9, 9));
  EXPECT_EQ(copy->indices.size(), 36u);
}

TEST(TupleTest, CreateAndUnpackPairsToQuadruples) {
  int a = 0;
  std::string b;
  Tuple::Unpack(Tuple::Create(4, std::string("four")), a, b);
  EXPECT_EQ(a, 4);
  EXPECT_EQ(b, "four");
  float c = 0;
  bool d = false;
  const auto quad = Tuple::Create(7, std::string("seven"), 0.5f, true);
  Tuple::Unpack(quad, a, b, c, d);
  EXPECT_EQ(std::make_tuple(a, b, c, d), std::make_tuple(7, std::string("seven"), 0.5f, true));
  // The result can also be read with std::get, without unpacking.
  const auto triple = Tuple::Create(1, 2.0, 'x');
  EXPECT_EQ(std::get<2>(triple), 'x');
}

TEST_F(BoundsTest, PlaneSettersAxisDistancesAndXZAngles) {
  Engine::Transform* t = Engine::GameObject::Create("t")->transform();
  // A non-zero z, like the z scale of 4 below, shows that the two-component overloads leave the
  // third axis alone.
  t->SetPosition({0, 0, 5});
  TE::SetPosition(t, glm::vec2(1, 2));
  TE::AddPosition(t, glm::vec2(1, 1));
  EXPECT_EQ(t->position(), glm::vec3(2, 3, 5));
  TE::AddLocalPosition(t, glm::vec2(-2, -3));
  EXPECT_EQ(t->localPosition(), glm::vec3(0, 0, 5));
  t->SetLocalScale({1, 1, 4});
  TE::SetLocalScale(t, glm::vec2(2, 3));
  TE::MulLocalScale(t, glm::vec2(2, 2));
  EXPECT_EQ(t->localScale(), glm::vec3(4, 6, 4));

  Engine::Transform* o = Engine::GameObject::Create("o")->transform();
  t->SetPosition({3, 10, 0});
  // The objects are more than 10 apart overall, yet a limit of 3 passes, because only the x
  // distance counts.
  EXPECT_TRUE(TE::NearCheckX(t, o, 3));  // bounds included
  EXPECT_FALSE(TE::NearCheckX(t, o, 2.99f));
  EXPECT_TRUE(TE::NearCheckY(t, o, 10));
  EXPECT_TRUE(TE::NearCheckZ(t, o, 0));
  EXPECT_FALSE(TE::LocalNearCheckY(t, o, 9.99f));

  struct Case {
    glm::vec3 position, euler, target;
    float angle;
  };
  // In the first case the offset to the target is (1, 0, 1), halfway between forward +z and right
  // +x, hence 45.
  const Case cases[] = {{{2, 0, 3}, {0, 0, 0}, {3, 0, 4}, 45},    // ahead and right
                        {{2, 0, 3}, {0, 0, 0}, {1, 0, 4}, -45},   // ahead and left
                        {{0, 0, 0}, {0, 90, 0}, {0, 0, -1}, 90},  // facing +x, -z is right
                        {{0, 0, 0}, {0, 0, 0}, {0, 0, -2}, 180}};
  for (const Case& c : cases) {
    t->SetPosition(c.position);
    t->SetEulerAngles(c.euler);
    const float toTarget = TE::ForwardToTargetPositionXZAngle(t, c.target);
    const float toVector = TE::ForwardToVectorXZAngle(t, c.target - c.position);
    if (c.angle == 180) {  // straight behind: either sign
      EXPECT_NEAR(std::abs(toTarget), 180, 1e-3f);
    } else {
      EXPECT_NEAR(toTarget, c.angle, 1e-3f);
    }
    // The vector is the same offset the target form has to work out for itself, so the two must
    // agree exactly, sign included.
    EXPECT_EQ(toVector, toTarget);
  }
}

TEST(VectorComponentTest, MulRadiansDotAndNear) {
  EXPECT_EQ(Vector3Extensions::MulX({1, 2, 3}, 2), glm::vec3(2, 2, 3));
  EXPECT_EQ(Vector3Extensions::MulY({1, 2, 3}, 2), glm::vec3(1, 4, 3));
  EXPECT_EQ(Vector3Extensions::MulZ({1, 2, 3}, 2), glm::vec3(1, 2, 6));
  const float quarter = 1.5707963f;
  // Positive turns take y to z about x, x to -z about y, and x to y about z.
  ExpectNear(Vector3Extensions::RotateXRad({0, 1, 0}, quarter), {0, 0, 1});
  ExpectNear(Vector3Extensions::RotateYRad({1, 0, 0}, quarter), {0, 0, -1});
  ExpectNear(Vector3Extensions::RotateZRad({1, 0, 0}, quarter), {0, 1, 0});
  const glm::vec2 r = Vector2Extensions::RotateRad({1, 0}, quarter);
  EXPECT_NEAR(r.x, 0, 1e-6f);
  EXPECT_NEAR(r.y, 1, 1e-6f);
  EXPECT_EQ(Vector2Extensions::Dot({1, 2}, {3, -4}), -5);
  EXPECT_TRUE(Vector2Extensions::NearCheck({0, 0}, {3, 4}, 5));
  EXPECT_FALSE(Vector2Extensions::NearCheck({0, 0}, {3, 4}, 4.99f));
}

}  // namespace
