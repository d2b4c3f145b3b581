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
  crowd->SetClip(_crowdInstance->handle(), Engine::Random::Range(0.0f, length), 1.0f);
}

}  // namespace Project::Game::Enemy
