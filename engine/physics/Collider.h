#pragma once
/// \file
/// Collision shapes on a game object. A collider under a Rigidbody (on the same
/// object or a parent) moves with that body; one without a body is static and
/// follows its transform when code moves it. Triggers detect overlaps and never
/// push. A disabled collider, or one on an inactive object, is out of the world:
/// it neither sends nor receives events, and leaving a trigger that way (or by
/// being destroyed) sends no exit to either side, only moving out does.
#include <glm/glm.hpp>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"

class btCollisionShape;

namespace Engine {

class Rigidbody;
namespace detail {
struct ColliderLink;
}

class Collider : public Behaviour {
 public:
  Collider();
  ~Collider() override;

  bool isTrigger() const { return _isTrigger; }
  void SetIsTrigger(bool value);
  const glm::vec3& center() const { return _center; }
  void SetCenter(const glm::vec3& value);

  // The nearest enabled Rigidbody on this object or up its parents.
  Rigidbody* attachedRigidbody() const;
  // The point of the shape nearest to `worldPoint`; the point itself when inside.
  virtual glm::vec3 ClosestPoint(const glm::vec3& worldPoint) const = 0;

  void OnEnable() override;
  void OnDisable() override;

 protected:
  // The Bullet shape at the object's world scale, centred on the origin.
  virtual std::unique_ptr<btCollisionShape> MakeShape(const glm::vec3& scale) const = 0;
  // Rebuilds the shape in the world after a size changed.
  void ShapeChanged();
  // The fields every collider shares, for the field tables of the shapes.
  template <class T>
  static void ReflectCommon(Fields<T>& f) {
    f.Field("_isTrigger", static_cast<bool T::*>(&Collider::_isTrigger));
    f.Field("_center", static_cast<glm::vec3 T::*>(&Collider::_center));
  }

  bool _isTrigger = false;
  glm::vec3 _center{0.0f};

 private:
  friend class PhysicsWorld;
  std::unique_ptr<detail::ColliderLink> _link;
};

class BoxCollider : public Collider {
 public:
  const glm::vec3& size() const { return _size; }
  void SetSize(const glm::vec3& value);
  glm::vec3 ClosestPoint(const glm::vec3& worldPoint) const override;

  static void Reflect(Fields<BoxCollider>& f);

 protected:
  std::unique_ptr<btCollisionShape> MakeShape(const glm::vec3& scale) const override;

 private:
  glm::vec3 _size{1.0f};
};

class SphereCollider : public Collider {
 public:
  float radius() const { return _radius; }
  void SetRadius(float value);
  glm::vec3 ClosestPoint(const glm::vec3& worldPoint) const override;

  static void Reflect(Fields<SphereCollider>& f);

 protected:
  std::unique_ptr<btCollisionShape> MakeShape(const glm::vec3& scale) const override;

 private:
  float _radius = 0.5f;
};

// A capsule along one local axis (0 x, 1 y, 2 z); `height` includes both caps.
class CapsuleCollider : public Collider {
 public:
  float radius() const { return _radius; }
  void SetRadius(float value);
  float height() const { return _height; }
  void SetHeight(float value);
  int direction() const { return _direction; }
  void SetDirection(int axis);
  glm::vec3 ClosestPoint(const glm::vec3& worldPoint) const override;

  static void Reflect(Fields<CapsuleCollider>& f);

 protected:
  std::unique_ptr<btCollisionShape> MakeShape(const glm::vec3& scale) const override;

 private:
  // World radius and the half length of the core segment at `scale`.
  float WorldRadius(const glm::vec3& scale) const;
  float WorldHalfSegment(const glm::vec3& scale) const;

  float _radius = 0.5f;
  float _height = 2.0f;
  int _direction = 1;
};

}  // namespace Engine
