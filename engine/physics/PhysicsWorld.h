#pragma once
/// \file
/// The Bullet world of one Runtime, made when the first collider or body
/// enters and kept until the runtime's shutdown closes it, after every
/// scene. Not for game code: components and Physics talk to it.
///
/// One physics step (onPhysicsStep, after FixedUpdate and fixed routines):
///   1. pull transforms: bodies take pending moves, or teleport where code
///      moved their transform; colliders without a body follow theirs
///   2. drag, then one Bullet substep of exactly dt
///   3. push poses of bodies back to their transforms
///   4. read contact manifolds into the tracker (pairs, de-duplicated)
/// Then onPhysicsEvents delivers enter and exit events; callbacks may disable
/// or destroy anything, since Bullet is idle by then.
#include <btBulletDynamicsCommon.h>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <vector>

#include "engine/physics/CapsuleBoxAlgorithm.h"
#include "engine/physics/ContactTracker.h"

namespace Engine {

class Collider;
class Rigidbody;
class Transform;
struct RaycastHit;

namespace detail {

// The user pointer of every Bullet object we make.
struct Owner {
  Collider* collider = nullptr;  // a collider with its own collision object
  Rigidbody* body = nullptr;     // a body (its compound holds the colliders)
};

struct ColliderLink {
  std::unique_ptr<btCollisionShape> shape;
  btCollisionObject object;  // used when the collider stands alone
  Owner owner;
  Rigidbody* body = nullptr;  // the body it belongs to, if any
  bool inWorld = false;
  bool member = false;   // part of its body's compound (solid, under a body)
  bool trigger = false;  // as inserted
  int slot = -1;         // index in the world's collider list
  int layer = 0;
  Transform* parent = nullptr;  // a new parent may bring a new body
  glm::vec3 scale{1.0f};
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

struct BodyLink {
  BodyLink();
  // A body with one collider on its own object uses that shape directly
  // (cheaper than a compound); its Bullet frame then sits at the shape's
  // centre, `offset` away from the object's.
  btTransform ObjectPose() const { return body.getWorldTransform() * offset.inverse(); }
  void SetObjectPose(const btTransform& pose, bool teleport);
  btCompoundShape compound{false};
  btSphereShape placeholder{0.05f};  // while no collider is enabled
  btRigidBody body;
  btTransform offset = btTransform::getIdentity();
  Owner owner;
  std::vector<Collider*> members;  // compound children, in child order
  bool inWorld = false;
  int slot = -1;
  glm::vec3 position{0.0f};  // the pose last exchanged with the transform
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  bool movePosition = false, moveRotation = false;
  glm::vec3 targetPosition{0.0f};
  glm::quat targetRotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 velocityBeforeStep{0.0f};
};

}  // namespace detail

class PhysicsWorld {
 public:
  static PhysicsWorld* Find();  // null before the first collider or body
  static PhysicsWorld& Get();   // makes the world for the current runtime
  static void Close();          // frees it; the runtime's shutdown calls this last
  PhysicsWorld();
  ~PhysicsWorld();

  void Add(Collider* c);
  void Remove(Collider* c);
  void Add(Rigidbody* b);
  void Remove(Rigidbody* b);
  // A collider's shape, trigger flag or centre changed.
  void Rebuild(Collider* c);
  // A body's mass, kind or constraints changed.
  void Refresh(Rigidbody* b);

  // Step 1 without the pending moves: brings Bullet up to date with code moves.
  void PullTransforms();
  void PullTransform(Rigidbody* b);
  void Step(float dt);
  void DeliverEvents() { _contacts.Deliver(); }
  bool Raycast(const glm::vec3& origin, const glm::vec3& dir, float maxDistance, int layerMask,
               bool hitTriggers, RaycastHit& hit);
  std::vector<RaycastHit> SphereCastAll(const glm::vec3& origin, float radius, const glm::vec3& dir,
                                        float maxDistance, int layerMask, bool hitTriggers);

  static Rigidbody* NearestBody(const Collider* c);
  // The collider behind a Bullet object (a compound names its child).
  static Collider* Resolve(const btCollisionObject* o, int childIndex);
  // The velocity of the collider's body as the last step began.
  static glm::vec3 VelocityBeforeStep(const Collider* c);

 private:
  void Insert(Collider* c);
  void Extract(Collider* c);
  void RebuildBody(Rigidbody* b);
  void PullColliders();
  void PullBody(Rigidbody* b, bool takeMoves);
  void PullMembers(Rigidbody* b);
  void PushBodies();
  void ReadContacts();
  static bool ShouldMeet(const btCollisionObject* a, const btCollisionObject* b);

  btDefaultCollisionConfiguration _config;
  detail::CapsuleBoxAlgorithm::CreateFunc _capsuleBox{false}, _boxCapsule{true};
  btCollisionDispatcher _dispatcher{&_config};
  btDbvtBroadphase _broadphase;
  btSequentialImpulseConstraintSolver _solver;
  btDiscreteDynamicsWorld _world{&_dispatcher, &_broadphase, &_solver, &_config};
  struct Filter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
  } _filter;
  glm::vec3 _gravity{0.0f};
  std::vector<Collider*> _colliders;
  std::vector<Rigidbody*> _bodies;
  detail::ContactTracker _contacts;
};

}  // namespace Engine
