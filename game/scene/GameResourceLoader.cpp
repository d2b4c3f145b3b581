/*
 * Runs the loading of a stage as a chain of callbacks, each step starting the next only when it
 * has succeeded. Load waits for the master data, reads the save, then LoadScenes turns the saved
 * stage number into a scene address, adds that scene and looks for its StageManager. LoadResources
 * comes last and calls the caller's onComplete. The order matters because the scene lookup needs
 * both the stage table and the save, and it sets StageId, which the StageManager is then loaded
 * with.
 */
#include "game/scene/GameResourceLoader.h"

#include <utility>

#include <fmt/format.h>

#include "common/data/MasterDataStore.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneFile.h"
#include "engine/platform/Log.h"
#include "framework/runtime/ResourceLoader.h"
#include "framework/runtime/SceneLoader.h"
#include "framework/util/ArrayExtensions.h"
#include "game/scene/Director.h"
#include "game/scene/SaveRecovery.h"
#include "game/stage/StageManager.h"

namespace Project::Game {

namespace {

constexpr const char* StageSceneFormat = "Stages/Stage_{0:04d}";
constexpr const char* StageControllerTag = "GameController";

void Fail(const GameResourceLoader::FailedAction& onFailed, const std::string& message) {
  Engine::Log::Error("{}", message);
  if (onFailed) onFailed(message);
}

}  // namespace

GameResourceLoader::GameResourceLoader()
    : _resourceLoader(std::make_shared<MyLib::Utility::ResourceLoader>()),
      _sceneLoader(std::make_shared<MyLib::Utility::SceneLoader>()) {}

void GameResourceLoader::Load(std::function<void()> onComplete, FailedAction onFailed) {
  Director* director = Director::Instance();
  // The task may finish after this loader is destroyed. _alive goes with the loader, so the
  // callback tests this weak pointer before it touches any member.
  std::weak_ptr<bool> alive = _alive;
  auto afterMasterData = [this, alive, director, onComplete, onFailed](const auto& task) {
    if (alive.expired()) return;
    if (task.IsFaulted()) {
      Fail(onFailed, "The stage table could not be loaded: " + task.Error());
      return;
    }
    LoadGameSaveData(*director->SaveData());
    // Set after the save is read and before LoadScenes, which takes its stage number from there.
    // The exchange resets the request to 0, so it applies to one load only.
    if (_stageToOpen > 0)
      director->SaveData()->Game().Data()->SetStage(std::exchange(_stageToOpen, 0));
    LoadScenes([this, onComplete] { LoadResources(onComplete); }, onFailed);
  };
  director->MasterData()->LoadAllAsync(nullptr).Then(afterMasterData);
}

void GameResourceLoader::Unload(std::function<void()> onComplete) {
  _sceneLoader->UnloadAll(std::move(onComplete));
}

void GameResourceLoader::LoadScenes(std::function<void()> onComplete, FailedAction onFailed) {
  const int stage = Director::Instance()->SaveData()->Game().Data()->Stage;
  const std::string name = GetStageSceneName(stage);
  // GetStageSceneName has already logged this case, so onFailed is called directly; Fail would log
  // it a second time.
  if (name.empty()) {
    if (onFailed) onFailed(fmt::format("Stage {} has no record in the stage table.", stage));
    return;
  }
  // A stage that is missing or cannot be built: the scene loader has logged the line, the
  // engine why (the file, and the object and field it could not build).
  auto failed = [name, onFailed] {
    if (onFailed)
      onFailed(MyLib::Utility::SceneLoader::LoadFailedMessage + name + "\n\n" +
               Engine::SceneManager::LastLoadError());
  };
  _sceneLoader->LoadSceneAdditive(
      name,
      [this, name, onComplete, onFailed](const auto&) {
        // The tag alone doesn't decide: an object also needs a StageManager component to be
        // picked.
        Engine::GameObject* controller =
            ArrayExtensions::Find(Engine::GameObject::FindGameObjectsWithTag(StageControllerTag),
                                  [](Engine::GameObject* go) {
                                    return go->GetComponent<Stage::StageManager>() != nullptr;
                                  });
        Stage = controller ? controller->GetComponent<Stage::StageManager>() : nullptr;
        if (!Stage) {
          Fail(onFailed, "The stage scene " + name + " has no StageManager on an object tagged " +
                             StageControllerTag + ".");
          return;
        }
        if (!Stage->HasGoal()) {
          Fail(onFailed, "The stage scene " + name +
                             " has no goal (an EventPointGoal with _eventType 1 below its "
                             "StageManager).");
          // Cleared so that Stage doesn't go on naming a manager whose stage was refused.
          Stage = nullptr;
          return;
        }
        Stage->Load(StageId);
        if (onComplete) onComplete();
      },
      failed);
}

void GameResourceLoader::AddScene(const std::string& sceneName,
                                  std::function<void(Engine::Scene*)> onComplete) {
  _sceneLoader->LoadSceneAdditive(sceneName, [onComplete](const auto& handle) {
    if (onComplete) onComplete(handle.Scene());
  });
}

void GameResourceLoader::LoadResources(std::function<void()> onComplete) {
  // Captured by value below, so the callback doesn't depend on this local still existing when it
  // runs.
  const std::vector<MyLib::Utility::LoadResourceInfo> resources;
  _resourceLoader->Load(resources, [this, resources, onComplete] {
    // Releases whatever an earlier stage still held.
    _resourceLoader->Unload(resources);
    if (onComplete) onComplete();
  });
}

std::string GameResourceLoader::GetStageSceneName(int stage) {
  const auto& table = Director::Instance()->MasterData()->Stage();
  const int count = table.DataCount();
  // Wraps the stage number into ids 1 to count: with 10 records, stage 10 gives 10 and stage 11
  // gives 1. An empty table gives id 0 and avoids a modulo by zero.
  const int id = count > 0 ? ((stage - 1) % count) + 1 : 0;
  const auto* record = table.GetData(id);
  if (!record) {
    Engine::Log::Error("The stage table ({} records) has no record with id {} for stage {}.", count,
                       id, stage);
    return "";
  }
  // Both members change only once a record is found, so a failed lookup leaves the earlier values
  // in place.
  _stageNumber = stage;
  StageId = record->Id();
  // The id is padded to four digits: 7 becomes "Stages/Stage_0007" before the suffix.
  return Engine::SceneFile::FileAddress(fmt::format(StageSceneFormat, StageId));
}

}  // namespace Project::Game
