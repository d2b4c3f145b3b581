#include "engine/physics/PhysicsWorld.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Loop.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

// Collider states, decided in Insert by the nearest enabled body above the
// collider and its trigger flag:
//
//   state            | when                  | Bullet side
//   -----------------+-----------------------+------------------------------------
//   out              | disabled, or no world | nothing
//   static           | no body, solid        | own object, static, asleep
//   trigger          | no body, trigger      | own object, static, no response
//   kinematic alone  | under a body, trigger | own object, kinematic, no response
//   compound member  | under a body, solid   | child of the body's compound (or the
//                    |                       | body's own shape if it is the only
//                    |                       | member, on the body's object)
//
//   move                                   | function
//   ---------------------------------------+--------------------------------------
//   out -> any                             | Add(Collider): Insert
//   any -> out                             | Remove(Collider): Extract, RebuildBody
//   trigger flag, shape or centre changed  | Rebuild (from Collider::ShapeChanged)
//   layer, scale or parent changed         | Rebuild (from PullColliders)
//   a body enabled above: static/trigger/  | Add(Rigidbody): Extract, Insert for
//     a farther body's -> this body's      |   each collider it now owns
//   its body disabled: -> next body up,    | Remove(Rigidbody): Extract, Insert
//     or static/trigger                    |   for each collider it owned
//   world ends                             | ~PhysicsWorld: every link reset
// Rebuild is Extract, RebuildBody of the former body, then Insert.

namespace Engine {

using detail::ToBt;
using detail::ToGlm;

namespace {

// Where a collider's shape sits, given its object's world pose and scale.
btTransform ShapePose(const Collider* c, const glm::vec3& p, const glm::quat& q,
                      const glm::vec3& s) {
  return ToBt(p + q * (c->center() * s), q);
}

template <class T>
void SwapRemove(std::vector<T*>& list, int& slot, auto slotOf) {
  const size_t i = static_cast<size_t>(slot);
  list[i] = list.back();
  slotOf(list[i]) = slot;
  list.pop_back();
  slot = -1;
}

}  // namespace

detail::BodyLink::BodyLink()
    : body(btRigidBody::btRigidBodyConstructionInfo(1, nullptr, &placeholder)) {}

// A teleport also resets the pose Bullet derives kinematic velocity from.
void detail::BodyLink::SetObjectPose(const btTransform& pose, bool teleport) {
  body.setWorldTransform(pose * offset);
  if (teleport) body.setInterpolationWorldTransform(pose * offset);
}

namespace {
std::unique_ptr<PhysicsWorld> g_world;  // the current run's; Close frees it
}  // namespace

PhysicsWorld* PhysicsWorld::Find() {
  return g_world.get();
}

// The step slots only call the world; it is owned here until the runtime closes it.
PhysicsWorld& PhysicsWorld::Get() {
  if (g_world) return *g_world;
  g_world = std::make_unique<PhysicsWorld>();
  PhysicsWorld* world = g_world.get();
  Loop& loop = Loop::Current();
  loop.onPhysicsStep.Add([world](float dt) { world->Step(dt); });
  loop.onPhysicsEvents.Add([world] { world->DeliverEvents(); });
  return *world;
}

void PhysicsWorld::Close() {
  g_world.reset();
}

PhysicsWorld::PhysicsWorld() {
  _world.getPairCache()->setOverlapFilterCallback(&_filter);
  // Static colliders get their bounds updated when they move, not every step.
  _world.setForceUpdateAllAabbs(false);
  _dispatcher.registerCollisionCreateFunc(CAPSULE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE,
                                          &_capsuleBox);
  _dispatcher.registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, CAPSULE_SHAPE_PROXYTYPE,
                                          &_boxCapsule);
  // Six solver passes, the usual default of game engines; ten cost a third
  // more in crowds and bought nothing visible.
  _world.getSolverInfo().m_numIterations = 6;
  _gravity = Physics::gravity;
  _world.setGravity(ToBt(_gravity));
}

PhysicsWorld::~PhysicsWorld() {
  for (Collider* c : _colliders) {
    auto& l = *c->_link;
    if (!l.member) _world.removeCollisionObject(&l.object);
    l = detail::ColliderLink{};
  }
  for (Rigidbody* b : _bodies) {
    _world.removeRigidBody(&b->_link->body);
    b->_link->inWorld = false;
    b->_link->members.clear();
  }
  Physics::gravity = glm::vec3(0.0f, -9.81f, 0.0f);
}

Rigidbody* PhysicsWorld::NearestBody(const Collider* c) {
  for (Transform* t = c->transform(); t; t = t->parent())
    if (auto* b = t->gameObject()->GetComponent<Rigidbody>(); b && b->_link->inWorld) return b;
  return nullptr;
}

