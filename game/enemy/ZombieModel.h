#pragma once
#include "engine/assets/Fields.h"
#include "engine/render/CrowdRenderer.h"

namespace Project::Game::Enemy {

class ZombieParameter;

// A zombie's looks: its instance in the crowd renderer.
class ZombieModel : public Engine::Behaviour {
 public:
  void PlayAnime_Walk(ZombieParameter* parameter);  // random start time, out of step
  void PlayAnime_Attack() {}

  Engine::CrowdInstance* CrowdInstance() const { return _crowdInstance; }

  static void Reflect(Engine::Fields<ZombieModel>& f) {
    f.Field("_crowdInstance", &ZombieModel::_crowdInstance);
  }

 private:
  Engine::CrowdInstance* _crowdInstance = nullptr;
};

}  // namespace Project::Game::Enemy
