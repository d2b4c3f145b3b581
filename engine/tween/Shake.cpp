// Shakes: a zig-zag through random offsets around the starting pose, drawn
// from Engine::Random so a seeded run shakes the same way every time.
#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenRegistry.h"

namespace Engine {

namespace {

constexpr float TwoPi = 6.28318530718f;

glm::vec3 RandomDirection() {
  const float z = Random::Range(-1.0f, 1.0f);
  const float phi = Random::Range(0.0f, TwoPi);
  const float r = std::sqrt(std::max(0.0f, 1 - z * z));
  return {r * std::cos(phi), r * std::sin(phi), z};
}

// A point on the ellipsoid whose half-axes are `strength`, in direction `dir`
// as seen through that ellipsoid; a one-axis strength shakes fully along its axis.
glm::vec3 OnStrengthEllipsoid(const glm::vec3& dir, const glm::vec3& strength) {
  const glm::vec3 stretched = dir * strength;
  const float len = glm::length(stretched);
  return len > 0 ? strength * (stretched / len) : glm::vec3(0);
}

class ShakeTween : public Tween {
 public:
  enum class Kind { Position, Rotation };

  ShakeTween(Kind kind, Transform* t, float duration, glm::vec3 strength, int vibrato,
             float randomness, bool fadeOut)
      : Tween(duration),
        _kind(kind),
        _t(t),
        _strength(strength),
        _vibrato(vibrato),
        _randomness(std::clamp(randomness, 0.0f, 180.0f)),
        _fadeOut(fadeOut) {
    GuardTarget(t);
  }

 protected:
  void Begin() override {
    _originPosition = _t->localPosition();
    _originRotation = _t->localRotation();
    BuildPoints();
  }

  void Apply(float p) override {
    const glm::vec3 offset = Sample(p);
    if (_kind == Kind::Position) {
      _t->SetLocalPosition(p >= 1 ? _originPosition : _originPosition + offset);
    } else {
      _t->SetLocalRotation(p >= 1 ? _originRotation : _originRotation * EulerToQuat(offset));
    }
  }

 private:
  // Starts and ends at rest; each turn swings roughly back the way it came,
  // bent by up to `randomness` degrees, and shrinks towards the end when fading.
  void BuildPoints() {
    const int turns = std::max(2, static_cast<int>(std::lround(_vibrato * _duration)));
    _points.assign(1, glm::vec3(0));
    glm::vec3 dir = RandomDirection();
    for (int i = 1; i < turns; ++i) {
      const float fade = _fadeOut ? 1 - static_cast<float>(i) / turns : 1;
      _points.push_back(OnStrengthEllipsoid(dir, _strength) * fade);
      const float bend = glm::radians(Random::Range(-_randomness, _randomness));
      dir = glm::angleAxis(bend, RandomDirection()) * -dir;
    }
    _points.push_back(glm::vec3(0));
  }

  glm::vec3 Sample(float p) const {
    const float x = std::clamp(p, 0.0f, 1.0f) * static_cast<float>(_points.size() - 1);
    const size_t i = static_cast<size_t>(x);
    if (i + 1 >= _points.size()) return _points.back();
    const float f = x - static_cast<float>(i);
    return _points[i] + (_points[i + 1] - _points[i]) * f;
  }

  Kind _kind;
  Transform* _t;
  glm::vec3 _strength;
  int _vibrato;
  float _randomness;
  bool _fadeOut;
  glm::vec3 _originPosition{0};
  glm::quat _originRotation{1, 0, 0, 0};
  std::vector<glm::vec3> _points;
};

TweenPtr MakeShake(ShakeTween::Kind kind, Transform* t, float duration, glm::vec3 strength,
                   int vibrato, float randomness, bool fadeOut) {
  // A shake's time runs evenly; its shape comes from the turns, not from an ease.
  return TweenRegistry::Make<ShakeTween>(kind, t, duration, strength, vibrato, randomness, fadeOut)
      ->SetEase(Ease::Linear);
}

}  // namespace

namespace Tweens {

TweenPtr ShakePosition(Transform* t, float duration, glm::vec3 strength, int vibrato,
                       float randomness, bool fadeOut) {
  return MakeShake(ShakeTween::Kind::Position, t, duration, strength, vibrato, randomness, fadeOut);
}

TweenPtr ShakeRotation(Transform* t, float duration, glm::vec3 strength, int vibrato,
                       float randomness, bool fadeOut) {
  return MakeShake(ShakeTween::Kind::Rotation, t, duration, strength, vibrato, randomness, fadeOut);
}

}  // namespace Tweens
}  // namespace Engine
