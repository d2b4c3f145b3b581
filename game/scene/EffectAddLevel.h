#pragma once
#include "engine/core/Fields.h"
#include "engine/render/TextMesh.h"
#include "game/scene/EffectText.h"
#include "game/stage/GateParameter.h"

namespace Project::Game::Effect {

// The floating "+25$" / "-1.5K$" popup that shows a change of the player's Level: white, opaque,
// outlined in a deep shade of the gate's colour. From each Init it rises on the screen from the
// point above the vehicle by `_riseHeight` of the screen's height over `_lifetime` seconds of
// game time, at the vehicle's depth (so the road running under it never carries it into the
// next gate), and fades out over the part of that time after `_fadeFrom` (a fraction of it).
class EffectAddLevel : public EffectText {
 public:
  // Label and colour from the signed change `gateValue`.
  void Init(int gateValue);
  void Awake() override;
  void Update() override;  // rises, fades and faces the screen, replacing EffectText's turn

  // How much darker than the gate's colour the outline is, so the white reads against it.
  static constexpr float OutlineShade = 0.55f;

  static void Reflect(Engine::Fields<EffectAddLevel>& f) {
    f.Field("_text", &EffectAddLevel::_text);
    f.Field("_gateParameter", &EffectAddLevel::_gateParameter);
    f.Field("_riseHeight", &EffectAddLevel::_riseHeight);
    f.Field("_lifetime", &EffectAddLevel::_lifetime);
    f.Field("_fadeFrom", &EffectAddLevel::_fadeFrom);
  }

 private:
  void Place();  // the label's place and fade at its age
  Engine::TextMesh* _text = nullptr;
  Stage::GateParameter* _gateParameter = nullptr;  // source of the plus and minus colours
  float _riseHeight = 0;
  float _lifetime = 1;
  float _fadeFrom = 1;
  float _age = 0;
  glm::vec4 _colour{1};  // as Init set it, before the fade
};

}  // namespace Project::Game::Effect
