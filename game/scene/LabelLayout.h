#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/platform/Rect.h"

namespace Engine {
class Camera;
class GameObject;
}  // namespace Engine

namespace Project::Game::UI {

// Keeps the world labels readable on the screen. The vehicle's Level pill (and its gauge) stays
// inside the safe area and clear of the screen-space things beside it (the edge bar); where two
// labels cover each other on the screen, the farther fades out of the way until they part.
class LabelLayout : public Engine::Behaviour {
 public:
  static constexpr float FadeSeconds = 0.12f;
  static constexpr float Margin = 6;        // pixels between the pill and the edge or a bar
  static constexpr float SameDepth = 0.5f;  // metres: labels set side by side by design

  void LateUpdate() override;

  static void Reflect(Engine::Fields<LabelLayout>& f) {
    f.Field("_keepClearOf", &LabelLayout::_keepClearOf);
  }

 private:
  void KeepPillInside(Engine::Camera& camera);
  void FadeCovered(Engine::Camera& camera);

  std::vector<Engine::GameObject*> _keepClearOf;  // canvas objects the pill never goes under
};

}  // namespace Project::Game::UI
