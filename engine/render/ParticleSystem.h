#pragma once
/// \file
/// A CPU particle system: emission by rate and bursts, start values that are a
/// constant, a curve over the system's duration, two curves or two constants
/// (a random pick between them), gravity, camera-facing quads. `onStopped`
/// fires once when the system has stopped and its last particle died.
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

// A ribbon behind each particle through the places it passed; each place
// fades out `lifetime` seconds after the particle was there, so a trail
// outlives its particle by up to that long.
struct ParticleTrails {
  bool enabled = false;
  MinMaxCurve lifetime{0.3f};
  float widthMultiplier = 0.5f;  // of the particle's size
  static void Reflect(Fields<ParticleTrails>& f) {
    f.Field("enabled", &ParticleTrails::enabled);
    f.Field("lifetime", &ParticleTrails::lifetime);
    f.Field("widthMultiplier", &ParticleTrails::widthMultiplier);
  }
};

class ParticleSystem;

// When another system emits at a particle's place: on its birth, on its death,
// or (not raised by this simulation) on a collision, a trigger or by hand.
enum class SubEmitterType { Birth = 0, Collision = 1, Death = 2, Trigger = 3, Manual = 4 };

struct SubEmitter {
  ParticleSystem* system = nullptr;  // usually a child that does not play on awake
  SubEmitterType type = SubEmitterType::Death;
  int emitCount = 5;
  static void Reflect(Fields<SubEmitter>& f);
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
  ParticleTrails trails;
  bool subEmittersEnabled = false;
  std::vector<SubEmitter> subEmitters;

  Event<> onStopped;

  void Play();
  // Stops emitting; the live particles finish unless `clear`.
  void Stop(bool clear = false);
  void Clear() {
    _particles.clear();
    _fadingTrails.clear();
  }
  void Emit(int count);
  // `count` particles at `position` (world), also while not emitting on its own.
  void EmitAt(glm::vec3 position, int count);
  // The points of trails still showing, live or fading.
  int trailCount() const;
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
  struct TrailPoint {
    glm::vec3 position;
    float age;
  };
  struct Trail {
    std::vector<TrailPoint> points;  // oldest first
    float lifetime = 0, width = 0;
  };
  struct Particle {
    glm::vec3 position, velocity;
    float age, lifetime, size;
    Trail trail;
  };
  float Random01() { return std::uniform_real_distribution<float>(0, 1)(_rng); }
  glm::vec3 ConeDirection();
  void Spawn(glm::vec3 position, glm::vec3 direction, float t);
  void Simulate(float dt);
  void AgeTrails(float dt);
  void RaiseSubEmitters(SubEmitterType type, glm::vec3 position);
  void CollectTrails(std::vector<QueueItem>& queue, const Camera& camera);
  bool Finished() const { return !_emitting && _particles.empty() && _fadingTrails.empty(); }
  std::vector<Particle> _particles;
  std::vector<Trail> _fadingTrails;  // of particles that died
  Mesh _trailMesh;
  std::mt19937 _rng{7};
  float _time = 0;
  float _emitDebt = 0;
  bool _playing = false;
  bool _emitting = false;
  Mesh _mesh;
};

}  // namespace Engine
