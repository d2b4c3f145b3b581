#pragma once
#include <cstdint>

#include "engine/core/Fields.h"
#include "game/services/GameSe.h"

namespace Project::Game::Item {

enum class ItemType : int32_t { Coin = 0 };

// A pick-up that vanishes with its sound cue when the player touches it.
class ItemBase : public Engine::Behaviour {
 public:
  ItemType Type() const { return _type; }
  float Value() const { return _value; }

  virtual void OnGetItem();  // hides the item, then PlayGetSe
  void PlayGetSe();
  void OnTriggerEnter(Engine::Collider* other) override;  // only colliders on "Player"

  static void Reflect(Engine::Fields<ItemBase>& f) {
    f.Field("_type", &ItemBase::_type);
    f.Field("_value", &ItemBase::_value);
    f.Field("_getSe", &ItemBase::_getSe);
  }

 private:
  ItemType _type = ItemType::Coin;
  float _value = 0;
  GameSe _getSe = GameSe::None;  // played with vibration when picked up
};

}  // namespace Project::Game::Item
