#pragma once
// Constants the game's layers share: scene addresses, limits and the physics layers by
// which the course and the player recognise each other.
#include <cstdint>
#include <string>

namespace Project::Common {

struct CommonDefine {
  static constexpr const char* GameSceneName = "Main";
  static constexpr const char* SetupDialogSceneName = "SetupDialog";
  static constexpr const char* ApplicationExitConfirmDialogSceneName =
      "ApplicationExitConfirmDialog";
  static constexpr const char* UnableWatchVideoDialogSceneName = "UnableWatchVideoDialog";
  static constexpr int32_t MaxStage = 99999;
  static constexpr int32_t MaxLevel = 999999999;

  // Looks the layer up once a run: while `layerIndex` is negative it is set from the layer table.
  static int GetLayerIndex(const std::string& layerName, int& layerIndex);
  // Forgets the looked-up layers, which belong to one run's content: the end of a run.
  static void ClearLayerIndices();

  static int LayerIndexPlayer() { return GetLayerIndex("Player", _layerIndexPlayer); }
  static int LayerIndexEnemy() { return GetLayerIndex("Enemy", _layerIndexEnemy); }
  static int LayerIndexGate() { return GetLayerIndex("Gate", _layerIndexGate); }
  static int LayerIndexObstacle() { return GetLayerIndex("Obstacle", _layerIndexObstacle); }

 private:
  static inline int _layerIndexPlayer = -1;
  static inline int _layerIndexEnemy = -1;
  static inline int _layerIndexGate = -1;
  static inline int _layerIndexObstacle = -1;
};

}  // namespace Project::Common
