/*
 * Drives a sample scene's objects: continuous motion is scaled by frame time, the crowd is laid
 * out once at start, and a key or pointer press hands over to the fade manager to change scene.
 * RegisterSampleTypes binds each class to a string name in the engine's registry.
 */
#include "app/samples/SampleBehaviours.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/CrowdRenderer.h"
#include "framework/ui/FadeManager.h"

#include <glm/gtc/matrix_transform.hpp>

namespace Samples {

void SampleMover::Update() {
  transform()->Translate(_velocity * Engine::Time::DeltaTime());
}

void SampleCounter::Start() {
  fmt::print("sample: {} started\n", gameObject()->name);
}

void SampleCounter::OnDestroy() {
  // With nothing watched, the report shows the mover at (0, 0, 0).
  const glm::vec3 p = _watched ? _watched->position() : glm::vec3(0);
  fmt::print("sample: {} frames, {} fixed steps, mover at ({:.2f}, {:.2f}, {:.2f})\n", frames,
             fixedSteps, p.x, p.y, p.z);
}

void SampleSceneSwitch::Update() {
  if (_leaving || _nextScene.empty()) return;
  if (!Engine::Input::GetKeyDown(Engine::KeyCode::Space) && !Engine::Input::GetMouseButtonDown(0))
    return;
  FadeManager* fade = FadeManager::Instance();
  // A press during a running fade is dropped, not queued; _leaving is still false, so a later
  // press can work.
  if (!fade || fade->IsFading()) return;
  _leaving = true;
  fade->FadeOutToTransition(FadeSeconds, _nextScene);
}

void SampleCrowd::Start() {
  auto* crowd = gameObject()->GetComponent<Engine::CrowdRenderer>();
  if (!crowd) return;
  const glm::vec3 origin = transform()->position();
  for (int r = 0; r < _rows; ++r)
    for (int c = 0; c < _columns; ++c) {
      // Columns centre on the object and rows extend towards +z: 10 columns at spacing 1 span x
      // -4.5 to 4.5.
      const glm::vec3 p =
          origin + glm::vec3((c - (_columns - 1) * 0.5f) * _spacing, 0, r * _spacing);
      // Facing the camera (-z), each one a little further into its walk.
      const glm::mat4 world =
          glm::rotate(glm::translate(glm::mat4(1), p), glm::pi<float>(), glm::vec3(0, 1, 0));
      // The offset is a tenth-step of the clip: row 1, column 2 gives 13 % 10 = 3, so 0.3 of its
      // length.
      crowd->Add(world, crowd->clipLength * static_cast<float>((r * 7 + c * 3) % 10) / 10.0f);
    }
}

void SampleSpinner::Update() {
  transform()->Rotate({0, _degreesPerSecond * Engine::Time::DeltaTime(), 0});
}

void RegisterSampleTypes() {
  Engine::Registry::RegisterComponent<SampleCrowd>("SampleCrowd");
  Engine::Registry::RegisterComponent<SampleSpinner>("SampleSpinner");
  Engine::Registry::RegisterComponent<SampleMover>("SampleMover");
  Engine::Registry::RegisterComponent<SampleCounter>("SampleCounter");
  Engine::Registry::RegisterComponent<SampleSceneSwitch>("SampleSceneSwitch");
}

}  // namespace Samples
