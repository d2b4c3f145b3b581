#include "game/scene/EffectAddLevel.h"

namespace Project::Game::Effect {

void EffectAddLevel::Update() {
  // TODO(game): look at the camera, then take its y angle + 180.
}

}  // namespace Project::Game::Effect
