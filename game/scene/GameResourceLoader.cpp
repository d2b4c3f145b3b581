#include "game/scene/GameResourceLoader.h"

namespace Project::Game {

GameResourceLoader::GameResourceLoader() {
  // TODO(game): create _resourceLoader and _sceneLoader.
}

}  // namespace Project::Game
