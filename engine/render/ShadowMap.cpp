#include "engine/render/ShadowMap.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

namespace Engine::ShadowMap {

glm::vec3 Focus(const Camera& camera, float distance) {
  const Transform* t = camera.transform();
  const glm::vec3 eye = t->position(), forward = t->forward();
  // Where the view's centre meets the ground, but no further ahead than most of the map's reach.
  const float reach = distance * 0.6f;
  glm::vec3 ahead(forward.x, 0, forward.z);
  const float flat = glm::length(ahead);
  ahead = flat > 1e-4f ? ahead / flat : glm::vec3(0);
  float along = reach;
  if (forward.y < -1e-3f) along = std::min(reach, eye.y / -forward.y * flat);
  glm::vec3 focus = eye + ahead * std::max(along, 0.0f);
  focus.y = 0;
  return focus;
}

glm::mat4 ViewProj(glm::vec3 lightDirection, glm::vec3 focus, float distance, int size) {
  const glm::vec3 dir = glm::normalize(lightDirection);
  const glm::vec3 up = std::abs(dir.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
  const glm::mat4 view = glm::lookAtRH(glm::vec3(0), dir, up);
  glm::vec3 f = glm::vec3(view * glm::vec4(focus, 1));
  const float texel = 2 * distance / static_cast<float>(size);
  f.x = std::floor(f.x / texel) * texel;
  f.y = std::floor(f.y / texel) * texel;
  // Casters up to `depth` metres nearer the light than the focus still reach the map.
  const float depth = distance * 1.5f;
  const glm::mat4 proj = glm::orthoRH_NO(f.x - distance, f.x + distance, f.y - distance,
                                         f.y + distance, -f.z - depth, -f.z + depth);
  return proj * view;
}

glm::mat4 ClipToMap() {
  return glm::translate(glm::mat4(1), glm::vec3(0.5f)) * glm::scale(glm::mat4(1), glm::vec3(0.5f));
}

}  // namespace Engine::ShadowMap
