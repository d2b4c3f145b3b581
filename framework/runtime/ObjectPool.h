#pragma once
/// \file
/// Reusable objects grouped by an integer key. Renting reuses the object that
/// was returned longest ago (first in, first out) and clones the template only
/// when the key has nothing pooled; returning deactivates and keeps.
#include <map>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneFile.h"

namespace MyLib::Utility {

class ObjectPool : public Engine::Behaviour {
 public:
  Engine::GameObject* Rental(Engine::Prefab* templateObject, int key, Engine::Transform* parent);
  Engine::GameObject* Rental(int key, Engine::Transform* parent);
  void Return(Engine::GameObject* object, int key);
  void Clear(int key);
  void Destroy(int key);
  void DestroyAll();
  int GetCount(int key) const;
  int GetAllCount() const;

  static void Reflect(Engine::Fields<ObjectPool>& f) {
    f.Field("_baseObject", &ObjectPool::_baseObject);
  }

 private:
  bool IsPooled(const Engine::GameObject* object) const;

  Engine::Prefab* _baseObject = nullptr;
  std::map<int, std::vector<Engine::GameObject*>> _rentalObjects;
  std::map<int, std::vector<Engine::GameObject*>> _poolObjects;
};

}  // namespace MyLib::Utility
