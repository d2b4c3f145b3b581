#pragma once
#include "engine/core/Component.h"

namespace Engine {
class CrowdInstance;
}

namespace Project::Game::Enemy {

class ZombieParameter;

// A zombie's looks: its instance in the crowd renderer.
class ZombieModel : public Engine::Behaviour {
 public:
  void PlayAnime_Walk(ZombieParameter* parameter);  // random start time, out of step
  void PlayAnime_Attack();

  // With engine/render, Reflect lists _crowdInstance.

 private:
  Engine::CrowdInstance* _crowdInstance = nullptr;
};

}  // namespace Project::Game::Enemy
