#pragma once
/// \file
/// Searches over every loaded scene (including the kept-objects scene).
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/Scene.h"

namespace Engine {

// The first component of type T on an active object (creation order), or null.
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
  for (Scene* s : SceneManager::AllScenes())
    for (GameObject* go : s->AllObjects()) {
      if (go->IsDestroying() || (!includeInactive && !go->activeInHierarchy())) continue;
      if (T* c = go->GetComponent<T>()) return c;
    }
  return nullptr;
}

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
  std::vector<T*> out;
  for (Scene* s : SceneManager::AllScenes())
    for (GameObject* go : s->AllObjects()) {
      if (go->IsDestroying() || (!includeInactive && !go->activeInHierarchy())) continue;
      for (T* c : go->GetComponents<T>()) out.push_back(c);
    }
  return out;
}

// "Project::Game::Director" written the dotted way: "Project.Game.Director".
std::string DottedTypeName(const std::type_info& type);

}  // namespace Engine
