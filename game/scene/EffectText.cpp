#include "game/scene/EffectText.h"

namespace Project::Game::Effect {

void EffectText::Awake() {
  // TODO(game): collect the text meshes.
}

void EffectText::Update() {
  // TODO(game): turn every text towards the camera.
}

}  // namespace Project::Game::Effect
