/*
 * Turns a zombie's animation requests into clip changes on its crowd instance. Requests made while
 * the instance is unregistered are dropped.
 */
#include "game/enemy/ZombieModel.h"

#include "engine/core/Random.h"
#include "game/enemy/ZombieParameter.h"

namespace Project::Game::Enemy {

void ZombieModel::PlayAnime_Walk(ZombieParameter* parameter) {
  if (!_crowdInstance || !_crowdInstance->registered()) return;
  Engine::CrowdRenderer* crowd = _crowdInstance->crowd;
  const Engine::AnimationClip* clip = parameter->WalkAnimationClip();
  // The crowd's own cycle stands in when the asset names no clip.
  const float length = clip ? clip->length : crowd->clipLength;
  const float start = Engine::Random::Range(0.0f, length);
  // A crowd without a "Walk" clip still gets the random start, set directly on its handle, so its
  // zombies do not move in step.
  if (crowd->FindClip("Walk") >= 0)
    Play("Walk", start);
  else
    crowd->SetClip(_crowdInstance->handle(), start, 1.0f);
}

void ZombieModel::PlayAnime_Hit() {
  Play("Hit", 0);
}

void ZombieModel::PlayAnime_Die() {
  Play("Die", 0);
}

void ZombieModel::Play(const char* clip, float time) {
  if (!_crowdInstance || !_crowdInstance->registered()) return;
  // The crowd is looked up on each call because an outline change can move the instance to another
  // one.
  Engine::CrowdRenderer* crowd = _crowdInstance->crowd;
  crowd->Play(_crowdInstance->handle(), crowd->FindClip(clip), time);
}

}  // namespace Project::Game::Enemy
