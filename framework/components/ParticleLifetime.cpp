/*
 * Estimates how long an object's particle effects last and acts when that time is up.
 * ParticleDestroyer takes the longest estimate among the systems it finds, sub-emitters included,
 * then calls back and destroys the object. ParticleDisabler measures once in Awake, without
 * following sub-emitters, and starts its wait at each OnEnable.
 */
#include "framework/components/ParticleLifetime.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "framework/util/BehaviourExtensions.h"

namespace {

float LongestStart(const Engine::ParticleSystem& ps) {
  float c = ps.startLifetime.MaxValueWithoutMultiplier();
  if (ps.trails.enabled) c += ps.trails.lifetime.MaxValueWithoutMultiplier();
  return c + ps.duration;
}

}  // namespace

// With duration 5, start lifetime 2 and no trails the sum begins at 7; a death sub-emitter lasting
// 3 makes it 10, and a birth one lasting 9 after that changes nothing.
float ParticleDestroyer::GetLifeTime(const Engine::ParticleSystem& ps) {
  float c = LongestStart(ps);
  if (!ps.subEmittersEnabled) return c;
  for (const Engine::SubEmitter& sub : ps.subEmitters) {
    // A system that names itself would never end the sum.
    if (!sub.system || sub.system == &ps) continue;
    if (sub.type == Engine::SubEmitterType::Death)
      c += GetLifeTime(*sub.system);
    else if (sub.type == Engine::SubEmitterType::Birth)
      c = std::max(c, GetLifeTime(*sub.system));
  }
  return c;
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
