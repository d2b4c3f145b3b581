#include "game/stage/ItemBase.h"

#include "common/CommonDefine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/services/SceneServices.h"

namespace Project::Game::Item {

void ItemBase::OnGetItem() {
  gameObject()->SetActive(false);
  PlayGetSe();
}

void ItemBase::PlayGetSe() {
  SceneServices::PlaySe(_getSe, true);
}

void ItemBase::OnTriggerEnter(Engine::Collider* other) {
  // Zombies and shots pass through items; only the vehicle picks them up.
  if (other->gameObject()->layer != Common::CommonDefine::LayerIndexPlayer()) return;
  OnGetItem();
}

}  // namespace Project::Game::Item
