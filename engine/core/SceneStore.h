#pragma once
/// \file
/// Internal: the scene list the runtime keeps for SceneManager.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Loop.h"
#include "engine/core/Scene.h"

namespace Engine {

struct Loop::SceneStore {
  std::vector<std::unique_ptr<Scene>> loaded;
  std::unique_ptr<Scene> kept;  // objects kept across single loads
  Scene* active = nullptr;
  int nextHandle = 1;
  std::string lastLoadError;  // why the latest load that gave no scene failed
  Event<Scene*, LoadSceneMode> onLoaded;
  Event<Scene*> onUnloaded;
};

}  // namespace Engine
