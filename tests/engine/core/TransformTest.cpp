#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/CoreFixture.h"

using namespace Engine;

namespace {

class Transforms : public TestSupport::CoreFixture {};

void ExpectNear(glm::vec3 a, glm::vec3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-5);
  EXPECT_NEAR(a.y, b.y, 1e-5);
  EXPECT_NEAR(a.z, b.z, 1e-5);
}

TEST_F(Transforms, YawTurnsForwardTowardsPlusX) {
  for (float deg : {0.0f, 30.0f, 90.0f, 180.0f, 270.0f}) {
    const float r = glm::radians(deg);
    ExpectNear(EulerToQuat({0, deg, 0}) * glm::vec3(0, 0, 1), {std::sin(r), 0, std::cos(r)});
  }
}

TEST_F(Transforms, EulerAnglesApplyZThenXThenY) {
  const glm::vec3 e{30, 45, 60};
  const glm::quat expected =
      EulerToQuat({0, 45, 0}) * EulerToQuat({30, 0, 0}) * EulerToQuat({0, 0, 60});
  const glm::vec3 p{0.3f, -1.2f, 2.0f};
  ExpectNear(EulerToQuat(e) * p, expected * p);
  ExpectNear(QuatToEuler(EulerToQuat(e)), e);
  ExpectNear(QuatToEuler(EulerToQuat({-10, 0, 0})), {350, 0, 0});
}

TEST_F(Transforms, ParentingKeepsOrResetsTheWorldPose) {
  Transform* parent = GameObject::Create("Parent")->transform();
  parent->SetPosition({10, 0, 0});
  parent->SetEulerAngles({0, 90, 0});
  parent->SetLocalScale({2, 2, 2});
  Transform* child = GameObject::Create("Child")->transform();
  child->SetPosition({10, 0, 4});
  child->SetParent(parent, true);
  ExpectNear(child->position(), {10, 0, 4});
  ExpectNear(child->localPosition(), {-2, 0, 0});
  ExpectNear(child->lossyScale(), {1, 1, 1});
  ExpectNear(parent->InverseTransformPoint(parent->TransformPoint({1, 2, 3})), {1, 2, 3});
  Transform* other = GameObject::Create("Other")->transform();
  other->SetLocalPosition({0, 0, 1});
  other->SetParent(parent, false);
  ExpectNear(other->position(), {12, 0, 0});
}

TEST_F(Transforms, LookAtPointsForwardAtTheTarget) {
  Transform* t = GameObject::Create("Eye")->transform();
  t->SetPosition({1, 1, 1});
  t->LookAt({4, 5, 1});
  ExpectNear(t->forward(), glm::normalize(glm::vec3(3, 4, 0)));
}

TEST_F(Transforms, HierarchyOrderAndPaths) {
  Transform* root = GameObject::Create("Root")->transform();
  Transform* a = GameObject::Create("A", root)->transform();
  Transform* b = GameObject::Create("B", root)->transform();
  Transform* deep = GameObject::Create("Deep", b)->transform();
  EXPECT_EQ(root->Find("B/Deep"), deep);
  EXPECT_EQ(root->Find("B/Nope"), nullptr);
  EXPECT_EQ(b->GetSiblingIndex(), 1);
  b->SetAsFirstSibling();
  EXPECT_EQ(root->GetChild(0), b);
  EXPECT_EQ(a->GetSiblingIndex(), 1);
  root->SetParent(deep);  // a cycle is refused
  EXPECT_EQ(root->parent(), nullptr);
}

}  // namespace
