#pragma once
/// \file
/// Components hang off a GameObject. Behaviours add an enabled flag and the
/// lifecycle callbacks that the frame loop (Runtime) calls.
#include <cstdint>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/core/Object.h"

namespace Engine {

class GameObject;
class Transform;
class Collider;
struct Collision;

class Component : public Object {
 public:
  GameObject* gameObject() const { return _gameObject; }
  Transform* transform() const;

 protected:
  friend class GameObject;
  friend class Loop;
  GameObject* _gameObject = nullptr;
};

// The per-frame callbacks a behaviour's class has a version of its own. The frame loop calls
// only those: most engine components (renderers, colliders, UI graphics) have none.
enum FrameCallback : uint8_t {
  FixedUpdateCallback = 1,
  UpdateCallback = 2,
  LateUpdateCallback = 4,
  AllFrameCallbacks = 7,
};

class Behaviour : public Component {
 public:
  bool enabled() const { return _enabled; }
  void SetEnabled(bool value);
  bool isActiveAndEnabled() const;

  // Lifecycle, in the order the engine calls them.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationFocus(bool /*focused*/) {}
  virtual void OnApplicationQuit() {}

  virtual void OnTriggerEnter(Collider* /*other*/) {}
  virtual void OnTriggerExit(Collider* /*other*/) {}
  virtual void OnCollisionEnter(const Collision& /*collision*/) {}

  bool HasStarted() const { return _started; }

 private:
  friend class GameObject;
  friend class Loop;
  friend class Loader;
  bool _enabled = true;
  bool _awoken = false;
  bool _started = false;
  bool _enabledCalled = false;  // OnEnable ran and OnDisable has not yet
  bool _startQueued = false;
  int _slot = -1;  // index in the runtime's behaviour list
  uint8_t _frameCallbacks = AllFrameCallbacks;

  template <class T, class... Args>
  friend std::unique_ptr<T> MakeComponent(Args&&... args);
};

namespace Detail {
template <class Member>
concept InheritedFromBehaviour = std::is_same_v<Member, void (Behaviour::*)()>;
}

// Which per-frame callbacks T overrides. One that T declares out of reach (protected or
// private) cannot be told apart here and counts as overridden.
template <class T>
constexpr uint8_t FrameCallbacksOf() {
  uint8_t bits = 0;
  if constexpr (!requires { requires Detail::InheritedFromBehaviour<decltype(&T::FixedUpdate)>; })
    bits |= FixedUpdateCallback;
  if constexpr (!requires { requires Detail::InheritedFromBehaviour<decltype(&T::Update)>; })
    bits |= UpdateCallback;
  if constexpr (!requires { requires Detail::InheritedFromBehaviour<decltype(&T::LateUpdate)>; })
    bits |= LateUpdateCallback;
  return bits;
}

// Every component is made here, so that a behaviour knows its class's per-frame callbacks.
template <class T, class... Args>
std::unique_ptr<T> MakeComponent(Args&&... args) {
  auto c = std::make_unique<T>(std::forward<Args>(args)...);
  if constexpr (std::is_base_of_v<Behaviour, T>)
    static_cast<Behaviour*>(c.get())->_frameCallbacks = FrameCallbacksOf<T>();
  return c;
}

}  // namespace Engine
