#include "game/stage/ItemBase.h"

namespace Project::Game::Item {

void ItemBase::OnGetItem() {
  // TODO(game): deactivate, then PlayGetSe.
}

void ItemBase::OnTriggerEnter(Engine::Collider* other) {
  // TODO(game): OnGetItem when other's object is on the "Player" layer.
}

}  // namespace Project::Game::Item
