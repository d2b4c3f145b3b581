#pragma once
#include <functional>

#include "engine/assets/Fields.h"
#include "game/scene/GameResult.h"

namespace Engine {
class Camera;
class TextMesh;
namespace UI {
class Button;
}
}  // namespace Engine

namespace MyLib::UI {
class AnimationButton;
class InputPanel;
class ScreenFade;
}  // namespace MyLib::UI

namespace Project::Game::UI {

// The game scene's screen layer: stage label, play button, steering panel, fade, results.
class UiManager : public Engine::Behaviour {
 public:
  MyLib::UI::ScreenFade* Fade() const { return _fade; }
  MyLib::UI::InputPanel* InputPanel() const { return _inputPanel; }

  void Init(std::function<void()> onClickPlayButton);
  void UpdateMain();
  // Either the play button (true) or steering (false) is available, never both.
  void SetEnableStartButton(bool value);
  void OpenResult(bool isSuccess);
  void OnClickSetupButton();

  static void Reflect(Engine::Fields<UiManager>& f) {
    f.Field("_startGuide", &UiManager::_startGuide);
    f.Field("_resultSuccess", &UiManager::_resultSuccess);
    f.Field("_resultFailure", &UiManager::_resultFailure);
    // With engine/render, engine/ui and framework/ui: _uiCamera, _fade, _playButton,
    // _inputPanel, _setupButton, _stageNumberText.
  }

 private:
  Engine::Camera* _uiCamera = nullptr;  // renders the canvas; given to the input panel
  MyLib::UI::ScreenFade* _fade = nullptr;
  Engine::UI::Button* _playButton = nullptr;
  Engine::GameObject* _startGuide = nullptr;  // hint shown with the play button
  MyLib::UI::InputPanel* _inputPanel = nullptr;
  MyLib::UI::AnimationButton* _setupButton = nullptr;
  GameResult* _resultSuccess = nullptr;
  GameResult* _resultFailure = nullptr;
  Engine::TextMesh* _stageNumberText = nullptr;
};

}  // namespace Project::Game::UI
