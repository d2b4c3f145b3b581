/*
 * Emits, moves and draws particles on the CPU. Update turns the rate and the bursts into Emit
 * calls, Spawn draws each particle's start values from the curves, and Simulate then ages and
 * moves them and retires the dead. Trails of dead particles move to a separate list and fade out
 * there. Births and deaths can set off other systems through EmitAt. Collect rebuilds the meshes
 * for a given camera and queues them as transparent items. _playing keeps the simulation running,
 * while _emitting only governs new particles.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <glm/gtc/constants.hpp>

#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"

namespace Engine {

namespace {

// Built on first use and shared by the systems that have no texture. White texels let the vertex
// colour do the tinting, while alpha falls off as 1 - d * d: about 254 at the centre and 0 in the
// corners, where d is about 1.37 and the clamp applies.
const Texture& SoftDot() {
  static const Texture* dot = [] {
    auto* t = new Texture(32, 32);
    t->repeat = false;
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x) {
        const float d = glm::length(glm::vec2(x - 15.5f, y - 15.5f)) / 16.0f;
        const auto a = static_cast<uint8_t>(255 * std::clamp(1.0f - d * d, 0.0f, 1.0f));
        const size_t i = static_cast<size_t>(y * 32 + x) * 4;
        t->pixels()[i] = t->pixels()[i + 1] = t->pixels()[i + 2] = 255;
        t->pixels()[i + 3] = a;
      }
    return t;
  }();
  return *dot;
}

}  // namespace

// Keys are (time, value) pairs and must be sorted by time. Outside them the end values hold. With
// keys (0, 0) and (0.5, 2), t = 0.25 gives 1 and t = 0.8 gives 2. Two keys at one time make a
// jump, and at exactly that time the earlier one counts.
float ParticleCurve::Evaluate(float t) const {
  if (keys.empty()) return 0;
  if (t <= keys.front().x) return keys.front().y;
  for (size_t i = 1; i < keys.size(); ++i) {
    if (t <= keys[i].x) {
      const glm::vec2 a = keys[i - 1], b = keys[i];
      return b.x > a.x ? glm::mix(a.y, b.y, (t - a.x) / (b.x - a.x)) : b.y;
    }
  }
  return keys.back().y;
}

float ParticleCurve::MaxKey() const {
  float m = keys.empty() ? 0 : keys.front().y;
  for (const glm::vec2& k : keys) m = std::max(m, k.y);
  return m;
}

// pick places a particle between the two bounds: constants 2 and 6 with pick 0.25 give 3. Only the
// curve modes apply curveMultiplier.
float MinMaxCurve::Evaluate(float t, float pick) const {
  switch (mode) {
    case CurveMode::Constant:
      return constant;
    case CurveMode::Curve:
      return curve.Evaluate(t) * curveMultiplier;
    case CurveMode::TwoCurves:
      return glm::mix(curveMin.Evaluate(t), curveMax.Evaluate(t), pick) * curveMultiplier;
    case CurveMode::TwoConstants:
      return glm::mix(constantMin, constantMax, pick);
  }
  return constant;
}

float MinMaxCurve::MaxValueWithoutMultiplier() const {
  switch (mode) {
    case CurveMode::Constant:
      return constant;
    case CurveMode::Curve:
      return std::max(0.0f, curve.MaxKey());
    case CurveMode::TwoCurves:
      return std::max({0.0f, curveMin.MaxKey(), curveMax.MaxKey()});
    case CurveMode::TwoConstants:
      return std::max(constantMin, constantMax);
  }
  return constant;
}

void MinMaxCurve::Reflect(Fields<MinMaxCurve>& f) {
  f.Field("mode", &MinMaxCurve::mode);
  f.Field("constant", &MinMaxCurve::constant);
  f.Field("constantMin", &MinMaxCurve::constantMin);
  f.Field("constantMax", &MinMaxCurve::constantMax);
  f.Field("curve", &MinMaxCurve::curve);
  f.Field("curveMin", &MinMaxCurve::curveMin);
  f.Field("curveMax", &MinMaxCurve::curveMax);
  f.Field("curveMultiplier", &MinMaxCurve::curveMultiplier);
}

// The clock restarts only when the system had come to rest. After a Stop with particles still in
// flight, _playing is still set and _time goes on from where it was.
void ParticleSystem::Play() {
  if (!_playing) _time = 0;
  _playing = true;
  _emitting = true;
}

// Leaves _playing set, so Update goes on moving the remaining particles until Finished reports
// true.
void ParticleSystem::Stop(bool clear) {
  _emitting = false;
  if (clear) Clear();
}

void ParticleSystem::Start() {
  if (playOnAwake) Play();
}

void ParticleSystem::OnEnable() {
  Renderer::OnEnable();
  // The first showing plays in Start, once the creator has set the fields up.
  if (playOnAwake && HasStarted()) Play();
}

void ParticleSystem::OnDisable() {
  Renderer::OnDisable();
  Clear();
  _playing = false;
  _emitting = false;
  // Otherwise a fraction of a particle would carry over to the next time the system is enabled.
  _emitDebt = 0;
}

void ParticleSystem::Emit(int count) {
  // Progress through the duration, which the start curves are read at: 1.5 seconds into 5 gives
  // 0.3.
  const float t = duration > 0 ? std::clamp(_time / duration, 0.0f, 1.0f) : 0;
  const glm::vec3 origin = transform()->position();
  for (int i = 0; i < count && static_cast<int>(_particles.size()) < maxParticles; ++i)
    Spawn(origin, ConeDirection(), t);
}

void ParticleSystem::EmitAt(glm::vec3 position, int count) {
  // Wakes Update so that the new particles move, but leaves _emitting alone: a system used only as
  // a sub-emitter does not start its own rate and bursts.
  _playing = true;
  const float t = duration > 0 ? std::clamp(_time / duration, 0.0f, 1.0f) : 0;
  for (int i = 0; i < count && static_cast<int>(_particles.size()) < maxParticles; ++i)
    Spawn(position, ConeDirection(), t);
}

// The cone opens along the transform's forward z axis, and coneAngle is measured in degrees from
// that axis to the edge. The w of 0 keeps the transform's position out, and normalising removes
// its scale from the speed.
glm::vec3 ParticleSystem::ConeDirection() {
  const glm::mat4 world = transform()->localToWorldMatrix();
  const float spread = glm::radians(coneAngle);
  const float azimuth = Random01() * glm::two_pi<float>();
  const float tilt = Random01() * spread;
  const glm::vec3 local(std::sin(tilt) * std::cos(azimuth), std::sin(tilt) * std::sin(azimuth),
                        std::cos(tilt));
  return glm::normalize(glm::vec3(world * glm::vec4(local, 0)));
}

void ParticleSystem::Spawn(glm::vec3 position, glm::vec3 direction, float t) {
  Particle p;
  p.position = position;
  p.velocity = direction * startSpeed.Evaluate(t, Random01());
  p.age = 0;
  p.lifetime = startLifetime.Evaluate(t, Random01());
  p.size = startSize.Evaluate(t, Random01());
  // Collect divides by the lifetime, so such a particle must not enter the list. It raises no
  // Birth either.
  if (p.lifetime <= 0) return;
  if (trails.enabled) {
    p.trail.lifetime = trails.lifetime.Evaluate(t, Random01());
    p.trail.width = p.size * trails.widthMultiplier;
    p.trail.points.push_back({position, 0});
  }
  _particles.push_back(std::move(p));
  RaiseSubEmitters(SubEmitterType::Birth, position);
}

void ParticleSystem::RaiseSubEmitters(SubEmitterType type, glm::vec3 position) {
  if (!subEmittersEnabled) return;
  // A system is never its own sub-emitter: Death is raised while _particles is being erased from,
  // and spawning into that same list would invalidate the pass.
  for (const SubEmitter& sub : subEmitters)
    if (sub.type == type && sub.system && sub.system != this)
      sub.system->EmitAt(position, sub.emitCount);
}

// Each trail point fades out on its own; a trail with no point left is gone.
void ParticleSystem::AgeTrails(float dt) {
  auto age = [dt](Trail& trail) {
    for (TrailPoint& p : trail.points) p.age += dt;
    std::erase_if(trail.points, [&trail](const TrailPoint& p) { return p.age > trail.lifetime; });
  };
  for (Particle& p : _particles) {
    if (p.trail.lifetime <= 0) continue;
    age(p.trail);
    // Added after the ageing, so the newest point has age 0 and sits where Simulate has just moved
    // the particle.
    p.trail.points.push_back({p.position, 0});
  }
  for (Trail& trail : _fadingTrails) age(trail);
  std::erase_if(_fadingTrails, [](const Trail& trail) { return trail.points.empty(); });
}

void ParticleSystem::Simulate(float dt) {
  const glm::vec3 gravity = glm::vec3(0, -9.81f, 0) * gravityModifier;
  for (Particle& p : _particles) {
    p.age += dt;
    // Velocity changes before position, so gravity acts within the same step: from rest, with dt
    // 0.1 and gravityModifier 1, speed becomes -0.981 and the particle drops 0.0981.
    p.velocity += gravity * dt;
    p.position += p.velocity * dt;
  }
  // Runs before the dead are removed, so a trail handed over to _fadingTrails includes the
  // particle's last position.
  AgeTrails(dt);
  std::erase_if(_particles, [this](Particle& p) {
    if (p.age < p.lifetime) return false;
    if (!p.trail.points.empty()) _fadingTrails.push_back(std::move(p.trail));
    RaiseSubEmitters(SubEmitterType::Death, p.position);
    return true;
  });
}

int ParticleSystem::trailCount() const {
  int n = static_cast<int>(_fadingTrails.size());
  for (const Particle& p : _particles)
    if (!p.trail.points.empty()) ++n;
  return n;
}

void ParticleSystem::Update() {
  if (!_playing) return;
  const float dt = Time::DeltaTime();
  if (_emitting) {
    const float before = _time;
    _time += dt;
    // The window includes its start but not its end, so a burst at 0 fires on the first update and
    // one on a frame boundary does not fire in both frames.
    for (const ParticleBurst& b : bursts)
      if (b.time >= before && b.time < _time) Emit(b.count);
    // Carries fractions between frames. At a rate of 10 and dt 0.016 each frame adds 0.16; the
    // seventh reaches 1.12, emits one particle and keeps 0.12.
    _emitDebt += rateOverTime * dt;
    const int n = static_cast<int>(_emitDebt);
    _emitDebt -= static_cast<float>(n);
    Emit(n);
    if (_time >= duration) {
      if (loop)
        _time = std::fmod(_time, std::max(duration, 1e-4f));
      else
        _emitting = false;
    }
  }
  Simulate(dt);
  if (Finished()) {
    // Cleared before the callback, so a listener that calls Play restarts the clock and its
    // _playing is not overwritten.
    _playing = false;
    onStopped.Invoke();
  }
}

void ParticleSystem::CollectTrails(std::vector<QueueItem>& queue, const Camera& camera) {
  if (_fadingTrails.empty() && !trails.enabled) return;
  const glm::vec3 eye = camera.transform()->position();
  // All trails share one mesh and one queue item. It is rebuilt on each call because the strips
  // depend on the camera's position.
  _trailMesh.Clear();
  std::vector<glm::vec3> points;
  auto add = [&](const Trail& trail) {
    points.clear();
    for (auto it = trail.points.rbegin(); it != trail.points.rend(); ++it)
      points.push_back(it->position);  // newest first: the strip narrows towards its tail
    AppendStrip(_trailMesh, points, eye, {trail.width, 0, startColor, endColor});
  };
  for (const Particle& p : _particles) add(p.trail);
  for (const Trail& trail : _fadingTrails) add(trail);
  if (_trailMesh.indices.empty()) return;
  _trailMesh.MarkDirty();
  QueueItem q = TransparentItem(_trailMesh, camera);
  q.item.model = glm::mat4(1);
  queue.push_back(q);
}

void ParticleSystem::Collect(std::vector<QueueItem>& queue, const Camera& camera) {
  CollectTrails(queue, camera);
  if (_particles.empty()) return;
  const glm::vec3 right = camera.transform()->right(), up = camera.transform()->up();
  const glm::vec3 n = -camera.transform()->forward();
  _mesh.Clear();
  for (const Particle& p : _particles) {
    // Stays below 1 after a simulation step, because Simulate removes particles that have reached
    // their lifetime.
    const float life = p.age / p.lifetime;
    const glm::vec4 c = glm::mix(startColor, endColor, life);
    // Half the size each way along the camera's axes, so the quad faces the view and a size of 2
    // spans two units.
    const glm::vec3 r = right * (p.size * 0.5f), u = up * (p.size * 0.5f);
    const auto base = static_cast<uint32_t>(_mesh.vertices.size());
    _mesh.vertices.push_back({p.position - r - u, n, {0, 0}, c});
    _mesh.vertices.push_back({p.position - r + u, n, {0, 1}, c});
    _mesh.vertices.push_back({p.position + r + u, n, {1, 1}, c});
    _mesh.vertices.push_back({p.position + r - u, n, {1, 0}, c});
    // Two triangles share the diagonal from the first to the third corner. For the third particle
    // base is 8, giving 8, 9, 10 and 8, 10, 11.
    _mesh.indices.insert(_mesh.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
  _mesh.MarkDirty();
  QueueItem q = TransparentItem(_mesh, camera);
  q.item.model = glm::mat4(1);  // particles live in world space
  q.item.texture = (texture ? *texture : SoftDot()).GpuHandle();
  queue.push_back(q);
}

void ParticleSystem::Reflect(Fields<ParticleSystem>& f) {
  ReflectRenderer(f);
  f.Field("duration", &ParticleSystem::duration);
  f.Field("loop", &ParticleSystem::loop);
  f.Field("playOnAwake", &ParticleSystem::playOnAwake);
  f.Field("startLifetime", &ParticleSystem::startLifetime);
  f.Field("startSpeed", &ParticleSystem::startSpeed);
  f.Field("startSize", &ParticleSystem::startSize);
  f.Field("startColor", &ParticleSystem::startColor);
  f.Field("endColor", &ParticleSystem::endColor);
  f.Field("gravityModifier", &ParticleSystem::gravityModifier);
  f.Field("maxParticles", &ParticleSystem::maxParticles);
  f.Field("rateOverTime", &ParticleSystem::rateOverTime);
  f.Field("bursts", &ParticleSystem::bursts);
  f.Field("coneAngle", &ParticleSystem::coneAngle);
  f.Field("texture", &ParticleSystem::texture);
  f.Field("trails", &ParticleSystem::trails);
  f.Field("subEmittersEnabled", &ParticleSystem::subEmittersEnabled);
  f.Field("subEmitters", &ParticleSystem::subEmitters);
}

void SubEmitter::Reflect(Fields<SubEmitter>& f) {
  f.Field("system", &SubEmitter::system);
  f.Field("type", &SubEmitter::type);
  f.Field("emitCount", &SubEmitter::emitCount);
}

}  // namespace Engine
