#pragma once
/// \file
/// Components that recolour objects: SpriteColorChanger sets the colour of
/// every sprite below its object at once or over time; MaterialColorChanger
/// writes the colours an animation keys (up to three) into a renderer's
/// materials as they are sampled, and any a script sets, only when they change.
#include <functional>
#include <glm/glm.hpp>
#include <vector>

#include "engine/animation/AnimationTargets.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Routine.h"

namespace Engine {
class MeshRenderer;
class SpriteRenderer;
}  // namespace Engine

class SpriteColorChanger : public Engine::Behaviour {
 public:
  void ChangeColor(glm::vec4 color);
  void ChangeColorFade(glm::vec4 color, float duration, std::function<void()> callback = {});
  static void Reflect(Engine::Fields<SpriteColorChanger>&) {}

 private:
  // Depth first, without the object's own renderer.
  std::vector<Engine::SpriteRenderer*> Renderers() const;
  Engine::RoutineId routine{};
};

// A clip keys the colours through its "color1".."color3" curves.
class MaterialColorChanger : public Engine::Behaviour, public Engine::IColorSlotsTarget {
 public:
  glm::vec4 color1{1}, color2{1}, color3{1};

  void Awake() override;
  void LateUpdate() override;
  void SetAnimatedColorSlot(int slot, const glm::vec4& color) override;
  static void Reflect(Engine::Fields<MaterialColorChanger>& f) {
    f.Field("color1", &MaterialColorChanger::color1);
    f.Field("color2", &MaterialColorChanger::color2);
    f.Field("color3", &MaterialColorChanger::color3);
  }

 private:
  // Writes the colours that changed since the last write into the renderer's materials.
  void ApplyColors();

  Engine::MeshRenderer* _renderer = nullptr;
  glm::vec4 prevColor1{1}, prevColor2{1}, prevColor3{1};
};
