#include "game/stage/Road.h"

#include "engine/core/Transform.h"
#include "engine/platform/Log.h"

namespace Project::Game::Stage {

const int Road::MainTex = Engine::Shader::PropertyToID("_MainTex");

void Road::Init() {
  // Materials are per-renderer instances, so the shared look of other pieces stays as it is.
  if (!_meshRenderer || _meshRenderer->materials.size() < 2) {
    Engine::Log::Error("Road '{}': needs a renderer with a road surface material at index 1",
                       gameObject()->name);
    return;
  }
  const float length = transform()->lossyScale().z;
  _meshRenderer->materials[1].SetTextureScale(MainTex, {1.0f, length / TilingLength});
}

}  // namespace Project::Game::Stage
