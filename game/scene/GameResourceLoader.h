#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Engine {
class Scene;
}
namespace MyLib::Utility {
class ResourceLoader;
class SceneLoader;
}  // namespace MyLib::Utility
namespace Project::Game::Stage {
class StageManager;
}

namespace Project::Game {

// Loads what one play of a stage needs, in order: master data, save data, the stage scene
// (additively), its StageManager, the stage's resources; maps stage numbers to stage scenes.
class GameResourceLoader : public Engine::Behaviour {
 public:
  GameResourceLoader();

  int StageId = 0;  // id of the stage record, also the number in the scene address
  // Found in the loaded stage scene; weak, since this loader outlives every stage scene.
  Engine::WeakRef<::Project::Game::Stage::StageManager> Stage;

  // A step that fails logs its error, stops the sequence (onComplete is not called) and hands
  // `onFailed` a message the loading screen can show.
  using FailedAction = std::function<void(const std::string& message)>;

  void Load(std::function<void()> onComplete, FailedAction onFailed = nullptr);
  void Unload(std::function<void()> onComplete);  // unloads every stage scene this loader added
  void LoadScenes(std::function<void()> onComplete, FailedAction onFailed = nullptr);
  void AddScene(const std::string& sceneName, std::function<void(Engine::Scene*)> onComplete);
  void LoadResources(std::function<void()> onComplete);
  // "Stages/Stage_{0:D4}" plus the scene suffix; stage numbers wrap over the stage table.
  // Empty (after an error in the log) when the table has no record for the number.
  std::string GetStageSceneName(int stage);
  // A stage scene opened on its own: the next load plays this stage, the save taking its
  // number for the session (written only when a clear advances it, as always).
  void OpenStageNext(int stage) { _stageToOpen = stage; }

 private:
  // Own instances, not the shared ones, so only the Director's loader tracks the stages.
  std::shared_ptr<MyLib::Utility::ResourceLoader> _resourceLoader;
  std::shared_ptr<MyLib::Utility::SceneLoader> _sceneLoader;
  int _stageNumber = 0;  // the saved stage number the last lookup used
  int _stageToOpen = 0;  // 0: the saved stage
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace Project::Game