Collider* PhysicsWorld::Resolve(const btCollisionObject* o, int childIndex) {
  auto* owner = static_cast<const detail::Owner*>(o->getUserPointer());
  if (!owner) return nullptr;
  if (owner->collider) return owner->collider;
  const auto& members = owner->body->_link->members;
  if (childIndex >= 0 && childIndex < static_cast<int>(members.size()))
    return members[static_cast<size_t>(childIndex)];
  return members.size() == 1 ? members[0] : nullptr;
}

glm::vec3 PhysicsWorld::VelocityBeforeStep(const Collider* c) {
  Rigidbody* b = c->_link->body;
  return b ? b->_link->velocityBeforeStep : glm::vec3(0.0f);
}

// ---- membership ----

void PhysicsWorld::Add(Collider* c) {
  auto& l = *c->_link;
  if (l.inWorld) return;
  l.owner.collider = c;
  l.slot = static_cast<int>(_colliders.size());
  _colliders.push_back(c);
  Insert(c);
}

void PhysicsWorld::Remove(Collider* c) {
  auto& l = *c->_link;
  if (!l.inWorld) return;
  _contacts.Purge(c);
  Extract(c);
  if (l.body) RebuildBody(l.body);
  l.body = nullptr;
  SwapRemove(_colliders, l.slot, [](Collider* x) -> int& { return x->_link->slot; });
}

void PhysicsWorld::Rebuild(Collider* c) {
  auto& l = *c->_link;
  if (l.trigger != c->isTrigger()) _contacts.Purge(c);  // a new kind of pair altogether
  Rigidbody* body = l.body;
  Extract(c);
  if (body) RebuildBody(body);
  Insert(c);
}

