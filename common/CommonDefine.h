#pragma once
// Constants the game's layers share: scene addresses and limits.
#include <cstdint>

namespace Project::Common {

struct CommonDefine {
  static constexpr const char* GameSceneName = "Main";
  static constexpr const char* SetupDialogSceneName = "SetupDialog";
  static constexpr const char* ApplicationExitConfirmDialogSceneName =
      "ApplicationExitConfirmDialog";
  static constexpr const char* UnableWatchVideoDialogSceneName = "UnableWatchVideoDialog";
  static constexpr int32_t MaxStage = 99999;
  static constexpr int32_t MaxLevel = 999999999;
};

}  // namespace Project::Common
