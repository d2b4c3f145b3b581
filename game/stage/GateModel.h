#pragma once
#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/Fields.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "game/stage/GateParameter.h"
#include "game/stage/GateType.h"

namespace Project::Game::Stage {

// The visible part of one gate or one half of a double gate: label, wall colour, animation.
class GateModel : public Engine::Behaviour {
 public:
  void UpdateText(GateType type, float value);
  void Through();  // plays "Through" and shows the sparks

  // The label of an operation: "+10$", "-5$", "÷2", "x1.5".
  static std::string LabelText(GateType type, float value);

  static void Reflect(Engine::Fields<GateModel>& f) {
    f.Field("_parameter", &GateModel::_parameter);
    f.Field("_animator", &GateModel::_animator);
    f.Field("_text", &GateModel::_text);
    f.Field("_wallSpriteRenderer", &GateModel::_wallSpriteRenderer);
    f.Field("_throughEffect", &GateModel::_throughEffect);
  }

 private:
  GateParameter* _parameter = nullptr;
  Engine::Animator* _animator = nullptr;
  Engine::TextMesh* _text = nullptr;
  Engine::SpriteRenderer* _wallSpriteRenderer = nullptr;
  Engine::GameObject* _throughEffect = nullptr;  // optional; hides itself when its sparks are done
};

}  // namespace Project::Game::Stage
