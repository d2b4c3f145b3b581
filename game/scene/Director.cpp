/*
 * Sets up what outlasts a single scene: the three data stores, the frame rate and the hooks
 * through which dialogs pause, resume and click. Pausing works through the global time scale, so
 * it affects whatever runs on scaled time.
 */
#include "game/scene/Director.h"

#include "common/data/GameSaveData.h"
#include "common/data/MasterDataStore.h"
#include "common/data/TemporaryData.h"
#include "engine/core/Time.h"
#include "framework/sound/CommonSoundManager.h"
#include "framework/ui/DialogHost.h"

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
  // The dialogs pause the game and click through whatever Director is up.
  MyLib::UI::DialogHost::Install({[] {
                                    // Looks the Director up at each call instead of capturing
                                    // `this`, so a dialog with no Director around simply does not
                                    // pause.
                                    if (auto* d = Instance()) d->Pause();
                                  },
                                  [] {
                                    if (auto* d = Instance()) d->UnPause();
                                  },
                                  [](bool isVibration) {
                                    if (auto* d = Instance(); d && d->Sound)
                                      d->Sound->PlayButtonClickSe(isVibration);
                                  }});
}

void Director::SetSoundManager(MyLib::Utility::CommonSoundManager* soundManager) {
  Sound = soundManager;
}

void Director::Pause() {
  Engine::Time::SetTimeScale(0);
}

void Director::UnPause() {
  // Pauses are not counted: one call resumes after two Pause calls, and a scale other than 1 is
  // not restored.
  Engine::Time::SetTimeScale(1);
}

}  // namespace Project::Game
