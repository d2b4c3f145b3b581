#pragma once
/// \file
/// Base of everything that lives in a scene (game objects and components).
/// Each object carries a small shared "life" block; weak references hold the
/// block, so they turn null the moment the object is really destroyed.
#include <memory>
#include <string>

namespace Engine {

class Object;
void Destroy(Object* object);
void DestroyImmediate(Object* object);

namespace detail {
struct Life {
  Object* target = nullptr;
};
}  // namespace detail

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  std::string name;

  int GetInstanceID() const { return _instanceId; }
  // Game objects and components alive now (the debug overlay and the bot's report show it).
  static int LiveCount();
  // True once Destroy was asked for; the object stays usable until the end of the frame.
  bool IsDestroying() const { return _destroying; }
  const std::shared_ptr<detail::Life>& Life() const { return _life; }

 protected:
  friend class Loop;
  friend class GameObject;
  friend class Scene;
  friend void Destroy(Object*);
  friend void DestroyImmediate(Object*);
  bool _destroying = false;

 private:
  std::shared_ptr<detail::Life> _life;
  int _instanceId;
};

// Non-owning reference that reads as null once its target has been destroyed.
template <class T>
class WeakRef {
 public:
  WeakRef() = default;
  WeakRef(std::nullptr_t) {}
  WeakRef(T* target) {  // NOLINT: implicit on purpose, like a pointer
    if (target) {
      _life = target->Life();
      _ptr = target;
    }
  }
  T* Get() const { return (_life && _life->target) ? _ptr : nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const WeakRef& o) const { return Get() == o.Get(); }
  bool operator==(const T* p) const { return Get() == p; }
  void Reset() {
    _life.reset();
    _ptr = nullptr;
  }

 private:
  std::shared_ptr<detail::Life> _life;
  T* _ptr = nullptr;
};

// Is this pointer's target alive and not scheduled for destruction?
inline bool IsAlive(const Object* o) {
  return o && !o->IsDestroying();
}

}  // namespace Engine
