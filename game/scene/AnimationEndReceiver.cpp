#include "game/scene/AnimationEndReceiver.h"

namespace Project::Game::Effect {

void AnimationEndReceiver::Update() {
  // TODO(game): deactivate and invoke OnEnd once the first layer's normalised time reaches 1.
}

}  // namespace Project::Game::Effect
