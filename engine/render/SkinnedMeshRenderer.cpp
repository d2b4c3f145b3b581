/*
 * Turns a model's node list into a tree of objects once, then reads that tree back on each collect
 * as joint matrices for a single queue item. Loading sets `_model`, Awake fills `_nodes`, and
 * Collect adds nothing until both have happened. `_nodes` keeps the model's node order, so parent
 * and joint indices work on it directly.
 */
#include "engine/render/SkinnedMeshRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Frustum.h"

namespace Engine {

Transform* SkinnedMeshRenderer::Node(int index) const {
  return index >= 0 && index < static_cast<int>(_nodes.size())
             ? _nodes[static_cast<size_t>(index)].Get()
             : nullptr;
}

void SkinnedMeshRenderer::Awake() {
  // A second Awake must not build a second tree.
  if (!_model || !_nodes.empty()) return;
  for (const ModelNode& n : _model->nodes) {  // parents come first
    // Looks up a parent made earlier in this loop; a root (negative parent) hangs on the
    // renderer's own object.
    Transform* parent = n.parent < 0 ? transform() : Node(n.parent);
    Transform* t = GameObject::Create(n.name, parent)->transform();
    t->SetLocalPosition(n.translation);
    t->SetLocalRotation(n.rotation);
    t->SetLocalScale(n.scale);
    _nodes.emplace_back(t);
  }
}

void SkinnedMeshRenderer::Collect(std::vector<QueueItem>& queue, const Camera& camera) {
  if (!_model || _nodes.empty()) return;
  const Mesh& mesh = *_model->mesh;
  const glm::mat4 world = transform()->localToWorldMatrix();
  // Clips move the joints about the rest pose: the rest box grown by its diagonal holds them.
  const Bounds rest = mesh.bounds();
  // A rest size of (3, 4, 0) has diagonal 5 and becomes (8, 9, 5), so 2.5 more on each side.
  const Bounds posed{rest.center, rest.size + glm::vec3(glm::length(rest.size))};
  const Bounds b = WorldBounds(posed, world);
  if (!Graphics::CullingFrustum().Sees(b.min(), b.max())) return;
  const glm::mat4 toModel = transform()->worldToLocalMatrix();
  const ModelSkin& skin = _model->skin;
  _pose.resize(skin.joints.size());
  for (size_t j = 0; j < skin.joints.size(); ++j) {
    const Transform* joint = Node(skin.joints[j]);
    // Right to left: mesh to joint space, out to the world by the joint's present pose, then back
    // to the renderer's space, because `item.model` applies `world` again. A joint without an
    // object gets the identity.
    _pose[j] = joint ? toModel * joint->localToWorldMatrix() * skin.inverseBind[j] : glm::mat4(1);
  }
  QueueItem& q = queue.emplace_back();
  q.item.mesh = mesh.GpuHandle();
  q.item.model = world;
  q.item.joints = _pose;
  q.item.colour = material.color;
  q.item.shading = material.shading;
  q.item.blend = material.blend;
  q.transparent = material.blend != Blend::Opaque;
  q.item.depthWrite = !q.transparent;
  q.sortingOrder = sortingOrder;
  q.distance = glm::length(transform()->position() - camera.transform()->position());
  q.bounded = true;
  q.bounds = b;
}

void SkinnedMeshRenderer::Reflect(Fields<SkinnedMeshRenderer>& f) {
  ReflectRenderer(f);
  f.Field("_material", &SkinnedMeshRenderer::material);
  f.CustomWithContext("_model", [](SkinnedMeshRenderer& r, const nlohmann::json& v,
                                   LoadContext& ctx, std::string& err) {
    if (!v.is_string()) return err = "expected a model address ending in .glb", false;
    auto* model = dynamic_cast<Model*>(ctx.LoadAssetOrNothing(v.get<std::string>()));
    // No model at that address is not an error: `_model` stays unset and nothing is drawn.
    if (!model) return true;
    if (!model->skinned()) return err = "'" + v.get<std::string>() + "' has no skin", false;
    r._model = model;
    return true;
  });
}

}  // namespace Engine
