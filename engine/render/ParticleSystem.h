#pragma once
// A CPU particle system: emission by rate and bursts, start values that are a
// constant, a curve over the system's duration, two curves or two constants
// (a random pick between them), gravity, camera-facing quads. `onStopped`
// fires once when the system has stopped and its last particle died.
#include <random>

#include "engine/core/Event.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace Engine {

// Piecewise-linear keys (time, value), time in [0, 1].
struct ParticleCurve {
  std::vector<glm::vec2> keys;
  float Evaluate(float t) const;
  float MaxKey() const;  // the largest key value (0 without keys)
  static void Reflect(Fields<ParticleCurve>& f) { f.Field("keys", &ParticleCurve::keys); }
};

enum class CurveMode { Constant = 0, Curve = 1, TwoCurves = 2, TwoConstants = 3 };

struct MinMaxCurve {
  CurveMode mode = CurveMode::Constant;
  float constant = 1;
  float constantMin = 0, constantMax = 1;
  ParticleCurve curve, curveMin, curveMax;
  float curveMultiplier = 1;

  MinMaxCurve() = default;
  MinMaxCurve(float value) : constant(value) {}  // NOLINT: a number is a constant curve

  // The value at normalised system time `t`; `pick` in [0, 1] chooses between two.
  float Evaluate(float t, float pick) const;
  // The largest value it can give before the multiplier: the constant, the
  // largest key (never below 0), or the larger of the two.
  float MaxValueWithoutMultiplier() const;

  static void Reflect(Fields<MinMaxCurve>& f);
};

// Content writes a constant curve as a plain number.
template <>
struct FieldCodec<MinMaxCurve> {
  static bool Read(const nlohmann::json& v, MinMaxCurve& out, LoadContext& ctx, std::string& err) {
    if (v.is_number()) return out = MinMaxCurve(v.get<float>()), true;
    if (!v.is_object()) return err = "expected a number or a curve object", false;
    return ApplyFields(&out, FieldTableOf<MinMaxCurve>(), v, ctx, err);
  }
};

struct ParticleBurst {
  float time = 0;
  int count = 10;
  static void Reflect(Fields<ParticleBurst>& f) {
    f.Field("time", &ParticleBurst::time);
    f.Field("count", &ParticleBurst::count);
  }
};

class ParticleSystem : public Renderer {
 public:
  float duration = 5;
  bool loop = true;
  bool playOnAwake = true;
  MinMaxCurve startLifetime{5};
  MinMaxCurve startSpeed{5};
  MinMaxCurve startSize{1};
  glm::vec4 startColor{1, 1, 1, 1};
  glm::vec4 endColor{1, 1, 1, 0};  // colour at the end of a particle's life
  float gravityModifier = 0;
  int maxParticles = 1000;
  float rateOverTime = 10;
  std::vector<ParticleBurst> bursts;
  float coneAngle = 25;        // degrees around the object's forward (+z) axis
  Texture* texture = nullptr;  // none: a soft round dot

  Event<> onStopped;

  void Play();
  // Stops emitting; the live particles finish unless `clear`.
  void Stop(bool clear = false);
  void Clear() { _particles.clear(); }
  void Emit(int count);
  bool isPlaying() const { return _playing; }
  bool isEmitting() const { return _emitting; }
  int particleCount() const { return static_cast<int>(_particles.size()); }
  float time() const { return _time; }

  void Start() override;
  // A pooled effect plays again each time it is shown; hiding it drops what was left.
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void Collect(std::vector<QueueItem>& queue, const Camera& camera) override;
  static void Reflect(Fields<ParticleSystem>& f);

 private:
  struct Particle {
    glm::vec3 position, velocity;
    float age, lifetime, size;
  };
  float Random01() { return std::uniform_real_distribution<float>(0, 1)(_rng); }
  void Simulate(float dt);
  std::vector<Particle> _particles;
  std::mt19937 _rng{7};
  float _time = 0;
  float _emitDebt = 0;
  bool _playing = false;
  bool _emitting = false;
  Mesh _mesh;
};

}  // namespace Engine
