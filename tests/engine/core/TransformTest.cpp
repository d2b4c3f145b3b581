/*
 * Checks rotation conventions, parenting, child order and structure stamps on live transforms.
 * Expected values are worked out by hand and compared within 1e-5, because rotations go through
 * floats. The pose tests build objects, set world or local values and read the other side back, so
 * they cover both directions of the parent mapping. No frame is run here: a setter has to show in
 * the next getter at once.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/core/CoreFixture.h"
#include "support/Expect.h"

using namespace Engine;
using TestSupport::Recorder;

namespace {

class Transforms : public TestSupport::CoreFixture {};

void ExpectVeryNear(glm::vec3 a, glm::vec3 b) {
  TestSupport::ExpectNear(a, b, 1e-5f);
}

// At 90 degrees the expected vector is (1, 0, 0), which fixes the sign of yaw: a positive angle
// turns +Z towards +X, not away from it.
TEST_F(Transforms, YawTurnsForwardTowardsPlusX) {
  for (float deg : {0.0f, 30.0f, 90.0f, 180.0f, 270.0f}) {
    const float r = glm::radians(deg);
    ExpectVeryNear(EulerToQuat({0, deg, 0}) * glm::vec3(0, 0, 1), {std::sin(r), 0, std::cos(r)});
  }
}

// A quaternion product applies its rightmost factor first, so the expected value rolls about Z,
// then pitches about X, then yaws about Y. Swapping factors would still pass for single-axis
// angles, which is why all three are non-zero. Angles read back lie in the positive turn, so -10
// returns as 350.
TEST_F(Transforms, EulerAnglesApplyZThenXThenY) {
  const glm::vec3 e{30, 45, 60};
  const glm::quat expected =
      EulerToQuat({0, 45, 0}) * EulerToQuat({30, 0, 0}) * EulerToQuat({0, 0, 60});
  const glm::vec3 p{0.3f, -1.2f, 2.0f};
  ExpectVeryNear(EulerToQuat(e) * p, expected * p);
  ExpectVeryNear(QuatToEuler(EulerToQuat(e)), e);
  ExpectVeryNear(QuatToEuler(EulerToQuat({-10, 0, 0})), {350, 0, 0});
}

TEST_F(Transforms, ParentingKeepsOrResetsTheWorldPose) {
  Transform* parent = GameObject::Create("Parent")->transform();
  parent->SetPosition({10, 0, 0});
  parent->SetEulerAngles({0, 90, 0});
  parent->SetLocalScale({2, 2, 2});
  Transform* child = GameObject::Create("Child")->transform();
  child->SetPosition({10, 0, 4});
  // Keeping the world pose rewrites the local one. The offset from the parent is (0, 0, 4);
  // undoing the 90 degree yaw gives (-4, 0, 0), and dividing by the scale of 2 gives (-2, 0, 0).
  child->SetParent(parent, true);
  ExpectVeryNear(child->position(), {10, 0, 4});
  ExpectVeryNear(child->localPosition(), {-2, 0, 0});
  ExpectVeryNear(child->lossyScale(), {1, 1, 1});
  ExpectVeryNear(parent->InverseTransformPoint(parent->TransformPoint({1, 2, 3})), {1, 2, 3});
  Transform* other = GameObject::Create("Other")->transform();
  other->SetLocalPosition({0, 0, 1});
  // Here the local pose stays and the world pose follows: (0, 0, 1) doubles to 2, the yaw turns it
  // onto +X, and 10 + 2 gives 12.
  other->SetParent(parent, false);
  ExpectVeryNear(other->position(), {12, 0, 0});
}

TEST_F(Transforms, LookAtPointsForwardAtTheTarget) {
  Transform* t = GameObject::Create("Eye")->transform();
  t->SetPosition({1, 1, 1});
  t->LookAt({4, 5, 1});
  ExpectVeryNear(t->forward(), glm::normalize(glm::vec3(3, 4, 0)));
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

// Caches of a subtree are keyed by its structure stamp: each change of the objects or components
// under a transform gives it and its ancestors a new stamp, activation does not, and no two
// transforms share one.
TEST_F(Transforms, StructureStampsFollowObjectsAndComponentsNotActivation) {
  GameObject* root = GameObject::Create("Root");
  GameObject* child = GameObject::Create("Child", root->transform());
  GameObject* leaf = GameObject::Create("Leaf", child->transform());
  GameObject* elsewhere = GameObject::Create("Elsewhere");
  EXPECT_NE(root->transform()->structureStamp(), elsewhere->transform()->structureStamp());
  Component* added = nullptr;
  const struct {
    const char* what;
    std::function<void()> change;
    bool changesRoot;
  } cases[] = {
      {"an object made under the leaf", [&] { GameObject::Create("New", leaf->transform()); },
       true},
      {"a component added to the leaf", [&] { added = leaf->AddComponent<Recorder>(); }, true},
      {"the child switched off and on",
       [&] {
         child->SetActive(false);
         child->SetActive(true);
       },
       false},
      {"the leaf moved",
       [&] {
         leaf->transform()->SetLocalPosition({1, 2, 3});
       },
       false},
      {"the component destroyed", [&] { DestroyImmediate(added); }, true},
      {"the leaf moved out", [&] { leaf->transform()->SetParent(elsewhere->transform()); }, true},
      {"the leaf moved back", [&] { leaf->transform()->SetParent(child->transform()); }, true},
      {"the leaf destroyed", [&] { DestroyImmediate(leaf); }, true},
  };
  // The cases run in order on the same objects and depend on it: the component added in the second
  // is destroyed in the fifth, and the leaf must be back under the child before its destruction
  // can count for the root. The stamp is read again before each change, so one case can't hide
  // another.
  for (const auto& c : cases) {
    const auto before = root->transform()->structureStamp();
    c.change();
    EXPECT_EQ(root->transform()->structureStamp() != before, c.changesRoot) << c.what;
  }
}

}  // namespace
