#include "game/scene/Director.h"

#include "common/data/GameSaveData.h"
#include "common/data/MasterDataStore.h"
#include "common/data/TemporaryData.h"
#include "engine/core/Time.h"

namespace Project::Game {

namespace {

constexpr int TargetFrameRate = 60;

}  // namespace

Director::Director()
    : _masterData(std::make_shared<MasterDataStore>()),
      _saveData(std::make_shared<SaveDataStore>()),
      _tempData(std::make_shared<TemporaryDataStore>()) {}

void Director::Awake() {
  Engine::Time::SetTargetFrameRate(TargetFrameRate);
}

void Director::SetSoundManager(MyLib::Utility::CommonSoundManager* soundManager) {
  Sound = soundManager;
}

void Director::Pause() {
  Engine::Time::SetTimeScale(0);
}

void Director::UnPause() {
  Engine::Time::SetTimeScale(1);
}

}  // namespace Project::Game
