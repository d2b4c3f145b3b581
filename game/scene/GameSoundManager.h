#pragma once
#include <map>

#include "engine/audio/AudioClip.h"
#include "engine/core/Fields.h"
#include "framework/sound/CommonSoundManager.h"
#include "game/services/GameSe.h"

namespace Project::Game {

// The game's cue table: each GameSe with its clip and vibration pattern.
class GameSoundManager : public MyLib::Utility::CommonSoundManager {
 public:
  struct SeData {
    Engine::AudioClip* clip = nullptr;
    SeVibration vibration = SeVibration::None;
    int maxCount = 1;  // copies that may sound at once
  };

  // The clip and pattern of `se`; builds the table on first use.
  SeData GetSeData(GameSe se);
  // Plays the clip (if any), then the pattern when `isVibration`; None plays nothing.
  void PlaySe(GameSe se, bool isVibration);

  static void Reflect(Engine::Fields<GameSoundManager>& f) {
    f.Inherit<CommonSoundManager>();
    f.Field("_seResultSuccess", &GameSoundManager::_seResultSuccess);
    f.Field("_seResultFailure", &GameSoundManager::_seResultFailure);
    f.Field("_seGetCoin", &GameSoundManager::_seGetCoin);
    f.Field("_seGatePlus", &GameSoundManager::_seGatePlus);
    f.Field("_seGateMinus", &GameSoundManager::_seGateMinus);
    f.Field("_seShot", &GameSoundManager::_seShot);
    f.Field("_seZombieHit", &GameSoundManager::_seZombieHit);
    f.Field("_seZombieKill", &GameSoundManager::_seZombieKill);
    f.Field("_seObstacleHit", &GameSoundManager::_seObstacleHit);
    f.Field("_seEvolutionUp", &GameSoundManager::_seEvolutionUp);
    f.Field("_seEvolutionDown", &GameSoundManager::_seEvolutionDown);
  }

 private:
  Engine::AudioClip* _seResultSuccess = nullptr;
  Engine::AudioClip* _seResultFailure = nullptr;
  Engine::AudioClip* _seGetCoin = nullptr;
  Engine::AudioClip* _seGatePlus = nullptr;
  Engine::AudioClip* _seGateMinus = nullptr;
  Engine::AudioClip* _seShot = nullptr;
  Engine::AudioClip* _seZombieHit = nullptr;
  Engine::AudioClip* _seZombieKill = nullptr;
  Engine::AudioClip* _seObstacleHit = nullptr;
  Engine::AudioClip* _seEvolutionUp = nullptr;
  Engine::AudioClip* _seEvolutionDown = nullptr;
  std::map<GameSe, SeData> _seTable;  // built on first use
};

}  // namespace Project::Game
