#pragma once
/// \file
/// Draws a skinned model: on Awake it makes a child object for each of the
/// model's nodes (named and placed as in the file), which its clips move
/// through an Animator; each draw takes the joints' poses from them and the
/// shader skins the mesh. A model without a skin is refused when it loads.
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/Model.h"
#include "engine/render/Renderer.h"

namespace Engine {

class SkinnedMeshRenderer : public Renderer {
 public:
  Material material;

  const Model* model() const { return _model; }
  // The object made for the model's node `index`, null before Awake.
  Transform* Node(int index) const;

  void Awake() override;
  void Collect(std::vector<QueueItem>& queue, const Camera& camera) override;

  static void Reflect(Fields<SkinnedMeshRenderer>& f);

 private:
  const Model* _model = nullptr;
  std::vector<WeakRef<Transform>> _nodes;
  std::vector<glm::mat4> _pose;  // this frame's joint matrices; the draws read them
};

}  // namespace Engine
