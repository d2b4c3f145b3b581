#include "game/scene/GameSoundManager.h"

namespace Project::Game {

GameSoundManager::SeData GameSoundManager::GetSeData(GameSe se) {
  if (_seTable.empty()) {
    _seTable = {{GameSe::ResultSuccess, {_seResultSuccess, SeVibration::Triple}},
                {GameSe::ResultFailure, {_seResultFailure, SeVibration::Once}},
                // The lightest pattern there is: coins come in rows.
                {GameSe::GetCoin, {_seGetCoin, SeVibration::Once}}};
  }
  auto it = _seTable.find(se);
  return it == _seTable.end() ? SeData{} : it->second;
}

void GameSoundManager::PlaySe(GameSe se, bool isVibration) {
  if (se == GameSe::None) return;
  const SeData data = GetSeData(se);
  PlaySeAndVibration(data.clip, isVibration ? data.vibration : SeVibration::None);
}

}  // namespace Project::Game
