#pragma once
/// \file
/// Base of scene-placed managers reached through T::Instance(). It never makes
/// its instance: it finds the one a loaded scene holds, caches it, and removes
/// later duplicates.
#include "engine/core/Find.h"
#include "engine/platform/Log.h"

namespace MyLib {

template <class T>
class SingletonBehaviour : public Engine::Behaviour {
 public:
  static T* Instance() {
    FindInstance();
    T* t = _instance.Get();
    if (!t) Engine::Log::Error("{} is nothing.", Engine::DottedTypeName(typeid(T)));
    return t;
  }

  static bool ExistsInstance() {
    FindInstance();
    return _instance.Get() != nullptr;
  }

  static void FindInstance() {
    if (_instance.Get()) return;
    _instance = Engine::FindObjectOfType<T>();
  }

  void OnDestroy() override {
    if (_instance.Get() == static_cast<T*>(this)) _instance.Reset();
  }

 protected:
  // True when this component is a duplicate; it has then been destroyed.
  bool CheckInstance() {
    if (Instance() == static_cast<T*>(this)) return false;
    Engine::Destroy(this);
    return true;
  }

 private:
  static inline Engine::WeakRef<T> _instance;
};

}  // namespace MyLib
