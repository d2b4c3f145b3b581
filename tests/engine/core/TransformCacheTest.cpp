// A transform keeps its world pose between reads: every change to it, to a parent or to the
// hierarchy above it must show in the next read.
#include <gtest/gtest.h>

#include <functional>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/CoreFixture.h"
#include "engine/ui/RectTransform.h"
#include "support/Expect.h"

using namespace Engine;

namespace {

class TransformCache : public TestSupport::CoreFixture {};

// Root, mid and leaf hang under each other in that order. The changes may replace these pointers,
// and the checks afterwards read through whatever is stored here.
struct Chain {
  Transform* root;
  Transform* mid;
  Transform* leaf;
  Transform* other;  // a second root to move things under
};

// The world matrix worked out afresh from the local values up the chain.
glm::mat4 Composed(const Transform* t) {
  // Walks from the transform up to its root, putting each parent's matrix on the left, so the root
  // is applied last. Without rotation or scale, a leaf at (0, 2, 0) under a root at (1, 0, 0)
  // comes out at (1, 2, 0). It reads only local values and parent links, never a kept world value,
  // which makes it a fair reference.
  glm::mat4 m(1.0f);
  for (; t; t = t->parent())
    m = glm::translate(glm::mat4(1.0f), t->localPosition()) * glm::mat4_cast(t->localRotation()) *
        glm::scale(glm::mat4(1.0f), t->localScale()) * m;
  return m;
}

using TestSupport::ExpectNear;

// Everything world space a caller can ask of `t` agrees with its chain as it now stands.
void ExpectFresh(const Transform* t) {
  // Column 3 of the matrix is the world position, column 2 the direction of the local z axis, and
  // the lengths of the first three columns are the scale. No scale in the chain may be zero, or
  // the inverse and the normalized forward would be undefined.
  const glm::mat4 m = Composed(t);
  const glm::vec3 p{0.5f, -1.0f, 2.0f};
  ExpectNear(t->position(), glm::vec3(m[3]));
  ExpectNear(t->TransformPoint(p), glm::vec3(m * glm::vec4(p, 1)));
  ExpectNear(t->InverseTransformPoint(p), glm::vec3(glm::inverse(m) * glm::vec4(p, 1)));
  ExpectNear(t->forward(), glm::normalize(glm::vec3(m[2])));
  ExpectNear(t->lossyScale(), {glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])),
                               glm::length(glm::vec3(m[2]))});
}

// Reads every world-space value so that whatever is kept is filled in.
void ReadAll(const Transform* t) {
  (void)t->position();
  (void)t->rotation();
  (void)t->lossyScale();
  (void)t->localToWorldMatrix();
  (void)t->InverseTransformPoint({1, 2, 3});
}

// One change to a chain that has already been read; the name shows up in the trace of a failing
// check.
struct ChainCase {
  const char* name;
  std::function<void(Chain&)> change;
};

const ChainCase Cases[] = {
    {"root moved",
     [](Chain& c) {
       c.root->SetLocalPosition({3, 1, -2});
     }},
    {"root turned",
     [](Chain& c) {
       c.root->SetEulerAngles({0, 90, 0});
     }},
    {"root scaled",
     [](Chain& c) {
       c.root->SetLocalScale({2, 3, 0.5f});
     }},
    {"root translated and rotated",
     [](Chain& c) {
       c.root->Translate({0, 0, 5});
       c.root->Rotate({10, 20, 30});
     }},
    {"middle placed in world space",
     [](Chain& c) {
       // Sets a world position below a turned root, so the local position has to be worked out
       // from the parent's pose as it is now.
       c.mid->SetPosition({-4, 2, 7});
     }},
    {"middle looks at a point",
     [](Chain& c) {
       c.mid->LookAt({5, 5, 5});
     }},
    {"leaf moved under another parent, world pose kept",
     [](Chain& c) { c.leaf->SetParent(c.other, true); }},
    {"leaf moved under another parent that then moves",
     [](Chain& c) {
       c.leaf->SetParent(c.other, false);
       // Fills the leaf's kept pose under its new parent. Without this read, the move that follows
       // would have nothing stale to expose.
       ReadAll(c.leaf);
       c.other->SetLocalPosition({0, -6, 0});
     }},
    {"middle made a root, then the old root moves",
     [](Chain& c) {
       c.mid->SetParent(nullptr, false);
       // The leaf is read again after the cut, and the old root's move must then leave both mid
       // and leaf where they are.
       ReadAll(c.leaf);
       c.root->SetLocalPosition({9, 9, 9});
     }},
    {"middle given a rectangle, then the root moves",
     [](Chain& c) {
       // Stores the transform that Ensure returns, so the later checks look at the one the object
       // uses from now on.
       c.mid = RectTransform::Ensure(c.mid->gameObject());
       c.root->SetLocalPosition({-1, 0, 4});
     }},
    {"deactivated root moved",
     [](Chain& c) {
       // Being inactive must not keep the move from reaching the transforms below.
       c.root->gameObject()->SetActive(false);
       c.root->SetLocalPosition({2, 2, 2});
     }},
};

TEST_F(TransformCache, ChangesAboveAReadTransformShowInItsNextRead) {
  for (const ChainCase& tc : Cases) {
    SCOPED_TRACE(tc.name);
    // Each case gets a new chain, so no change carries over. Objects from earlier cases share the
    // names, but the chain keeps pointers and looks nothing up by name.
    Chain c;
    c.root = GameObject::Create("Root")->transform();
    c.mid = GameObject::Create("Mid")->transform();
    c.leaf = GameObject::Create("Leaf")->transform();
    c.other = GameObject::Create("Other")->transform();
    c.root->SetLocalPosition({1, 0, 0});
    c.root->SetEulerAngles({0, 30, 0});
    c.mid->SetParent(c.root, false);
    c.mid->SetLocalPosition({0, 2, 0});
    c.mid->SetLocalScale({2, 2, 2});
    c.leaf->SetParent(c.mid, false);
    c.leaf->SetLocalPosition({0, 0, 1});
    c.other->SetLocalPosition({-3, 0, 0});
    c.other->SetEulerAngles({0, 0, 45});
    // These reads come before the change on purpose: only a pose that is already kept can turn out
    // stale, and without them the checks would pass even if changes were never passed down.
    ReadAll(c.leaf);
    ReadAll(c.mid);

    tc.change(c);
    ExpectFresh(c.leaf);
    ExpectFresh(c.mid);
  }
}

TEST_F(TransformCache, AChildReadBeforeItsParentMovesFollowsIt) {
  Transform* parent = GameObject::Create("Parent")->transform();
  Transform* child = GameObject::Create("Child")->transform();
  child->SetParent(parent, false);
  child->SetLocalPosition({0, 0, 1});
  // The read at the end of each pass leaves the child's pose filled in for the next move. At x = 5
  // the child, one unit along z from its parent, has to be at (5, 0, 1).
  for (float x : {0.0f, 1.0f, 5.0f, -2.5f}) {
    SCOPED_TRACE(x);
    parent->SetPosition({x, 0, 0});
    ExpectNear(child->position(), {x, 0, 1});
  }
}

}  // namespace
