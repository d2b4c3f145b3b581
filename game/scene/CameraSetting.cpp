#include "game/scene/CameraSetting.h"

namespace Project::Game {

void CameraSetting::Awake() {
  // TODO(game): fit the lens of the camera on this object.
}

}  // namespace Project::Game
