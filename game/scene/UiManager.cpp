#include "game/scene/UiManager.h"

#include <fmt/format.h>

#include "common/data/GameSaveData.h"
#include "framework/ui/SetupDialog.h"
#include "game/scene/Director.h"
#include "game/scene/GameSceneManager.h"

namespace Project::Game::UI {

namespace {

constexpr const char* StageNumberFormat = "阶段 {0}";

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
}

void UiManager::UpdateMain() {}

void UiManager::SetEnableStartButton(bool value) {
  _playButton->gameObject()->SetActive(value);
  if (_startGuide) _startGuide->SetActive(value);
  _inputPanel->SetEnable(!value);
}

void UiManager::OpenResult(bool isSuccess) {
  _inputPanel->SetEnable(false);
  (isSuccess ? _resultSuccess : _resultFailure)->Open();
}

void UiManager::OnClickSetupButton() {
  Project::Common::UI::SetupDialog::OpenDialog(GameSceneManager::Instance()->UiEventSystem);
}

void UiManager::ShowLoadingMessage(const std::string& message) {
  if (!_loadingMessageText) return;
  _loadingMessageText->text = message;
  _loadingMessageText->gameObject()->SetActive(true);
}

}  // namespace Project::Game::UI
