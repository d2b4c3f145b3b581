#pragma once
// Its base is meant to be MyLib::Utility::CommonSoundManager (framework/sound); it stands on
// Behaviour until that header is in the tree, and the vibration pattern is kept as the
// numeric value of CommonSoundManager::SeVibration meanwhile.
#include <cstdint>
#include <map>

#include "engine/core/Component.h"
#include "game/scene/GameSe.h"

namespace Engine {
class AudioClip;
}

namespace Project::Game {

// The game's cue table: each GameSe with its clip and vibration pattern.
class GameSoundManager : public Engine::Behaviour {
 public:
  struct SeData {
    Engine::AudioClip* clip = nullptr;
    int32_t vibration = 0;  // CommonSoundManager::SeVibration
  };

  // The clip and pattern of `se`; builds the table on first use.
  SeData GetSeData(GameSe se);
  // Plays the clip (if any), then the pattern when `isVibration`; None plays nothing.
  void PlaySe(GameSe se, bool isVibration);

  // With engine/audio, Reflect lists _seResultSuccess and _seResultFailure.

 private:
  Engine::AudioClip* _seResultSuccess = nullptr;
  Engine::AudioClip* _seResultFailure = nullptr;
  std::map<GameSe, SeData> _seTable;  // built on first use
};

}  // namespace Project::Game
