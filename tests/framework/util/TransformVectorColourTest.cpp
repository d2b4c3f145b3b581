/*
 * Pins small helpers for transforms, vectors, colours, queues, maps and bools to worked values.
 * The transform tests run on the engine fixture, build named objects through Make and change them
 * step by step, so a later check depends on the state that earlier lines left and the order
 * matters. The other tests pass literals to functions and need no scene objects.
 */
#include <gtest/gtest.h>

#include <queue>

#include "engine/core/GameObject.h"
#include "framework/util/ColorExtensions.h"
#include "framework/util/SmallExtensions.h"
#include "framework/util/TransformExtensions.h"
#include "framework/util/VectorExtensions.h"
#include "support/EngineFixture.h"

namespace {

using TE = TransformExtensions;

class TransformExtensionsTest : public TestSupport::EngineFixture {
 protected:
  Engine::Transform* Make(const char* name, Engine::Transform* parent = nullptr) {
    return Engine::GameObject::Create(name, parent)->transform();
  }
};

// An empty marker component, so a component search can match just the objects a test has tagged.
struct Tagged : Engine::Behaviour {};

TEST_F(TransformExtensionsTest, OneAxisSettersAndDistances) {
  Engine::Transform* t = Make("t");
  TE::SetPositionX(t, 3);
  TE::AddPositionZ(t, 2);
  TE::AddPositionZ(t, 2);
  // The two additions of 2 accumulate in z while x keeps its 3. The distance checks below rely on
  // this position, which is 5 from the origin (3-4-5).
  EXPECT_EQ(t->position(), glm::vec3(3, 0, 4));
  TE::SetEulerAnglesY(t, 90);
  EXPECT_NEAR(t->eulerAngles().y, 90, 1e-3);
  TE::SetLocalScaleX(t, 2);
  TE::MulLocalScaleX(t, 3);
  EXPECT_EQ(t->localScale(), glm::vec3(6, 1, 1));
  EXPECT_TRUE(TE::NearCheck(t, glm::vec3(0, 0, 0), 5));  // exactly at the maximum
  EXPECT_FALSE(TE::NearCheck(t, glm::vec3(0, 0, 0), 4.999f));
  EXPECT_TRUE(Vector3Extensions::NearCheck({0, 0, 0}, {0, 3, 4}, 5, 5));
}

// The tree is A with children B and D, and C under B; C and D are tagged. C is deeper but comes
// earlier in a depth-first walk, which is what lets the test tell the search orders apart.
TEST_F(TransformExtensionsTest, HierarchySearchesPathsAndImmediateDestroy) {
  Engine::Transform* a = Make("A");
  Engine::Transform* b = Make("B", a);
  Engine::Transform* c = Make("C", b);
  Make("D", a)->gameObject()->AddComponent<Tagged>();
  c->gameObject()->AddComponent<Tagged>();
  EXPECT_EQ(TE::GetPath(c), "A/B/C");
  std::vector<std::string> order;
  TE::AllChildrens(a, [&](Engine::Transform* t) { order.push_back(t->gameObject()->name); });
  // Depth first, with the start itself left out: B's subtree is finished before D is visited.
  EXPECT_EQ(order, (std::vector<std::string>{"B", "C", "D"}));
  Tagged* first = nullptr;
  EXPECT_TRUE(TE::FindChildrensComponent<Tagged>(a, [&](Tagged* t) { first = t; }));
  EXPECT_EQ(first->gameObject()->name, "D");  // direct children before subtrees
  int all = 0;
  EXPECT_TRUE(TE::FindAllChildrensComponent<Tagged>(a, [&](Tagged*) { ++all; }));
  EXPECT_EQ(all, 2);
  Engine::Transform* found = nullptr;
  EXPECT_TRUE(TE::FindChildrensByName(a, "C", [&](Engine::Transform* t) { found = t; }));
  EXPECT_EQ(found, c);
  EXPECT_TRUE(TE::FindParentByName(c, "A", [&](Engine::Transform* t) { found = t; }));
  EXPECT_EQ(found, a);
  std::vector<std::string> parents;
  EXPECT_TRUE(TE::FindAllParents(
      c, [&](Engine::Transform* t) { parents.push_back(t->gameObject()->name); }));
  // Nearest parent first, up to the root, without the starting object.
  EXPECT_EQ(parents, (std::vector<std::string>{"B", "A"}));
  EXPECT_TRUE(TE::FindParentByContainsName(c, "A", [&](Engine::Transform* t) { found = t; }));
  EXPECT_TRUE(TE::FindChildComponent<Tagged>(b, [](Tagged*) {}));
  int nearest = 0;
  // C carries the tag itself but neither B nor A does, so a false result shows that the search
  // starts above the given object.
  EXPECT_FALSE(TE::FindAllParentsComponent<Tagged>(c, [&](Tagged*) { ++nearest; }));
  // Moving A off the origin makes the two ways of attaching differ. Keeping the state leaves the
  // child at world (1, 2, 3); the plain AddChild further down puts it on A's own position.
  a->SetPosition({5, 0, 0});
  Engine::Transform* loose = Make("loose");
  loose->SetPosition({1, 2, 3});
  TE::AddChildKeepState(a, loose);
  EXPECT_EQ(loose->parent(), a);
  EXPECT_NEAR(glm::distance(loose->position(), glm::vec3(1, 2, 3)), 0, 1e-5);
  TE::AddChild(a, loose);
  EXPECT_EQ(loose->position(), a->position());
  TE::SetLayer(a, 8);
  // C is two levels below A, so the layer has to reach the whole subtree and not just direct
  // children.
  EXPECT_EQ(c->gameObject()->layer, 8);
  TE::DestroyAllChildrens(a);  // ends, and the children are gone at once
  EXPECT_EQ(a->childCount(), 0);
}

TEST(VectorExtensionsTest, AnglesAndRotations) {
  // The angle is signed: a vector to the +x side of forward +z is positive, one to the -x side
  // negative. A zero vector has no direction and must give 0, not NaN.
  EXPECT_NEAR(Vector3Extensions::ForwardToVectorXZAngle({0, 0, 1}, {1, 0, 1}), 45, 1e-4);
  EXPECT_NEAR(Vector3Extensions::ForwardToVectorXZAngle({0, 0, 1}, {-1, 0, 1}), -45, 1e-4);
  EXPECT_NEAR(Vector3Extensions::ForwardToVectorXZAngle({0, 0, 1}, {0, 0, 0}), 0, 1e-6);
  const glm::vec3 y = Vector3Extensions::RotateXDeg({0, 1, 0}, 90);
  EXPECT_NEAR(y.z, 1, 1e-6);
  const glm::vec3 x = Vector3Extensions::RotateYDeg({0, 0, 1}, 90);
  EXPECT_NEAR(x.x, 1, 1e-6);
  // Halves go to the even neighbour, so 1.5 and 2.5 both become 2.
  EXPECT_EQ(Vector3Extensions::Round({0.25f, 1.5f, 2.5f}, {0.25f, 0, 0}), glm::vec3(0, 2, 2));
  EXPECT_EQ(Vector3Extensions::FixIfNaN({std::nanf(""), 1, 2}), glm::vec3(0, 1, 2));
  EXPECT_EQ(Vector2Extensions::Cross({1, 0}, {0, 1}), 1);
  // The flat form drops y, so the round trip returns 0 there instead of the original 2.
  EXPECT_EQ(Vector3Extensions::ToVector3XZ(Vector3Extensions::ToVector2XZ({1, 2, 3})),
            glm::vec3(1, 0, 3));
  EXPECT_EQ(Vector3Extensions::AddY(Vector3Extensions::SetX({1, 2, 3}, 5), 1), glm::vec3(5, 3, 3));
}

TEST(ColorExtensionsTest, CodesChannelsAndSlices) {
  EXPECT_EQ(ColorExtensions::ToColorCode({1, 0.5f, 0, 0.2f}), "#FF8000");
  EXPECT_EQ(ColorExtensions::ToColorCode({0.5f, 0.5f, 0.5f, 1}), "#808080");  // 127.5 -> 128
  // Channels are clamped before they are written as hex: 2 becomes FF and -1 becomes 00.
  EXPECT_EQ(ColorExtensions::ToColorCode({2, -1, 1, 1}), "#FF00FF");
  EXPECT_EQ(ColorExtensions::Add({0.8f, 0, 0, 1}, {0.5f, 0.2f, 0, 1}), glm::vec4(1, 0.2f, 0, 1));
  EXPECT_EQ(ColorExtensions::SetA({1, 1, 1, 1}, -3), ColorExtensions::invisibleWhite);
  const struct {
    int n;
    // Slice drops the first n characters of the seven. Zero or a negative count keeps the whole
    // text, and a count at or past the length gives an empty string.
    const char* rest;
  } slices[] = {{1, "FF8000"}, {0, "#FF8000"}, {3, "8000"}, {7, ""}, {9, ""}, {-2, "#FF8000"}};
  for (const auto& s : slices) EXPECT_EQ(ColorExtensions::Slice("#FF8000", s.n), s.rest) << s.n;
}

TEST(SmallExtensionsTest, QueuesMapsAndBools) {
  std::queue<char> q;
  q.push('a');
  q.push('b');
  QueueExtensions::EnqueueEnd(q, 'c');
  std::string order;
  for (; !q.empty(); q.pop()) order += q.front();
  // The added element comes out first, ahead of those already queued, despite the helper's name.
  EXPECT_EQ(order, "cab");
  const std::map<std::string, int> m = {{"x", 1}};
  EXPECT_EQ(DictionaryExtensions::GetOrDefault(m, std::string("y"), 7), 7);
  EXPECT_EQ(BoolExtensions::ToIntPlusMinus(false), -1);
}

}  // namespace
