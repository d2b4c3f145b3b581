#pragma once
#include "engine/assets/Fields.h"
#include "engine/render/TextMesh.h"
#include "game/scene/EffectText.h"
#include "game/stage/GateParameter.h"

namespace Project::Game::Effect {

// The floating "+25$" / "-1.5K$" popup that shows a change of the player's Level.
class EffectAddLevel : public EffectText {
 public:
  // Label and colour from the signed change `gateValue`.
  void Init(int gateValue);
  void Update() override;  // faces the screen, replacing EffectText's turn

  static void Reflect(Engine::Fields<EffectAddLevel>& f) {
    f.Field("_text", &EffectAddLevel::_text);
    f.Field("_gateParameter", &EffectAddLevel::_gateParameter);
  }

 private:
  Engine::TextMesh* _text = nullptr;
  Stage::GateParameter* _gateParameter = nullptr;  // source of the plus and minus colours
};

}  // namespace Project::Game::Effect
