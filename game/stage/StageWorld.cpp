#include "game/stage/StageWorld.h"

#include "engine/core/Find.h"
#include "engine/core/Transform.h"
#include "engine/render/Atmosphere.h"
#include "engine/render/Light.h"

namespace Project::Game::Stage {

void StageWorld::Awake() {
  // The main scene holds the one sun and air; a stage opened on its own has neither.
  if (auto* air = Engine::FindObjectOfType<Engine::Atmosphere>()) {
    air->skyColor = _skyColor;
    air->horizonColor = _horizonColor;
    air->groundColor = _groundColor;
    air->fogStart = _fogStart;
    air->fogEnd = _fogEnd;
  }
  if (auto* sun = Engine::FindObjectOfType<Engine::Light>()) {
    sun->color = _lightColor;
    sun->intensity = _lightIntensity;
    sun->ambientColor = _ambientColor;
    sun->ambientGroundColor = _ambientGroundColor;
    sun->transform()->SetEulerAngles(_sunAngles);
  }
}

}  // namespace Project::Game::Stage
