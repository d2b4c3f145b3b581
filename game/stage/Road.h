#pragma once
#include "engine/core/Fields.h"
#include "engine/render/MeshRenderer.h"

namespace Project::Game::Stage {

// One road piece: repeats its surface texture along its length.
class Road : public Engine::Behaviour {
 public:
  static constexpr float TilingLength = 5.0f;  // world units per repeat of the texture
  static const int MainTex;                    // shader property id of "_MainTex"

  void Init();  // texture scale (1, length / TilingLength) on material 1

  static void Reflect(Engine::Fields<Road>& f) { f.Field("_meshRenderer", &Road::_meshRenderer); }

 private:
  Engine::MeshRenderer* _meshRenderer = nullptr;  // material 1 carries the road surface
};

}  // namespace Project::Game::Stage
