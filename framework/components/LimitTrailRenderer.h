#pragma once
/// \file
/// A trail behind a moving object, limited by age and by length: it records the
/// object's world position every frame, forgets positions older than `time`,
/// and hands its line renderers the newest positions, newest first, up to
/// `length` of path (the oldest segment cut where the budget runs out). Unlike
/// the engine's trail it can be shifted as a whole when the world moves under it.
#include <deque>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/render/LineRenderer.h"

class LimitTrailRenderer : public Engine::Behaviour {
 public:
  float time = 1;
  float length = 10;

  void InsertPosition(glm::vec3 position, float deltaTime);
  void AddPosition(glm::vec3 value);
  const std::vector<glm::vec3>& Points() const { return localList; }

  void OnEnable() override;
  void LateUpdate() override;

  static void Reflect(Engine::Fields<LimitTrailRenderer>& f) {
    f.Field("time", &LimitTrailRenderer::time);
    f.Field("length", &LimitTrailRenderer::length);
    f.Field("lineRendererArray", &LimitTrailRenderer::lineRendererArray);
  }

 private:
  void Forget();
  void BuildPoints();

  std::vector<Engine::LineRenderer*> lineRendererArray;
  std::deque<std::pair<float, glm::vec3>> worldList;  // (age, position), oldest first
  std::vector<glm::vec3> localList;                   // newest first
};
