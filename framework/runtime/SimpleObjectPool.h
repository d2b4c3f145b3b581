#pragma once
/// \file
/// A typed pool of components. Renting and returning (with their activation)
/// belong to the generic ComponentPool; the subclass only says how a new
/// instance is made: a clone of the template under the parent transform.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SceneFile.h"

namespace MyLib {

template <class T>
class ComponentPool {
 public:
  virtual ~ComponentPool() = default;
  T* Rent() {
    T* item = nullptr;
    while (!_free.empty() && !item) {
      item = _free.front().Get();
      _free.erase(_free.begin());
    }
    if (!item) item = CreateInstance();
    if (item) item->gameObject()->SetActive(true);
    return item;
  }
  void Return(T* item) {
    if (!item) return;
    item->gameObject()->SetActive(false);
    _free.push_back(item);
  }
  int CountInactive() const { return static_cast<int>(_free.size()); }

 protected:
  virtual T* CreateInstance() = 0;

 private:
  std::vector<Engine::WeakRef<T>> _free;
};

template <class T>
class SimpleObjectPool : public ComponentPool<T> {
 public:
  SimpleObjectPool(Engine::Prefab* templateObject, Engine::Transform* parentTransform)
      : _template(templateObject), _parentTransform(parentTransform) {}

 protected:
  T* CreateInstance() override {
    Engine::GameObject* go = Engine::Instantiate(_template, _parentTransform);
    return go ? go->GetComponent<T>() : nullptr;
  }

 private:
  Engine::Prefab* _template;
  Engine::Transform* _parentTransform;
};

}  // namespace MyLib
