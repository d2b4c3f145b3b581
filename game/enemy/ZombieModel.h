#pragma once
#include "engine/core/Fields.h"
#include "engine/render/CrowdRenderer.h"

namespace Project::Game::Enemy {

class ZombieParameter;

// A zombie's looks: its instance in the crowd renderer, playing the crowd's clips "Walk",
// "Hit" and "Die" where the crowd draws a model that has them.
class ZombieModel : public Engine::Behaviour {
 public:
  void PlayAnime_Walk(ZombieParameter* parameter);  // random start time, out of step
  void PlayAnime_Hit();                             // a flinch, then walking on
  void PlayAnime_Die();                             // falls and stays down
  void PlayAnime_Attack() {}

  Engine::CrowdInstance* CrowdInstance() const { return _crowdInstance; }

  static void Reflect(Engine::Fields<ZombieModel>& f) {
    f.Field("_crowdInstance", &ZombieModel::_crowdInstance);
  }

 private:
  void Play(const char* clip, float time);
  Engine::CrowdInstance* _crowdInstance = nullptr;
};

}  // namespace Project::Game::Enemy
