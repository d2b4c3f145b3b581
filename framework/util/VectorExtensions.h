#pragma once
/// \file
/// Vector conveniences: xz angles, one-axis rotations, rounding, NaN repair.
/// Angles are in degrees; rotations are right-handed about one axis.
#include <glm/glm.hpp>

class Vector3Extensions {
 public:
  // These four diagonals lie in the xy plane and are about 1.203 long, so scaling one by a speed
  // or distance gives about 1.2 times that.
  static constexpr glm::vec3 upright{0.8509035f, 0.8509035f, 0};
  static constexpr glm::vec3 upleft{-0.8509035f, 0.8509035f, 0};
  static constexpr glm::vec3 downright{0.8509035f, -0.8509035f, 0};
  static constexpr glm::vec3 downleft{-0.8509035f, -0.8509035f, 0};

  // Signed angle in the xz plane from `forward` to `direction`; positive to the right.
  static float ForwardToVectorXZAngle(const glm::vec3& forward, const glm::vec3& direction);
  static float ForwardToTargetPositionAngle(const glm::vec3& position, const glm::vec3& forward,
                                            const glm::vec3& targetPosition) {
    // Height plays no part, since y is dropped later: from (1, 0, 1) facing +z, a target at (3, 5,
    // 1) lies at +90.
    return ForwardToVectorXZAngle(forward, targetPosition - position);
  }
  // Tests for a ring with both edges included. Squares are compared to save a root: an offset of
  // (3, 0, 4) gives 25 and passes with min 5 and max 6. Both limits should be non-negative,
  // because squaring loses their sign.
  static bool NearCheck(const glm::vec3& a, const glm::vec3& b, float min, float max) {
    const glm::vec3 d = a - b;
    const float d2 = glm::dot(d, d);
    return min * min <= d2 && d2 <= max * max;
  }
  static glm::vec2 ToVector2XZ(const glm::vec3& v) { return {v.x, v.z}; }
  static glm::vec2 ToVector2(const glm::vec3& v) { return {v.x, v.y}; }
  // Undoes ToVector2XZ except for the height, which comes back as 0.
  static glm::vec3 ToVector3XZ(const glm::vec2& v) { return {v.x, 0, v.y}; }
  static glm::vec3 Mul(const glm::vec3& a, const glm::vec3& b) { return a * b; }
  // A zero component in `b` yields infinity or NaN there; FixIfNaN repairs just the NaN.
  static glm::vec3 Div(const glm::vec3& a, const glm::vec3& b) { return a / b; }
  static glm::vec3 Min(const glm::vec3& a, const glm::vec3& b) { return glm::min(a, b); }
  static glm::vec3 Max(const glm::vec3& a, const glm::vec3& b) { return glm::max(a, b); }
  // `v` is a copy; the comma expression changes it and then returns it. The Add and Mul versions
  // below work the same way.
  static glm::vec3 SetX(glm::vec3 v, float f) { return v.x = f, v; }
  static glm::vec3 SetY(glm::vec3 v, float f) { return v.y = f, v; }
  static glm::vec3 SetZ(glm::vec3 v, float f) { return v.z = f, v; }
  static glm::vec3 AddX(glm::vec3 v, float f) { return v.x += f, v; }
  static glm::vec3 AddY(glm::vec3 v, float f) { return v.y += f, v; }
  static glm::vec3 AddZ(glm::vec3 v, float f) { return v.z += f, v; }
  static glm::vec3 MulX(glm::vec3 v, float f) { return v.x *= f, v; }
  static glm::vec3 MulY(glm::vec3 v, float f) { return v.y *= f, v; }
  static glm::vec3 MulZ(glm::vec3 v, float f) { return v.z *= f, v; }
  static glm::vec3 Center(const glm::vec3& a, const glm::vec3& b) { return (a + b) * 0.5f; }
  // The squared length, to be compared with a squared limit: (3, 4, 0) gives 25, not 5.
  static float MagnitudeNotSqrt(const glm::vec3& v) { return glm::dot(v, v); }
  // Each component of a + b to the nearest whole number, ties to even.
  static glm::vec3 Round(const glm::vec3& a, const glm::vec3& b);
  static glm::vec3 FixIfNaN(glm::vec3 v);
  // At +90 degrees, X takes +y to +z, Y takes +z to +x, and Z takes +x to +y.
  static glm::vec3 RotateXDeg(const glm::vec3& v, float deg);
  static glm::vec3 RotateYDeg(const glm::vec3& v, float deg);
  static glm::vec3 RotateZDeg(const glm::vec3& v, float deg);
  static glm::vec3 RotateXRad(const glm::vec3& v, float rad) {
    return RotateXDeg(v, glm::degrees(rad));
  }
  static glm::vec3 RotateYRad(const glm::vec3& v, float rad) {
    return RotateYDeg(v, glm::degrees(rad));
  }
  static glm::vec3 RotateZRad(const glm::vec3& v, float rad) {
    return RotateZDeg(v, glm::degrees(rad));
  }
  // About z, then x, then y.
  static glm::vec3 Rotate(const glm::vec3& v, const glm::vec3& euler) {
    // The innermost call acts first, and the order matters: (0, 0, 1) with euler (90, 90, 0)
    // becomes (0, -1, 0), while y before x would give (1, 0, 0).
    return RotateYDeg(RotateXDeg(RotateZDeg(v, euler.z), euler.x), euler.y);
  }
  // `v` turned by a random 0..conicAngle degrees about `up`, then by a random
  // 0..360 about `forward` (the engine's random stream).
  static glm::vec3 RandomInsideCone(const glm::vec3& v, const glm::vec3& up,
                                    const glm::vec3& forward, float conicAngle);
};

class Vector2Extensions {
 public:
  // Runs from -180 to 180 and counts clockwise as positive, with x right and y up. RotateDeg
  // counts the other way, so turning `vector` onto `target` takes RotateDeg with the negated
  // angle.
  static float TargetAngle(const glm::vec2& vector, const glm::vec2& target);
  static glm::vec2 RotateDeg(const glm::vec2& v, float deg);
  static glm::vec2 RotateRad(const glm::vec2& v, float rad) {
    return RotateDeg(v, glm::degrees(rad));
  }
  // Turned by a random angle within plus or minus the given one.
  static glm::vec2 RandomRotateDeg(const glm::vec2& v, float deg);
  static glm::vec2 RandomRotateRad(const glm::vec2& v, float rad) {
    return RandomRotateDeg(v, glm::degrees(rad));
  }
  static glm::vec2 Min(const glm::vec2& a, const glm::vec2& b) { return glm::min(a, b); }
  static glm::vec2 Max(const glm::vec2& a, const glm::vec2& b) { return glm::max(a, b); }
  // Positive when `b` lies counter-clockwise of `a`: (1, 0) and (0, 1) give 1. The sign is
  // opposite to that of TargetAngle.
  static float Cross(const glm::vec2& a, const glm::vec2& b) { return a.x * b.y - a.y * b.x; }
  static float Dot(const glm::vec2& a, const glm::vec2& b) { return a.x * b.x + a.y * b.y; }
  // Unlike the 3D version there is no lower limit, so equal points pass.
  static bool NearCheck(const glm::vec2& a, const glm::vec2& b, float max) {
    const glm::vec2 d = a - b;
    return glm::dot(d, d) <= max * max;
  }
};
