/*
 * Switches the game screen between waiting, running and result. Init must come first: it wires the
 * buttons, leaves steering on with PLAY hidden, and lets Update start driving the gauge.
 * SetEnableStartButton then swaps PLAY and steering, and OpenResult ends both steering and the
 * gauge's tracking of the run. Several widgets are optional and skipped when null.
 */
#include "game/scene/UiManager.h"

#include <fmt/format.h>

#include "common/data/GameSaveData.h"
#include "framework/ui/SetupDialog.h"
#include "game/scene/Director.h"
#include "game/scene/GameSceneManager.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "game/player/PlayerManager.h"
#include "game/stage/EventPoint.h"
#include "game/stage/StageManager.h"

namespace Project::Game::UI {

namespace {

constexpr const char* StageNumberFormat = "阶段 {0}";
constexpr float GaugeFillDuration = 0.3f;  // the rest of the gauge after the goal

}  // namespace

void UiManager::Init(std::function<void()> onClickPlayButton) {
  _fade->Init(true);
  _playButton->onClick.Add(std::move(onClickPlayButton));
  _inputPanel->Init(_uiCamera);
  SetEnableStartButton(false);
  _resultSuccess->Init();
  _resultFailure->Init();
  if (_setupButton) _setupButton->Init([this] { OnClickSetupButton(); }, false);
  const int stage = Director::Instance()->SaveData()->Game().Data()->Stage;
  _stageNumberText->text = fmt::format(StageNumberFormat, stage);
  if (_progressGauge) _progressGauge->Initialize(0);
  _isInit = true;
  // Keeps the scene's own text for every later caption. The SetEnableStartButton(false) call above
  // starts no typing, so the text is still whole here.
  if (auto* guide = _startGuide ? _startGuide->GetComponent<Engine::Text>() : nullptr)
    _startGuideText = guide->text;
}

void UiManager::UpdateMain() {}

float UiManager::RunProgress() const {
  GameSceneManager* game = GameSceneManager::Instance();
  Stage::StageManager* stage = game ? game->Stage : nullptr;
  if (!stage || !stage->StartPoint || !stage->GoalPoint || !game->Player()) return 0;
  // Only z counts: with the start at 10, the goal at 110 and the player at 35, the result is 25 /
  // 100 = 0.25. Positions before the start or past the goal are clamped.
  const float start = stage->StartPoint->transform()->position().z;
  const float length = stage->GoalPoint->transform()->position().z - start;
  // A goal level with the start would divide by zero, and one behind it would turn the share
  // round.
  if (length <= 0) return 0;
  return std::clamp((game->Player()->transform()->position().z - start) / length, 0.0f, 1.0f);
}

void UiManager::Update() {
  // A dialog pauses the game: PLAY waits under it, greyed.
  _playButton->interactable = Engine::Time::TimeScale() > 0;
  // The gauge takes its full size in Init, so nothing may shrink it before.
  if (_progressGauge && _isInit && !_isResult) _progressGauge->UpdateGauge(RunProgress());
}

void UiManager::SetEnableStartButton(bool value) {
  _playButton->gameObject()->SetActive(value);
  if (_startGuide) {
    _startGuide->SetActive(value);
    if (auto* guide = _startGuide->GetComponent<RichTextWithCaptionSpeed>(); guide && value)
      guide->BeginChangingCaption(_startGuideText);
  }
  _inputPanel->SetEnable(!value);
}

void UiManager::OpenResult(bool isSuccess) {
  _inputPanel->SetEnable(false);
  // Stops Update from feeding the gauge, which would otherwise overwrite the fill to 1 started
  // below.
  _isResult = true;
  if (_progressGauge && isSuccess) _progressGauge->GaugeAnimation(1, GaugeFillDuration);
  if (_touchEffects) _touchEffects->AllDestroyEffects();
  (isSuccess ? _resultSuccess : _resultFailure)->Open();
}

void UiManager::OnClickSetupButton() {
  Project::Common::UI::SetupDialog::OpenDialog(GameSceneManager::Instance()->UiEventSystem);
}

void UiManager::ShowLoadingMessage(const std::string& message, std::function<void()> onRetry) {
  if (_loadingMessageText) {
    _loadingMessageText->text = message;
    _loadingMessageText->gameObject()->SetActive(true);
  }
  if (!_retryButton) return;
  // Clears the handler of an earlier message, so one press calls only the latest `onRetry`.
  _retryButton->onClick.RemoveAll();
  _retryButton->onClick.Add(std::move(onRetry));
  _retryButton->gameObject()->SetActive(true);
}

}  // namespace Project::Game::UI
