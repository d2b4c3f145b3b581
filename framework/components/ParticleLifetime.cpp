#include "framework/components/ParticleLifetime.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "framework/util/BehaviourExtensions.h"

namespace {

float LongestStart(const Engine::ParticleSystem& ps) {
  float c = ps.startLifetime.MaxValueWithoutMultiplier();
  if (ps.trails.enabled) c += ps.trails.lifetime.MaxValueWithoutMultiplier();
  return c + ps.duration;
}

// `path`: the systems whose sub-emitters led here. A system met again on it would make the
// sum endless, be it the system itself or one through others (A to B to A).
float LifeTimeAlong(const Engine::ParticleSystem& ps,
                    std::vector<const Engine::ParticleSystem*>& path) {
  float c = LongestStart(ps);
  if (!ps.subEmittersEnabled) return c;
  path.push_back(&ps);
  for (const Engine::SubEmitter& sub : ps.subEmitters) {
    if (!sub.system || std::find(path.begin(), path.end(), sub.system) != path.end()) continue;
    if (sub.type == Engine::SubEmitterType::Death)
      c += LifeTimeAlong(*sub.system, path);
    else if (sub.type == Engine::SubEmitterType::Birth)
      c = std::max(c, LifeTimeAlong(*sub.system, path));
  }
  path.pop_back();
  return c;
}

}  // namespace

float ParticleDestroyer::GetLifeTime(const Engine::ParticleSystem& ps) {
  std::vector<const Engine::ParticleSystem*> path;
  return LifeTimeAlong(ps, path);
}

void ParticleDestroyer::Start() {
  float lifetime = 0;
  for (const auto* ps : gameObject()->GetComponentsInChildren<Engine::ParticleSystem>(true))
    lifetime = std::max(lifetime, GetLifeTime(*ps));
  BehaviourExtensions::CallWaitForSeconds(this, lifetime, [this] {
    callback();
    Engine::Destroy(gameObject());
  });
}

void ParticleDisabler::Awake() {
  for (const auto* ps : gameObject()->GetComponentsInChildren<Engine::ParticleSystem>(true))
    interval = std::max(interval, LongestStart(*ps));
}

// Deactivation ends the wait, so every showing gets a full interval.
void ParticleDisabler::OnEnable() {
  BehaviourExtensions::CallWaitForSeconds(this, interval,
                                          [this] { gameObject()->SetActive(false); });
}

void ParticleSystemSortingOrder::Apply() {
  if (auto* ps = gameObject()->GetComponent<Engine::ParticleSystem>())
    ps->sortingOrder = sortingOrder;
}
