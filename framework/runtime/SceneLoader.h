#pragma once
/// \file
/// Adds scenes on top of the current ones and removes all of them with one call.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Scene.h"
#include "framework/runtime/SingletonBase.h"
#include "framework/runtime/Task.h"

namespace MyLib::Utility {

// A completed scene load. The scene is found by handle, so a handle whose
// scene went away some other way gives null instead of a dangling pointer.
struct SceneLoadHandle {
  std::string address;
  int handle = -1;
  Engine::Scene* Scene() const;
};

class SceneLoader : public SingletonBase<SceneLoader> {
 public:
  static constexpr const char* LoadFailedMessage = "シーンの読み込みに失敗しました : ";

  // On failure (a scene missing or one that cannot be built) the error is logged,
  // onComplete is not called and onFailed, when given, is.
  void LoadSceneAdditive(const std::string& sceneName,
                         std::function<void(const SceneLoadHandle&)> onComplete,
                         std::function<void()> onFailed = nullptr);
  // Unloads and forgets every added scene; with none, onComplete runs at once.
  void UnloadAll(std::function<void()> onComplete);
  // Unloads every added scene without forgetting them.
  Task<> UnloadAsync(std::function<void()> onComplete);

  const std::map<std::string, SceneLoadHandle>& Handles() const { return _handles; }

 private:
  std::map<std::string, SceneLoadHandle> _handles;
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace MyLib::Utility
