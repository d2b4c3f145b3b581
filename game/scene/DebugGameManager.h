#pragma once
#include "engine/core/Fields.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace Project::Game {

// Holds the references of the debug panel; no behaviour, and a build may leave it out.
// The engine has no text input widget, so the two input fields are the objects that will
// carry one.
class DebugGameManager : public Engine::Behaviour {
 public:
  static void Reflect(Engine::Fields<DebugGameManager>& f) {
    f.Field("_debugParent", &DebugGameManager::_debugParent);
    f.Field("_saveDataButton", &DebugGameManager::_saveDataButton);
    f.Field("_debugWindowButton", &DebugGameManager::_debugWindowButton);
    f.Field("_gameSpeedButton", &DebugGameManager::_gameSpeedButton);
    f.Field("_gameSpeedText", &DebugGameManager::_gameSpeedText);
    f.Field("_restartButton", &DebugGameManager::_restartButton);
    f.Field("_saveDataWindow", &DebugGameManager::_saveDataWindow);
    f.Field("_saveDataCloseButton", &DebugGameManager::_saveDataCloseButton);
    f.Field("_removeSaveDataButton", &DebugGameManager::_removeSaveDataButton);
    f.Field("_stageNumberInput", &DebugGameManager::_stageNumberInput);
    f.Field("_debugWindow", &DebugGameManager::_debugWindow);
    f.Field("_debugWindowCloseButton", &DebugGameManager::_debugWindowCloseButton);
    f.Field("_playerLevelInput", &DebugGameManager::_playerLevelInput);
  }

 private:
  Engine::GameObject* _debugParent = nullptr;
  Engine::Button* _saveDataButton = nullptr;     // opens the save-data editor
  Engine::Button* _debugWindowButton = nullptr;  // opens the debug window
  Engine::Button* _gameSpeedButton = nullptr;
  Engine::Text* _gameSpeedText = nullptr;
  Engine::Button* _restartButton = nullptr;
  Engine::GameObject* _saveDataWindow = nullptr;
  Engine::Button* _saveDataCloseButton = nullptr;
  Engine::Button* _removeSaveDataButton = nullptr;
  Engine::GameObject* _stageNumberInput = nullptr;
  Engine::GameObject* _debugWindow = nullptr;
  Engine::Button* _debugWindowCloseButton = nullptr;
  Engine::GameObject* _playerLevelInput = nullptr;
};

}  // namespace Project::Game
