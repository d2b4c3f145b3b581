#include "game/scene/GameMusic.h"

#include "framework/sound/SoundManager.h"

namespace Project::Game::GameMusic {

namespace {
// A track already on the source is left playing where it is (a reload keeps the waiting music).
void Play(const char* address) {
  if (auto* sound = SoundManager::Instance()) sound->PlayBGM(address);
}
}  // namespace

void PlayWaiting() {
  Play(Waiting);
}

void PlayRun() {
  Play(Run);
}

void Follow(float vehicleZ, float goalZ) {
  if (vehicleZ >= goalZ - BossLeadMetres) Play(Boss);
}

void PlayResult() {
  Play(Boss);
}

}  // namespace Project::Game::GameMusic
