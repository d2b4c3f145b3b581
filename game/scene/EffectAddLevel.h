#pragma once
#include "engine/core/Fields.h"
#include "engine/render/TextMesh.h"
#include "game/scene/EffectText.h"
#include "game/stage/GateParameter.h"

namespace Project::Game::Effect {

// The floating "+25$" / "-1.5K$" popup that shows a change of the player's Level. From each
// Init it rises `_riseHeight` metres over `_lifetime` seconds of game time and fades out over
// the part of that time after `_fadeFrom` (a fraction of it).
class EffectAddLevel : public EffectText {
 public:
  // Label and colour from the signed change `gateValue`.
  void Init(int gateValue);
  void Awake() override;   // remembers where the label starts
  void Update() override;  // rises, fades and faces the screen, replacing EffectText's turn

  static void Reflect(Engine::Fields<EffectAddLevel>& f) {
    f.Field("_text", &EffectAddLevel::_text);
    f.Field("_gateParameter", &EffectAddLevel::_gateParameter);
    f.Field("_riseHeight", &EffectAddLevel::_riseHeight);
    f.Field("_lifetime", &EffectAddLevel::_lifetime);
    f.Field("_fadeFrom", &EffectAddLevel::_fadeFrom);
  }

 private:
  Engine::TextMesh* _text = nullptr;
  Stage::GateParameter* _gateParameter = nullptr;  // source of the plus and minus colours
  float _riseHeight = 0;
  float _lifetime = 1;
  float _fadeFrom = 1;
  float _age = 0;
  glm::vec3 _labelStart{0};
  glm::vec4 _colour{1};  // as Init set it, before the fade
};

}  // namespace Project::Game::Effect
