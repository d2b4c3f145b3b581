#pragma once
// Models read from glTF binary files (".glb"). The scene's nodes keep their
// hierarchy; every triangle primitive is baked into one mesh in the model's
// space with its material's base colour multiplied into the vertex colours, so
// a renderer with a white material draws the model as it was authored.
// glTF is right-handed: x is mirrored on import, which keeps the model's
// front (+z) facing forward in this left-handed world.
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace Engine {

struct ModelNode {
  std::string name;
  int parent = -1;     // index into Model::nodes; parents come before their children
  glm::mat4 local{1};  // relative to the parent, already in this world's handedness
  int mesh = -1;       // the file's mesh index, -1 for none
};

class Model : public Asset {
 public:
  std::shared_ptr<Mesh> mesh = std::make_shared<Mesh>();
  // The file's materials in order: base colour (sRGB, as renderers take it).
  std::vector<Material> materials;
  std::vector<ModelNode> nodes;

  // `name` only labels errors ("Models/Coin.glb: ...").
  static std::unique_ptr<Model> Decode(const std::string& name, const std::string& bytes,
                                       std::string& error);
};

void RegisterModelLoader();

}  // namespace Engine
