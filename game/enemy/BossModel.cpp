#include "game/enemy/BossModel.h"

namespace Project::Game::Enemy {

// Each switch is immediate: the state starts from its beginning with no cross-fade.
void BossModel::PlayAnime_Idle() {
  _animator->Play("idle", 0, 0);
}

void BossModel::PlayAnime_Shout() {
  _animator->Play("shout", 0, 0);
}

void BossModel::PlayAnime_Death() {
  _animator->Play("dead", 0, 0);
}

}  // namespace Project::Game::Enemy
