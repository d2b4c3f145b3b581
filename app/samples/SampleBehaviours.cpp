#include "app/samples/SampleBehaviours.h"

#include <fmt/format.h>

#include "engine/assets/Registry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace Samples {

void SampleMover::Update() { transform()->Translate(_velocity * Engine::Time::DeltaTime()); }

void SampleCounter::Start() { fmt::print("sample: {} started\n", gameObject()->name); }

void SampleCounter::OnDestroy() {
  const glm::vec3 p = _watched ? _watched->position() : glm::vec3(0);
  fmt::print("sample: {} frames, {} fixed steps, mover at ({:.2f}, {:.2f}, {:.2f})\n", frames,
             fixedSteps, p.x, p.y, p.z);
}

void RegisterSampleTypes() {
  Engine::Registry::RegisterComponent<SampleMover>("SampleMover");
  Engine::Registry::RegisterComponent<SampleCounter>("SampleCounter");
}

}  // namespace Samples
