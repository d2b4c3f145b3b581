#pragma once
#include "engine/assets/Fields.h"

namespace Engine {
class TextMesh;
namespace UI {
class Button;
class InputField;
}  // namespace UI
}  // namespace Engine

namespace Project::Game {

// Holds the references of the debug panel; no behaviour, and a build may leave it out.
class DebugGameManager : public Engine::Behaviour {
 public:
  static void Reflect(Engine::Fields<DebugGameManager>& f) {
    f.Field("_debugParent", &DebugGameManager::_debugParent);
    f.Field("_saveDataWindow", &DebugGameManager::_saveDataWindow);
    f.Field("_debugWindow", &DebugGameManager::_debugWindow);
    // With engine/ui and engine/render: the buttons, _gameSpeedText and the two input fields.
  }

 private:
  Engine::GameObject* _debugParent = nullptr;
  Engine::UI::Button* _saveDataButton = nullptr;     // opens the save-data editor
  Engine::UI::Button* _debugWindowButton = nullptr;  // opens the debug window
  Engine::UI::Button* _gameSpeedButton = nullptr;
  Engine::TextMesh* _gameSpeedText = nullptr;
  Engine::UI::Button* _restartButton = nullptr;
  Engine::GameObject* _saveDataWindow = nullptr;
  Engine::UI::Button* _saveDataCloseButton = nullptr;
  Engine::UI::Button* _removeSaveDataButton = nullptr;
  Engine::UI::InputField* _stageNumberInput = nullptr;
  Engine::GameObject* _debugWindow = nullptr;
  Engine::UI::Button* _debugWindowCloseButton = nullptr;
  Engine::UI::InputField* _playerLevelInput = nullptr;
};

}  // namespace Project::Game
