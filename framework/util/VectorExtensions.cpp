/*
 * Turns glm vectors by angles in degrees and measures signed angles between them. The 3D angle
 * call drops y and hands over to the 2D one, which brings both inputs to unit length before using
 * atan2. The random variants first draw their angles from the engine's random source and then
 * apply an ordinary rotation.
 */
#include "framework/util/VectorExtensions.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Random.h"

namespace {

glm::vec2 UnitOrZero(glm::vec2 v) {
  const float len = glm::length(v);
  // A length under 1e-5 gives the zero vector, which avoids dividing by zero.
  return len < 1e-5f ? glm::vec2(0) : v / len;
}

float Degrees(float rad) {
  return glm::degrees(rad);
}

}  // namespace

float Vector3Extensions::ForwardToVectorXZAngle(const glm::vec3& forward,
                                                const glm::vec3& direction) {
  return Vector2Extensions::TargetAngle({forward.x, forward.z}, {direction.x, direction.z});
}

glm::vec3 Vector3Extensions::Round(const glm::vec3& a, const glm::vec3& b) {
  // The sum is rounded, not each part: 0.4 + 0.4 gives 1, where rounding first would give 0.
  const glm::vec3 s = a + b;
  return {std::nearbyint(s.x), std::nearbyint(s.y), std::nearbyint(s.z)};
}

glm::vec3 Vector3Extensions::FixIfNaN(glm::vec3 v) {
  // Replaces just the NaN components; infinities and ordinary values pass through.
  for (int i = 0; i < 3; ++i)
    if (std::isnan(v[i])) v[i] = 0;
  return v;
}

glm::vec3 Vector3Extensions::RotateXDeg(const glm::vec3& v, float deg) {
  const float r = glm::radians(deg), c = std::cos(r), s = std::sin(r);
  return {v.x, v.y * c - v.z * s, v.y * s + v.z * c};
}

glm::vec3 Vector3Extensions::RotateYDeg(const glm::vec3& v, float deg) {
  const float r = glm::radians(deg), c = std::cos(r), s = std::sin(r);
  return {v.x * c + v.z * s, v.y, v.z * c - v.x * s};
}

glm::vec3 Vector3Extensions::RotateZDeg(const glm::vec3& v, float deg) {
  const float r = glm::radians(deg), c = std::cos(r), s = std::sin(r);
  return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}

float Vector2Extensions::TargetAngle(const glm::vec2& vector, const glm::vec2& target) {
  // (x, y) stand for (x, z): atan2(d.x f.z - d.z f.x, d.z f.z + d.x f.x).
  const glm::vec2 f = UnitOrZero(vector), d = UnitOrZero(target);
  // Vector (0, 1) and target (1, 0) give atan2(1, 0), so +90; target (-1, 0) gives -90.
  return Degrees(std::atan2(d.x * f.y - d.y * f.x, d.y * f.y + d.x * f.x));
}

glm::vec2 Vector2Extensions::RotateDeg(const glm::vec2& v, float deg) {
  const float r = glm::radians(deg), c = std::cos(r), s = std::sin(r);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

glm::vec3 Vector3Extensions::RandomInsideCone(const glm::vec3& v, const glm::vec3& up,
                                              const glm::vec3& forward, float conicAngle) {
  const float tilt = Engine::Random::Range(0.0f, conicAngle);
  const float spin = Engine::Random::Range(0.0f, 360.0f);
  // angleAxis needs a unit axis, so neither `up` nor `forward` may be the zero vector.
  const glm::quat aboutUp = glm::angleAxis(glm::radians(tilt), glm::normalize(up));
  const glm::quat aboutForward = glm::angleAxis(glm::radians(spin), glm::normalize(forward));
  // The tilt has to act first: with `v` along `forward`, spinning first would change nothing and
  // the results would form a flat fan, not a cone.
  return aboutForward * (aboutUp * v);
}

glm::vec2 Vector2Extensions::RandomRotateDeg(const glm::vec2& v, float deg) {
  return RotateDeg(v, Engine::Random::Range(-deg, deg));
}
