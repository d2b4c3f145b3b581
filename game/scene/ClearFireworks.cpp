#include "game/scene/ClearFireworks.h"

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "framework/components/ParticleLifetime.h"

namespace Project::Game::Effect {

void ClearFireworks::Play(glm::vec3 position) {
  _position = position;
  _launched = 0;
  Launch();
}

void ClearFireworks::Launch() {
  if (!_template || _launched >= _count) return;
  static constexpr float Sides[] = {-Spread, Spread, 0};
  const glm::vec3 at = _position + glm::vec3(Sides[_launched % 3], 0, 0);
  Engine::GameObject* shell =
      Engine::Instantiate(_template, at, glm::quat(1, 0, 0, 0), transform());
  if (!_colors.empty()) {
    // The rocket keeps its own colour; the burst it sets off (a system that does not play by
    // itself) takes this shell's.
    const glm::vec4 colour = _colors[static_cast<size_t>(_launched) % _colors.size()];
    for (Engine::ParticleSystem* ps : shell->GetComponentsInChildren<Engine::ParticleSystem>(true))
      if (!ps->playOnAwake) {
        ps->startColor = colour;
        ps->endColor = glm::vec4(glm::vec3(colour), 0);
      }
  }
  _launched += 1;
  if (auto* destroyer = shell->GetComponent<ParticleDestroyer>()) {
    Engine::WeakRef<ClearFireworks> self = this;
    destroyer->SetCallback([self] {
      if (self) self->Launch();
    });
  }
}

}  // namespace Project::Game::Effect
