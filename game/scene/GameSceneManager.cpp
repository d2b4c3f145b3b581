#include "game/scene/GameSceneManager.h"

#include <fmt/format.h>

#include "common/CommonDefine.h"
#include "common/data/GameSaveData.h"
#include "engine/core/Scene.h"
#include "engine/platform/Services.h"
#include "engine/ui/EventSystem.h"
#include "framework/components/ScreenExtensions.h"
#include "framework/ui/ApplicationExitConfirmDialog.h"
#include "framework/ui/BackButtonManager.h"
#include "game/enemy/BossUnit.h"
#include "game/scene/Director.h"
#include "game/scene/GameMusic.h"
#include "game/scene/SaveRecovery.h"
#include "game/stage/StageManager.h"

namespace Project::Game {

namespace {

using Common::CommonDefine;

void SendProgression(Engine::ProgressionStatus status) {
  const int stage = Director::Instance()->SaveData()->Game().Data()->Stage;
  Engine::Services::Analytics().Progression(status, fmt::format("Level_{:03d}", stage));
}

void SetEventSystemEnabled(Engine::EventSystem* eventSystem, bool value) {
  if (eventSystem) eventSystem->SetEnabled(value);
}

}  // namespace

void GameSceneManager::Awake() {
  // A portrait game: the screen turns only between the two portraits.
  ScreenExtensions::ChangeScreenRotateState(this, ScreenRotateState::PortraitOnly);
  Ui()->Fade()->Init(true);
  // The loader outlives this attempt; a reload before it finishes must not reach a dead scene.
  Engine::WeakRef<GameSceneManager> self = this;
  Director::Instance()->GameResources()->Load(
      [self] {
        if (self) self->Initialize();
      },
      [self](const std::string& message) {
        if (self) self->ShowLoadFailure(message);
      });
}

void GameSceneManager::ShowLoadFailure(const std::string& message) {
  // Nothing else takes input here: the retry button and the back key are the ways on.
  UiEventSystem = Engine::EventSystem::current();
  SetEventSystemEnabled(UiEventSystem, true);
  Engine::WeakRef<GameSceneManager> self = this;
  Ui()->ShowLoadingMessage(message, [self] {
    if (!self || self->_isLeaving) return;
    self->_isLeaving = true;
    self->Sound()->PlayButtonClickSe(true);
    LoadScene();
  });
  BindBackKey();
  BackButtonManager::Instance()->SetEnable();
}

void GameSceneManager::Initialize() {
  State = GameState::Wait;
  _isSuccess = false;
  _isLeaving = false;
  UiEventSystem = Engine::EventSystem::current();
  SetEventSystemEnabled(UiEventSystem, false);
  Engine::WeakRef<GameSceneManager> self = this;
  MyLib::UI::AnimationButton::OnClickCommonAction = [self](MyLib::UI::AnimationButton* button) {
    if (self) self->OnClickCommonAction(button);
  };
  // The stage first: the player places itself at the stage's start point.
  Stage = Director::Instance()->GameResources()->Stage.Get();
  Stage->Init();
  Player()->Init([self](bool isSuccess) {
    if (self) self->GameOver(isSuccess);
  });
  Ui()->Init([self] {
    if (self) self->OnClickPlayButton();
  });
  Director::Instance()->SetSoundManager(Sound());
  GameMusic::PlayWaiting();
  BindBackKey();
  Ui()->Fade()->PlayFadeIn(FadeInDuration, 0, [self] {
    if (!self) return;
    SetEventSystemEnabled(self->UiEventSystem, true);
    BackButtonManager::Instance()->SetEnable();
    self->Ui()->SetEnableStartButton(true);
  });
  _isInit = true;
}

void GameSceneManager::BindBackKey() {
  BackButtonManager* back = BackButtonManager::Instance();
  // The back-key manager outlives this scene.
  Engine::WeakRef<GameSceneManager> self = this;
  back->SetGenericAction([self] {
    if (!self) return;
    MyLib::UI::ApplicationExitConfirmDialog::OpenDialog(self->UiEventSystem);
    self->Sound()->PlayButtonClickSe(true);
  });
  back->SetDisable();
}

void GameSceneManager::OnDestroy() {
  // A new engine (a test, a restart) must not inherit a dispatch that points at this scene.
  _isInit = false;
  SingletonBehaviour::OnDestroy();
}

void GameSceneManager::Update() {
  if (!_isInit) return;
  Player()->UpdateMain();
  Stage->UpdateMain();
  if (State == GameState::Play && Stage->GoalPoint)
    GameMusic::Follow(Player()->transform()->position().z,
                      Stage->GoalPoint->transform()->position().z);
}

void GameSceneManager::FixedUpdate() {
  if (!_isInit) return;
  Player()->UpdateFixed();
  Stage->UpdateFixed();
}

void GameSceneManager::OnClickCommonAction(MyLib::UI::AnimationButton*) {
  Sound()->PlayButtonClickSe(true);
}

void GameSceneManager::OnClickPlayButton() {
  State = GameState::Play;
  Player()->StartRun();
  GameMusic::PlayRun();
  Ui()->SetEnableStartButton(false);
  SendProgression(Engine::ProgressionStatus::Start);
}

void GameSceneManager::GameOver(bool isSuccess) {
  if (State != GameState::Play) return;
  State = GameState::Result;
  _isSuccess = isSuccess;
  BackButtonManager::Instance()->SetDisable();
  // A cleared stage's final Level joins the lifetime total, saved with the next stage.
  if (isSuccess) Director::Instance()->SaveData()->Game().Data()->AddTotalLevel(Player()->Level);
  // The result screen's timeline plays the jingle.
  Ui()->OpenResult(isSuccess);
  GameMusic::PlayResult();
  if (isSuccess) {
    const auto bosses = Engine::FindObjectsOfType<Enemy::BossUnit>();
    for (auto* boss : bosses) boss->Shout();
    // The screen answers the roar, which its shout clip sounds 0.1 s in.
    if (!bosses.empty()) Ui()->Flash(Enemy::BossUnit::RoarDelay);
  }
  SendProgression(isSuccess ? Engine::ProgressionStatus::Complete
                            : Engine::ProgressionStatus::Fail);
  // Saved now rather than on OK, so that closing the program on the result screen keeps the
  // clear. After the event above, which names the stage just played.
  if (isSuccess) {
    Director::Instance()->SaveData()->Game().Data()->SetNextStage();
    SaveGameSaveData(*Director::Instance()->SaveData());
  }
}

void GameSceneManager::NextStage() {
  // The automatic advance and an OK press may both arrive: the stage advances once.
  if (State != GameState::Result || _isLeaving) return;
  _isLeaving = true;
  SetEventSystemEnabled(UiEventSystem, false);
  Ui()->Fade()->PlayFadeOut(FadeOutDuration, 0, [] { LoadScene(); });
}

void GameSceneManager::LoadScene() {
  _isInit = false;
  Director* director = Director::Instance();
  if (!director) return;  // nothing to go back through; Instance has said so
  if (director->Sound) director->Sound->StopAll();
  director->GameResources()->Unload([] {
    Engine::SceneManager::LoadSceneAsync(CommonDefine::GameSceneName, Engine::LoadSceneMode::Single,
                                         nullptr);
  });
}

void GameSceneManager::PlaySe(GameSe se, bool isVibration) {
  GameSceneManager* scene = Instance();
  if (scene && scene->Sound()) scene->Sound()->PlaySe(se, isVibration);
}

}  // namespace Project::Game