// Bullet side of a collider: its own object, or a child of its body's compound.
void PhysicsWorld::Insert(Collider* c) {
  auto& l = *c->_link;
  Transform* t = c->transform();
  l.layer = c->gameObject()->layer;
  l.parent = t->parent();
  l.scale = t->lossyScale();
  l.position = t->position();
  l.rotation = t->rotation();
  l.shape = c->MakeShape(l.scale);
  l.body = NearestBody(c);
  l.trigger = c->isTrigger();
  l.member = l.body && !l.trigger;
  l.inWorld = true;
  if (l.member) {
    l.body->_link->members.push_back(c);
    RebuildBody(l.body);
    return;
  }
  int flags = l.trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0;
  flags |= l.body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
  l.object.setCollisionFlags(flags);
  l.object.setCollisionShape(l.shape.get());
  l.object.setUserPointer(&l.owner);
  l.object.setWorldTransform(ShapePose(c, l.position, l.rotation, l.scale));
  // A static collider sleeps so that static pairs are never tested.
  l.object.forceActivationState(l.body ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
  _world.addCollisionObject(&l.object, btBroadphaseProxy::DefaultFilter,
                            btBroadphaseProxy::AllFilter);
}

// Takes the collider out of Bullet; the caller rebuilds its former body.
void PhysicsWorld::Extract(Collider* c) {
  auto& l = *c->_link;
  if (l.member) {
    auto& m = l.body->_link->members;
    m.erase(std::remove(m.begin(), m.end(), c), m.end());
  } else {
    _world.removeCollisionObject(&l.object);
  }
  l.inWorld = false;
  l.member = false;
}

void PhysicsWorld::Add(Rigidbody* b) {
  auto& l = *b->_link;
  if (l.inWorld) return;
  l.slot = static_cast<int>(_bodies.size());
  _bodies.push_back(b);
  Transform* t = b->transform();
  l.position = t->position();
  l.rotation = t->rotation();
  l.offset.setIdentity();
  l.SetObjectPose(ToBt(l.position, l.rotation), true);
  l.movePosition = l.moveRotation = false;
  l.body.setCollisionShape(&l.placeholder);
  b->ApplySettings();
  _world.addRigidBody(&l.body, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
  l.inWorld = true;
  // Colliders already in the world below this body now belong to it.
  for (Collider* c : b->gameObject()->GetComponentsInChildren<Collider>()) {
    auto& cl = *c->_link;
    if (!cl.inWorld || cl.body == b || NearestBody(c) != b) continue;
    Rigidbody* former = cl.body;
    Extract(c);
    if (former) RebuildBody(former);
    Insert(c);
  }
}

void PhysicsWorld::Remove(Rigidbody* b) {
  auto& l = *b->_link;
  if (!l.inWorld) return;
  std::vector<Collider*> owned;
  for (Collider* c : _colliders)
    if (c->_link->body == b) owned.push_back(c);
  for (Collider* c : owned) Extract(c);
  _world.removeRigidBody(&l.body);
  l.inWorld = false;
  l.members.clear();
  while (l.compound.getNumChildShapes() > 0)  // their shapes are about to be rebuilt
    l.compound.removeChildShapeByIndex(l.compound.getNumChildShapes() - 1);
  l.movePosition = l.moveRotation = false;
  // They fall to the next body up, or stand alone as static colliders.
  for (Collider* c : owned) Insert(c);
  SwapRemove(_bodies, l.slot, [](Rigidbody* x) -> int& { return x->_link->slot; });
}

void PhysicsWorld::Refresh(Rigidbody* b) {
  RebuildBody(b);
}

void PhysicsWorld::RebuildBody(Rigidbody* b) {
  auto& l = *b->_link;
  if (!l.inWorld) return;
  _world.removeRigidBody(&l.body);
  const btTransform objectPose = l.ObjectPose();
  while (l.compound.getNumChildShapes() > 0)
    l.compound.removeChildShapeByIndex(l.compound.getNumChildShapes() - 1);
  // Children sit where their transforms put them relative to the body now.
  const Transform* bt = b->transform();
  const btTransform inverseBody = ToBt(bt->position(), bt->rotation()).inverse();
  for (Collider* m : l.members) {
    const Transform* mt = m->transform();
    const btTransform pose = ShapePose(m, mt->position(), mt->rotation(), m->_link->scale);
    l.compound.addChildShape(inverseBody * pose, m->_link->shape.get());
  }
  const bool direct = l.members.size() == 1 && l.members[0]->gameObject() == b->gameObject();
  l.offset = direct ? l.compound.getChildTransform(0) : btTransform::getIdentity();
  btCollisionShape* shape = &l.placeholder;
  if (direct) {
    shape = l.members[0]->_link->shape.get();
  } else if (!l.members.empty()) {
    shape = &l.compound;
  }
  l.body.setCollisionShape(shape);
  l.SetObjectPose(objectPose, true);
  b->ApplySettings();
  _world.addRigidBody(&l.body, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
}

// ---- the step ----

void PhysicsWorld::PullTransforms() {
  PullColliders();
  for (Rigidbody* b : _bodies) PullBody(b, false);
}

void PhysicsWorld::PullTransform(Rigidbody* b) {
  PullBody(b, false);
}

void PhysicsWorld::PullColliders() {
  for (Collider* c : _colliders) {
    auto& l = *c->_link;
    Transform* t = c->transform();
    const glm::vec3 s = t->lossyScale();
    if (c->gameObject()->layer != l.layer || s != l.scale || t->parent() != l.parent) {
      Rebuild(c);  // new filter, new shape or maybe a new body
      continue;
    }
    if (l.member) continue;  // moves with its body
    const glm::vec3 p = t->position();
    const glm::quat q = t->rotation();
    if (p == l.position && q == l.rotation) continue;
    l.position = p;
    l.rotation = q;
    l.object.setWorldTransform(ShapePose(c, p, q, s));
    if (!l.body) _world.updateSingleAabb(&l.object);
  }
}

void PhysicsWorld::PullBody(Rigidbody* b, bool takeMoves) {
  auto& l = *b->_link;
  Transform* t = b->transform();
  const glm::vec3 p = t->position();
  const glm::quat q = t->rotation();
  if (p != l.position || q != l.rotation) {
    // Code moved the transform: a teleport, with no sweep in between.
    l.position = p;
    l.rotation = q;
    l.SetObjectPose(ToBt(p, q), true);
  }
  if (!takeMoves || !(l.movePosition || l.moveRotation)) return;
  btTransform pose = l.ObjectPose();
  if (l.movePosition) pose.setOrigin(ToBt(l.targetPosition));
  if (l.moveRotation) pose.setRotation(ToBt(l.targetRotation));
  // Bullet derives a kinematic body's velocity from its previous pose.
  l.SetObjectPose(pose, !b->isKinematic());
  l.movePosition = l.moveRotation = false;
}

// Colliders on child objects of a body may move against it (a shaken model).
void PhysicsWorld::PullMembers(Rigidbody* b) {
  auto& l = *b->_link;
  if (l.body.getCollisionShape() != &l.compound) return;
  const Transform* bt = b->transform();
  const btTransform inverseBody = ToBt(bt->position(), bt->rotation()).inverse();
  bool moved = false;
  for (size_t i = 0; i < l.members.size(); ++i) {
    Collider* m = l.members[i];
    if (m->gameObject() == b->gameObject()) continue;
    const Transform* mt = m->transform();
    const btTransform pose = ShapePose(m, mt->position(), mt->rotation(), m->_link->scale);
    l.compound.updateChildTransform(static_cast<int>(i), inverseBody * pose, false);
    moved = true;
  }
  if (moved) l.compound.recalculateLocalAabb();
}

void PhysicsWorld::PushBodies() {
  for (Rigidbody* b : _bodies) {
    auto& l = *b->_link;
    const btTransform w = l.ObjectPose();
    const glm::vec3 p = ToGlm(w.getOrigin());
    const glm::quat q = ToGlm(w.getRotation());
    if (p == l.position && q == l.rotation) continue;
    Transform* t = b->transform();
    t->SetPositionAndRotation(p, q);
    // Keep what the transform reads back, so the next pull sees no teleport.
    l.position = t->position();
    l.rotation = t->rotation();
  }
}

void PhysicsWorld::Step(float dt) {
  if (Physics::gravity != _gravity) {
    _gravity = Physics::gravity;
    _world.setGravity(ToBt(_gravity));
  }
  PullColliders();
  for (Rigidbody* b : _bodies) {
    PullBody(b, true);
    PullMembers(b);
    auto& body = b->_link->body;
    b->_link->velocityBeforeStep = ToGlm(body.getLinearVelocity());
    if (b->isKinematic()) continue;
    body.setLinearVelocity(body.getLinearVelocity() / (1.0f + b->drag() * dt));
    body.setAngularVelocity(body.getAngularVelocity() / (1.0f + b->angularDrag() * dt));
  }
  _world.stepSimulation(dt, 1, dt);
  PushBodies();
  ReadContacts();
}

void PhysicsWorld::ReadContacts() {
  const int count = _dispatcher.getNumManifolds();
  for (int i = 0; i < count; ++i) {
    const btPersistentManifold* m = _dispatcher.getManifoldByIndexInternal(i);
    for (int j = 0; j < m->getNumContacts(); ++j) {
      const btManifoldPoint& pt = m->getContactPoint(j);
      Collider* a = Resolve(m->getBody0(), pt.m_index0);
      Collider* b = Resolve(m->getBody1(), pt.m_index1);
      if (!a || !b || a->IsDestroying() || b->IsDestroying()) continue;
      if (!Layers::Collide(a->gameObject()->layer, b->gameObject()->layer)) continue;
      if (a->isTrigger() || b->isTrigger()) {
        if (pt.getDistance() <= 0) _contacts.AddTrigger(a, b);
        continue;
      }
      const glm::vec3 point = ToGlm((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f);
      _contacts.AddContact({a, b, point, ToGlm(pt.m_normalWorldOnB), pt.getDistance()});
    }
  }
  _contacts.EndStep();
}

// ---- pair filter ----

bool PhysicsWorld::Filter::needBroadphaseCollision(btBroadphaseProxy* p0,
                                                   btBroadphaseProxy* p1) const {
  return ShouldMeet(static_cast<const btCollisionObject*>(p0->m_clientObject),
                    static_cast<const btCollisionObject*>(p1->m_clientObject));
}

// Which Bullet objects may touch: never two static ones, never two parts of
// one body, solid pairs only when something in them is dynamic, and only
// layers that the project's matrix lets meet.
bool PhysicsWorld::ShouldMeet(const btCollisionObject* a, const btCollisionObject* b) {
  struct Side {
    Rigidbody* body;
    bool trigger;
    bool dynamic;
    const std::vector<Collider*>* members;
    Collider* single;
  };
  auto side = [](const btCollisionObject* o) {
    auto* owner = static_cast<const detail::Owner*>(o->getUserPointer());
    if (owner->collider) {
      const auto& l = *owner->collider->_link;
      return Side{l.body, l.trigger, false, nullptr, owner->collider};
    }
    Rigidbody* body = owner->body;
    return Side{body, false, !body->isKinematic(), &body->_link->members, nullptr};
  };
  const Side x = side(a), y = side(b);
  if (x.body && x.body == y.body) return false;
  if (!x.body && !y.body) return false;
  if (!x.trigger && !y.trigger && !x.dynamic && !y.dynamic) return false;
  // The layers of each side as bits: this runs for every new broadphase pair, so no lists.
  auto layersOf = [](const Side& s) {
    uint32_t bits = 0;
    auto add = [&bits](int layer) {
      if (layer >= 0 && layer < Layers::Count) bits |= 1u << layer;
    };
    if (s.single) add(s.single->gameObject()->layer);
    if (s.members)
      for (Collider* m : *s.members) add(m->gameObject()->layer);
    return bits;
  };
  const uint32_t lx = layersOf(x), ly = layersOf(y);
  for (int la = 0; la < Layers::Count; ++la) {
    if (!((lx >> la) & 1u)) continue;
    for (int lb = 0; lb < Layers::Count; ++lb)
      if (((ly >> lb) & 1u) && Layers::Collide(la, lb)) return true;
  }
  return false;
}

}  // namespace Engine
