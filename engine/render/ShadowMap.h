#pragma once
/// \file
/// Where the directional light's depth map lies: a square around the point the
/// camera looks at, seen along the light.
#include <glm/glm.hpp>

namespace Engine {

class Camera;

namespace ShadowMap {

// Texels along each side of the map.
inline constexpr int Size = 1024;

// On the ground ahead of the camera, so the map covers the near part of what it sees.
glm::vec3 Focus(const Camera& camera, float distance);
// The light's view-projection over 2 × `distance` metres around `focus`, moved only in whole
// texels so shadow edges do not crawl while the camera travels.
glm::mat4 ViewProj(glm::vec3 lightDirection, glm::vec3 focus, float distance, int size);
// Clip coordinates to the map's [0, 1] texture and depth coordinates.
glm::mat4 ClipToMap();

}  // namespace ShadowMap
}  // namespace Engine
