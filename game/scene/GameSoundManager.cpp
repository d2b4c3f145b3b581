#include "game/scene/GameSoundManager.h"

namespace Project::Game {

namespace {

// A crowd fight fires, hits and kills many times a frame: two copies of each sound overlap,
// and more restart the oldest instead of piling up into clipping. With the music at its
// loudest, every fight sound at this count together stays under full scale.
constexpr int FightMaxCount = 2;

}  // namespace

GameSoundManager::SeData GameSoundManager::GetSeData(GameSe se) {
  if (_seTable.empty()) {
    _seTable = {{GameSe::ResultSuccess, {_seResultSuccess, SeVibration::Triple}},
                {GameSe::ResultFailure, {_seResultFailure, SeVibration::Once}},
                // The lightest pattern there is: coins come in rows.
                {GameSe::GetCoin, {_seGetCoin, SeVibration::Once}},
                {GameSe::GatePlus, {_seGatePlus, SeVibration::Once}},
                {GameSe::GateMultiply, {_seGateMultiply, SeVibration::Once}},
                {GameSe::GateMinus, {_seGateMinus, SeVibration::Once}},
                {GameSe::GateDivide, {_seGateDivide, SeVibration::Once}},
                // Fight sounds come too often to vibrate.
                {GameSe::Shot, {_seShot, SeVibration::None, FightMaxCount}},
                {GameSe::ZombieHit, {_seZombieHit, SeVibration::None, FightMaxCount}},
                {GameSe::ZombieKill, {_seZombieKill, SeVibration::None, FightMaxCount}},
                {GameSe::ObstacleHit, {_seObstacleHit, SeVibration::DoubleStrong}},
                {GameSe::EvolutionUp, {_seEvolutionUp, SeVibration::Triple}},
                {GameSe::EvolutionDown, {_seEvolutionDown, SeVibration::Once}}};
  }
  auto it = _seTable.find(se);
  return it == _seTable.end() ? SeData{} : it->second;
}

void GameSoundManager::PlaySe(GameSe se, bool isVibration) {
  if (se == GameSe::None) return;
  const SeData data = GetSeData(se);
  PlaySeAndVibration(data.clip, isVibration ? data.vibration : SeVibration::None, data.maxCount);
}

}  // namespace Project::Game
