#pragma once
#include <map>

#include "engine/assets/Fields.h"
#include "engine/audio/AudioClip.h"
#include "framework/sound/CommonSoundManager.h"
#include "game/scene/GameSe.h"

namespace Project::Game {

// The game's cue table: each GameSe with its clip and vibration pattern.
class GameSoundManager : public MyLib::Utility::CommonSoundManager {
 public:
  struct SeData {
    Engine::AudioClip* clip = nullptr;
    SeVibration vibration = SeVibration::None;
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
  }

 private:
  Engine::AudioClip* _seResultSuccess = nullptr;
  Engine::AudioClip* _seResultFailure = nullptr;
  Engine::AudioClip* _seGetCoin = nullptr;
  std::map<GameSe, SeData> _seTable;  // built on first use
};

}  // namespace Project::Game
