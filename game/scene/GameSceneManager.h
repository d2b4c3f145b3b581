#pragma once
#include <cstdint>

#include "engine/core/Fields.h"
#include "framework/runtime/SingletonBehaviour.h"
#include "framework/ui/AnimationButton.h"
#include "game/enemy/GameCrowdInstancer.h"
#include "game/player/PlayerManager.h"
#include "game/scene/CameraController.h"
#include "game/scene/GameEffectManager.h"
#include "game/scene/GameSoundManager.h"
#include "game/scene/UiManager.h"
#include "game/weapon/ShotPool.h"

namespace Engine {
class EventSystem;
}
namespace Project::Game::Stage {
class StageManager;
}

namespace Project::Game {

enum class GameState : int32_t { Wait = 0, Play = 1, Result = 2 };

// Controls one attempt at one stage: loading, set-up in a fixed order, the Wait/Play/Result
// machine, the per-frame and per-step dispatch to player and stage, and the reload.
class GameSceneManager : public MyLib::SingletonBehaviour<GameSceneManager> {
 public:
  static constexpr float FadeInDuration = 0.5f;
  static constexpr float FadeOutDuration = 0.3f;

  GameState State = GameState::Wait;
  Engine::EventSystem* UiEventSystem = nullptr;  // captured in Initialize
  ::Project::Game::Stage::StageManager* Stage = nullptr;

  ::Project::Game::CameraController* CameraController() const { return _cameraController; }
  GameSoundManager* Sound() const { return _sound; }
  ::Project::Game::Effect::GameEffectManager* Effect() const { return _effect; }
  ::Project::Game::UI::UiManager* Ui() const { return _ui; }
  ::Project::Game::Player::PlayerManager* Player() const { return _player; }
  ::Project::Game::GameCrowdInstancer* CrowdInstancer() const { return _crowdInstancer; }
  ::Project::Game::Weapon::ShotPool* ShotPool() const { return _shotPool; }

  // Ends the attempt and loads Main afresh.
  static void LoadScene();
  // Turns the dispatch off for good: the end of a run (see GameTypes.cpp).
  static void ClearRunState() { _isInit = false; }
  // Plays `se` through the scene's cue table, if the scene has one.
  static void PlaySe(GameSe se, bool isVibration);
  void Initialize();
  // The loading screen's failure: the message, a retry that loads Main afresh, the back key.
  void ShowLoadFailure(const std::string& message);
  void OnClickCommonAction(MyLib::UI::AnimationButton* button);
  void OnClickPlayButton();
  void GameOver(bool isSuccess);
  void NextStage();

  void Awake() override;        // covers the screen and starts the loading
  void Update() override;       // Player.UpdateMain, then Stage.UpdateMain
  void FixedUpdate() override;  // Player.UpdateFixed, then Stage.UpdateFixed
  void OnDestroy() override;

  static void Reflect(Engine::Fields<GameSceneManager>& f) {
    f.Field("_cameraController", &GameSceneManager::_cameraController);
    f.Field("_sound", &GameSceneManager::_sound);
    f.Field("_effect", &GameSceneManager::_effect);
    f.Field("_ui", &GameSceneManager::_ui);
    f.Field("_player", &GameSceneManager::_player);
    f.Field("_crowdInstancer", &GameSceneManager::_crowdInstancer);
    f.Field("_shotPool", &GameSceneManager::_shotPool);
  }

 private:
  ::Project::Game::CameraController* _cameraController = nullptr;
  GameSoundManager* _sound = nullptr;
  ::Project::Game::Effect::GameEffectManager* _effect = nullptr;
  ::Project::Game::UI::UiManager* _ui = nullptr;
  ::Project::Game::Player::PlayerManager* _player = nullptr;
  ::Project::Game::GameCrowdInstancer* _crowdInstancer = nullptr;
  ::Project::Game::Weapon::ShotPool* _shotPool = nullptr;
  // Gates the dispatch; static so it survives the reload of Main, cleared with the run.
  static inline bool _isInit = false;
  bool _isSuccess = false;
  bool _isLeaving = false;  // NextStage has run in this attempt

  void BindBackKey();
};

}  // namespace Project::Game
