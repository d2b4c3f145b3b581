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
  // Decoding a track takes a good part of a second: done here, under the title's fade-in, and
  // kept by the manager's cache, so the switches at PLAY and at the boss never stall a frame.
  if (auto* sound = SoundManager::Instance())
    for (const char* track : {Run, Boss}) sound->LoadAudioClip(track, SoundType::BGM);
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
