#pragma once
#include <glm/glm.hpp>

#include "engine/core/Fields.h"
#include "engine/core/SceneFile.h"
#include "framework/runtime/ObjectPool.h"

namespace Project::Game::Effect {

// Shows pooled effect instances and takes them back when they signal their end.
class CommonEffectManager : public Engine::Behaviour {
 public:
  // Rents an instance of `templateObject` under `key`, places it and hooks its end signal.
  Engine::GameObject* PlayCore(Engine::Prefab* templateObject, int key, const glm::vec3& position,
                               const glm::vec3& angle, float scale);

  template <class T>
  static void Reflect(Engine::Fields<T>& f) {
    f.template Field<MyLib::Utility::ObjectPool*>("_pool", &CommonEffectManager::_pool);
  }

 private:
  MyLib::Utility::ObjectPool* _pool = nullptr;
};

}  // namespace Project::Game::Effect
