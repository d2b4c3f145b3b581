#pragma once
/// \file
/// A camera's view volume as six planes, for dropping what cannot reach the image.
#include <glm/glm.hpp>

#include "engine/render/Mesh.h"

namespace Engine {

class Frustum {
 public:
  Frustum() = default;  // sees everything
  explicit Frustum(const glm::mat4& viewProj);

  // False only when the box lies wholly outside one plane (so nothing of it can show).
  bool Sees(const glm::vec3& min, const glm::vec3& max) const;

 private:
  glm::vec4 _planes[6]{};  // xyz inward normal, w offset
  bool _all = true;
};

// The axis-aligned box around `local` once `model` has placed it.
Bounds WorldBounds(const Bounds& local, const glm::mat4& model);

}  // namespace Engine
