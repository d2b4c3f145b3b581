#pragma once
/// \file
/// Models read from glTF binary files (".glb"). The scene's nodes keep their
/// hierarchy; every triangle primitive is baked into one mesh in the model's
/// space with its material's base colour multiplied into the vertex colours, so
/// a renderer with a white material draws the model as it was authored.
/// glTF is right-handed: x is mirrored on import, which keeps the model's
/// front (+z) facing forward in this left-handed world.
///
/// A skinned model has one skin of at most MaxJoints joints; its primitives
/// are all skinned, stay in bind space and carry JOINTS_0/WEIGHTS_0 in
/// Mesh::skin. Its animations become clips whose curves name node paths from
/// the scene's roots ("Armature/Hips"), as the objects a SkinnedMeshRenderer
/// makes for the nodes are named.
#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/animation/AnimationClip.h"
#include "engine/assets/Asset.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace Engine {

struct ModelNode {
  std::string name;
  int parent = -1;     // index into Model::nodes; parents come before their children
  glm::mat4 local{1};  // relative to the parent, already in this world's handedness
  // The same rest pose as parts, which clips replace one by one.
  glm::vec3 translation{0};
  glm::quat rotation{1, 0, 0, 0};
  glm::vec3 scale{1};
  int mesh = -1;  // the file's mesh index, -1 for none
};

struct ModelSkin {
  std::string name;
  std::vector<int> joints;             // Model::nodes indices, as JOINTS_0 counts them
  std::vector<glm::mat4> inverseBind;  // per joint, in this world's handedness
};

struct ModelClip {
  std::string name;
  std::unique_ptr<AnimationClip> clip;
};

class Model : public Asset, public IClipLibrary {
 public:
  // The skinning shader's joint array holds this many matrices.
  static constexpr int MaxJoints = Backend::MaxJoints;
  // A model that cannot be loaded draws nothing (a crowd its primitive).
  static constexpr bool PlayGoesOnWithout = true;

  std::shared_ptr<Mesh> mesh = std::make_shared<Mesh>();
  // The file's materials in order: base colour (sRGB, as renderers take it).
  std::vector<Material> materials;
  std::vector<ModelNode> nodes;
  ModelSkin skin;  // no joints: not skinned
  std::vector<ModelClip> clips;

  bool skinned() const { return !skin.joints.empty(); }
  // The node's names from its root down, joined by '/'.
  std::string NodePath(int node) const;
  const AnimationClip* FindClip(const std::string& name) const override;

  // `name` only labels errors ("Models/Coin.glb: ...").
  static std::unique_ptr<Model> Decode(const std::string& name, const std::string& bytes,
                                       std::string& error);
};

void RegisterModelLoader();

}  // namespace Engine
