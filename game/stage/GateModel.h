#pragma once
#include "engine/assets/Fields.h"
#include "game/stage/GateParameter.h"
#include "game/stage/GateType.h"

namespace Engine {
class Animator;
class SpriteRenderer;
class TextMesh;
}  // namespace Engine

namespace Project::Game::Stage {

// The visible part of one gate or one half of a double gate: label, wall colour, animation.
class GateModel : public Engine::Behaviour {
 public:
  void UpdateText(GateType type, float value);
  void Through();  // plays "Through"

  static void Reflect(Engine::Fields<GateModel>& f) {
    f.Field("_parameter", &GateModel::_parameter);
    // With engine/animation and engine/render: _animator, _text, _wallSpriteRenderer.
  }

 private:
  GateParameter* _parameter = nullptr;
  Engine::Animator* _animator = nullptr;
  Engine::TextMesh* _text = nullptr;
  Engine::SpriteRenderer* _wallSpriteRenderer = nullptr;
};

}  // namespace Project::Game::Stage
