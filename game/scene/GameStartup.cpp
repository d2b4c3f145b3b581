/*
 * Builds the persistent start-up object and tells which scene addresses need it. StartGame runs
 * the initializer first, then has MissingManager look for the managers, and applies the stored
 * quality setting only when both succeed. A failure comes back as false, with one sentence for the
 * player in the error string.
 */
#include "game/scene/GameStartup.h"

#include "common/CommonDefine.h"
#include "engine/core/SceneFile.h"
#include "framework/components/QualitySwitch.h"
#include "framework/platform/InitializeEngineSettings.h"
#include "framework/sound/SoundManager.h"
#include "framework/sound/VibrationManager.h"
#include "framework/ui/BackButtonManager.h"
#include "game/scene/Director.h"

namespace Project::Game {

namespace {

constexpr const char* StageScenePrefix = "Stages/";

// The first persistent manager that no loaded object holds, or null.
const char* MissingManager() {
  // Director is tested first because the next line calls through Director::Instance().
  if (!Director::ExistsInstance()) return "Director";
  if (!Director::Instance()->GameResources()) return "GameResourceLoader";
  if (!SoundManager::ExistsInstance()) return "SoundManager";
  if (!VibrationManager::ExistsInstance()) return "VibrationManager";
  if (!BackButtonManager::ExistsInstance()) return "BackButtonManager";
  return nullptr;
}

}  // namespace

bool IsGameScene(const std::string& address) {
  // The game scene's name goes through FileAddress too, so both sides compare in the same form; a
  // stage needs only the prefix.
  const std::string file = Engine::SceneFile::FileAddress(address);
  return file == Engine::SceneFile::FileAddress(Common::CommonDefine::GameSceneName) ||
         file.starts_with(StageScenePrefix);
}

bool StartGame(std::string& error) {
  const std::string startup = InitializeEngineSettings::StartupAddress;
  if (!InitializeEngineSettings::Initialize()) {
    error = "The game cannot start: its start-up object '" + startup +
            "' is missing or damaged (see the log).";
    return false;
  }
  if (const char* missing = MissingManager()) {
    error = "The game cannot start: its start-up object '" + startup + "' has no " + missing + ".";
    return false;
  }
  MyLib::QualitySwitch::Apply(MyLib::QualitySwitch::StoredLowQuality());
  return true;
}

}  // namespace Project::Game
