#include "game/scene/VirtualCameraSetting.h"

namespace Project::Game {

void VirtualCameraSetting::Awake() {
  // TODO(game): fit the lens with CameraSetting's rule.
}

}  // namespace Project::Game
