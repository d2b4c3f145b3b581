#pragma once
#include "engine/core/Component.h"

namespace Engine {
class MeshRenderer;
}

namespace Project::Game::Stage {

// One road piece: repeats its surface texture along its length.
class Road : public Engine::Behaviour {
 public:
  static constexpr float TilingLength = 5.0f;  // world units per repeat of the texture
  static const int MainTex;                    // shader property id of "_MainTex"

  void Init();  // texture scale (1, length / TilingLength) on material 1

  // With engine/render, Reflect lists _meshRenderer.

 private:
  Engine::MeshRenderer* _meshRenderer = nullptr;  // material 1 carries the road surface
};

}  // namespace Project::Game::Stage
