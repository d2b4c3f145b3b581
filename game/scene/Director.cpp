#include "game/scene/Director.h"

namespace Project::Game {

Director::Director() {
  // TODO(game): create the three data stores.
}

void Director::Awake() {
  // TODO(game): set the target frame rate to 60.
}

}  // namespace Project::Game
