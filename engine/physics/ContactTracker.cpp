#include "engine/physics/ContactTracker.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace Engine::detail {

// Pairs are ordered by instance id, never by address, so that events come
// in the same order on every run.
ContactTracker::Pair ContactTracker::Key(Collider* a, Collider* b) {
  const int ia = a->GetInstanceID(), ib = b->GetInstanceID();
  return ia < ib ? Pair{a, b, ia, ib} : Pair{b, a, ib, ia};
}

bool ContactTracker::Less(const Pair& x, const Pair& y) {
  return x.idA != y.idA ? x.idA < y.idA : x.idB < y.idB;
}

void ContactTracker::SortUnique(std::vector<Pair>& v) {
  std::sort(v.begin(), v.end(), Less);
  v.erase(std::unique(v.begin(), v.end()), v.end());
}

void ContactTracker::AddTrigger(Collider* a, Collider* b) {
  _triggersNow.push_back(Key(a, b));
}

void ContactTracker::AddContact(const RawContact& c) {
  const Pair key = Key(c.a, c.b);
  RawContact oriented = c;
  if (key.a != c.a) {
    std::swap(oriented.a, oriented.b);
    oriented.normalOnB = -oriented.normalOnB;
  }
  _contactsNow.push_back(oriented);
  // A manifold's points come together; one key for all of them.
  if (_collisionsNow.empty() || !(_collisionsNow.back() == key)) _collisionsNow.push_back(key);
}

void ContactTracker::EndStep() {
  SortUnique(_triggersNow);
  SortUnique(_collisionsNow);
  std::vector<Pair> changed;
  auto queue = [this, &changed](Kind kind) {
    for (const Pair& p : changed) _queue.push_back(Event{kind, p, {}, false});
    changed.clear();
  };
  std::set_difference(_triggers.begin(), _triggers.end(), _triggersNow.begin(), _triggersNow.end(),
                      std::back_inserter(changed), Less);
  queue(Kind::TriggerExit);
  std::set_difference(_triggersNow.begin(), _triggersNow.end(), _triggers.begin(), _triggers.end(),
                      std::back_inserter(changed), Less);
  queue(Kind::TriggerEnter);
  std::set_difference(_collisionsNow.begin(), _collisionsNow.end(), _collisions.begin(),
                      _collisions.end(), std::back_inserter(changed), Less);
  // Only entering pairs need their contacts. In a dense crowd hundreds of pairs enter in one
  // step among tens of thousands of contacts, so the contacts are put in pair order once (stable:
  // each pair's keep the order Bullet gave them) and each entering pair takes its run.
  if (!changed.empty()) {
    auto keyOf = [](const RawContact& c) { return Key(c.a, c.b); };
    std::stable_sort(
        _contactsNow.begin(), _contactsNow.end(),
        [&](const RawContact& x, const RawContact& y) { return Less(keyOf(x), keyOf(y)); });
    auto from = _contactsNow.begin();
    for (const Pair& p : changed) {
      from = std::lower_bound(from, _contactsNow.end(), p, [&](const RawContact& c, const Pair& k) {
        return Less(keyOf(c), k);
      });
      auto to = from;
      while (to != _contactsNow.end() && to->a == p.a && to->b == p.b) ++to;
      _queue.push_back(Event{Kind::CollisionEnter, p, {from, to}, false});
      from = to;
    }
  }
  _triggers.swap(_triggersNow);
  _collisions.swap(_collisionsNow);
  _triggersNow.clear();
  _collisionsNow.clear();
  _contactsNow.clear();
}

void ContactTracker::Purge(const Collider* c) {
  auto names = [c](const Pair& p) { return p.a == c || p.b == c; };
  std::erase_if(_triggers, names);
  std::erase_if(_collisions, names);
  for (Event& e : _queue)
    if (names(e.pair)) e.cancelled = true;
}

void ContactTracker::Deliver() {
  // Callbacks may disable or destroy colliders (which cancels their events)
  // but cannot add events: those come only from a step.
  for (size_t i = 0; i < _queue.size(); ++i) {
    Send(_queue[i], true);
    Send(_queue[i], false);
  }
  _queue.clear();
}

namespace {

Collision Describe(Collider* self, Collider* other, const std::vector<RawContact>& raw,
                   bool selfIsA) {
  Collision c;
  c.collider = other;
  c.rigidbody = other->attachedRigidbody();
  c.relativeVelocity =
      PhysicsWorld::VelocityBeforeStep(self) - PhysicsWorld::VelocityBeforeStep(other);
  for (const RawContact& r : raw) {
    const glm::vec3 normal = selfIsA ? r.normalOnB : -r.normalOnB;
    c.contacts.push_back(ContactPoint{r.point, normal, r.distance, self, other});
  }
  return c;
}

}  // namespace

// Tells the behaviours on one side's object, then on its body's object.
void ContactTracker::Send(const Event& e, bool fromA) {
  if (e.cancelled) return;
  Collider* self = fromA ? e.pair.a : e.pair.b;
  Collider* other = fromA ? e.pair.b : e.pair.a;
  Rigidbody* body = self->attachedRigidbody();
  GameObject* targets[2] = {self->gameObject(), nullptr};
  if (body && body->gameObject() != targets[0]) targets[1] = body->gameObject();
  const Collision collision =
      e.kind == Kind::CollisionEnter ? Describe(self, other, e.contacts, fromA) : Collision{};
  for (GameObject* go : targets) {
    if (!go) continue;
    const auto& components = go->components();
    for (size_t i = 0; i < components.size(); ++i) {
      // A callback that switched off either collider ends the pair's events.
      if (e.cancelled || self->IsDestroying() || other->IsDestroying()) return;
      auto* b = dynamic_cast<Behaviour*>(components[i].get());
      if (!b || !b->isActiveAndEnabled() || b->IsDestroying()) continue;
      switch (e.kind) {
        case Kind::TriggerEnter:
          b->OnTriggerEnter(other);
          break;
        case Kind::TriggerExit:
          b->OnTriggerExit(other);
          break;
        case Kind::CollisionEnter:
          b->OnCollisionEnter(collision);
          break;
      }
    }
  }
}

}  // namespace Engine::detail
