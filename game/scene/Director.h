#pragma once
#include <memory>

#include "engine/core/Fields.h"
#include "framework/runtime/SingletonBehaviour.h"
#include "game/scene/GameResourceLoader.h"

namespace MyLib::Utility {
class CommonSoundManager;
}
namespace Project::Common::MasterData {
class MasterDataStore;
}
namespace Project::Common::SaveData {
class SaveDataStore;
}
namespace Project::Common::TemporaryData {
class TemporaryDataStore;
}

namespace Project::Game {

// Lives for the process: the data stores, the game resource loader and the current
// scene's sound-cue manager.
class Director : public MyLib::SingletonBehaviour<Director> {
 public:
  using MasterDataStore = ::Project::Common::MasterData::MasterDataStore;
  using SaveDataStore = ::Project::Common::SaveData::SaveDataStore;
  using TemporaryDataStore = ::Project::Common::TemporaryData::TemporaryDataStore;

  Director();

  // The running scene's sound-cue manager, or null: weak, since the Director
  // lives for the process and the manager for one scene.
  Engine::WeakRef<MyLib::Utility::CommonSoundManager> Sound;

  MasterDataStore* MasterData() const { return _masterData.get(); }
  SaveDataStore* SaveData() const { return _saveData.get(); }
  TemporaryDataStore* TempData() const { return _tempData.get(); }
  GameResourceLoader* GameResources() const { return _gameResources; }

  void Awake() override;  // target frame rate 60
  void SetSoundManager(MyLib::Utility::CommonSoundManager* soundManager);
  void Pause();    // time scale 0
  void UnPause();  // time scale 1

  static void Reflect(Engine::Fields<Director>& f) {
    f.Field("_gameResources", &Director::_gameResources);
  }

 private:
  std::shared_ptr<MasterDataStore> _masterData;
  std::shared_ptr<SaveDataStore> _saveData;
  std::shared_ptr<TemporaryDataStore> _tempData;
  GameResourceLoader* _gameResources = nullptr;
};

}  // namespace Project::Game
