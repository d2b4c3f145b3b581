#pragma once
#include <functional>
#include <string>

#include "engine/core/Fields.h"
#include "engine/render/Camera.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "framework/components/Gauges.h"
#include "framework/components/TextEffects.h"
#include "framework/components/TouchEffects.h"
#include "framework/ui/AnimationButton.h"
#include "framework/ui/InputPanel.h"
#include "framework/ui/ScreenFade.h"
#include "game/scene/GameResult.h"
#include "game/scene/ScreenFlash.h"

namespace Project::Game::UI {

// The game scene's screen layer: stage label, play button, steering panel, fade, results.
class UiManager : public Engine::Behaviour {
 public:
  MyLib::UI::ScreenFade* Fade() const { return _fade; }
  MyLib::UI::InputPanel* InputPanel() const { return _inputPanel; }

  void Init(std::function<void()> onClickPlayButton);
  void UpdateMain();
  // PLAY takes no press while a dialog pauses the game; the gauge follows the run.
  void Update() override;
  // Either the play button (true) or steering (false) is available, never both.
  void SetEnableStartButton(bool value);
  void OpenResult(bool isSuccess);
  // The white flash over the world, `delay` seconds from now (the answer to a boss's roar).
  void Flash(float delay) {
    if (_screenFlash) _screenFlash->Play(delay);
  }
  void OnClickSetupButton();
  // Shows why the attempt cannot start, over the opaque fade cover, with a button that calls
  // `onRetry`.
  void ShowLoadingMessage(const std::string& message, std::function<void()> onRetry);

  static void Reflect(Engine::Fields<UiManager>& f) {
    f.Field("_uiCamera", &UiManager::_uiCamera);
    f.Field("_fade", &UiManager::_fade);
    f.Field("_playButton", &UiManager::_playButton);
    f.Field("_startGuide", &UiManager::_startGuide);
    f.Field("_inputPanel", &UiManager::_inputPanel);
    f.Field("_setupButton", &UiManager::_setupButton);
    f.Field("_resultSuccess", &UiManager::_resultSuccess);
    f.Field("_resultFailure", &UiManager::_resultFailure);
    f.Field("_stageNumberText", &UiManager::_stageNumberText);
    f.Field("_loadingMessageText", &UiManager::_loadingMessageText);
    f.Field("_retryButton", &UiManager::_retryButton);
    f.Field("_progressGauge", &UiManager::_progressGauge);
    f.Field("_touchEffects", &UiManager::_touchEffects);
    f.Field("_screenFlash", &UiManager::_screenFlash);
  }

 private:
  Engine::Camera* _uiCamera = nullptr;  // renders the canvas; given to the input panel
  MyLib::UI::ScreenFade* _fade = nullptr;
  Engine::Button* _playButton = nullptr;
  Engine::GameObject* _startGuide = nullptr;  // hint shown with the play button, typed out
  MyLib::UI::InputPanel* _inputPanel = nullptr;
  MyLib::UI::AnimationButton* _setupButton = nullptr;
  GameResult* _resultSuccess = nullptr;
  GameResult* _resultFailure = nullptr;
  Engine::Text* _stageNumberText = nullptr;
  Engine::Text* _loadingMessageText = nullptr;  // above the fade cover, hidden until needed
  Engine::Button* _retryButton = nullptr;       // under the message, hidden with it
  GaugeX* _progressGauge = nullptr;             // the way from the start to the goal
  TouchEffectManager* _touchEffects = nullptr;
  ScreenFlash* _screenFlash = nullptr;  // under the result screens
  bool _isInit = false;
  bool _isResult = false;
  std::string _startGuideText;  // as the scene wrote it, before any typing
  // Share of the way from the start point to the goal, 0 to 1.
  float RunProgress() const;
};

}  // namespace Project::Game::UI
