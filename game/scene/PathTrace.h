#pragma once
// A debug overlay: the vehicle's path as a thin line along the road, recorded
// with DrawPositionData while an attempt runs. It lives across scene reloads;
// each attempt starts a new line, and the last one stays drawn until the next begins.
#include "engine/core/Fields.h"
#include "engine/render/LineRenderer.h"
#include "framework/extras/DrawPositionData.h"

namespace Project::Game {

class PathTrace : public Engine::Behaviour {
 public:
  static constexpr float PointSpacing = 0.25f;
  static constexpr float LineWidth = 0.08f;
  static constexpr float HeightAboveRoad = 0.05f;

  // Makes the one persistent tracer (again after a reset of the runtime).
  static PathTrace* Install();

  void LateUpdate() override;
  const Tovra::Utilities::Draw::DrawPositionData& Path() const { return _path; }

 private:
  void Show();

  Tovra::Utilities::Draw::DrawPositionData _path;
  Engine::LineRenderer* _line = nullptr;
  bool _drawing = false;
};

}  // namespace Project::Game
