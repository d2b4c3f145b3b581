#pragma once
// Components hang off a GameObject. Behaviours add an enabled flag and the
// lifecycle callbacks that the frame loop (Runtime) calls.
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
  friend class Runtime;
  GameObject* _gameObject = nullptr;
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
  friend class Runtime;
  friend class Loader;
  bool _enabled = true;
  bool _awoken = false;
  bool _started = false;
  bool _enabledCalled = false;  // OnEnable ran and OnDisable has not yet
  bool _startQueued = false;
  int _slot = -1;  // index in the runtime's behaviour list
};

}  // namespace Engine
