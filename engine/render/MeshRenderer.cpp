/*
 * Turns an object's mesh and materials into queue items for one camera. The mesh comes from the
 * object's MeshFilter, which borrows a built-in primitive or shares the mesh of a loaded model.
 * Collect drops the object if the culling frustum does not see it, then queues an item for each
 * material whose pass can show; nothing is drawn here.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Frustum.h"
#include "engine/render/Model.h"
#include "engine/render/Texture.h"

namespace Engine {

void MeshFilter::SetPrimitive(PrimitiveType type) {
  // Built-in meshes live for the process; the filter only borrows them.
  _mesh = std::shared_ptr<const Mesh>(&Primitives::Get(type), [](const Mesh*) {});
}

void MeshFilter::Reflect(Fields<MeshFilter>& f) {
  // A primitive's name, or the address of a model file ("Models/Coin.glb").
  f.CustomWithContext(
      "_mesh", [](MeshFilter& m, const nlohmann::json& v, LoadContext& ctx, std::string& err) {
        PrimitiveType type;
        if (v.is_string() && Primitives::Parse(v.get<std::string>(), type)) {
          m.SetPrimitive(type);
          return true;
        }
        if (v.is_string() && v.get<std::string>().ends_with(".glb")) {
          auto* model = dynamic_cast<Model*>(ctx.LoadAssetOrNothing(v.get<std::string>()));
          // A model that did not load leaves the mesh as it was and still counts as read, so the
          // rest of the scene loads; with no mesh, Collect queues nothing. Sharing the pointer
          // keeps the mesh alive apart from the model.
          if (model) m.SetMesh(model->mesh);
          return true;
        }
        return err =
                   "expected a primitive name (Cube, Sphere, Capsule, Cylinder, Quad, Plane, "
                   "Humanoid) or a model address ending in .glb",
               false;
      });
}

// The reference points into `materials`, so adding or removing elements there can invalidate it.
Material& MeshRenderer::material() {
  if (materials.empty()) materials.emplace_back();
  return materials.front();
}

const MeshFilter* MeshRenderer::Filter() {
  if (!_filter || _filter->IsDestroying()) _filter = gameObject()->GetComponent<MeshFilter>();
  return _filter.Get();
}

// Materials past the sub-meshes draw the last sub-mesh again; an opaque pass there is wholly
// covered by a later opaque one (same triangles, depth test less-or-equal), so it is skipped.
bool MeshRenderer::HiddenByLaterMaterial(size_t i, size_t lastSub) const {
  // With one sub-mesh and the materials opaque, opaque, transparent, `lastSub` is 0: the first is
  // skipped for the second, and the other two are drawn.
  if (i < lastSub || materials[i].blend != Blend::Opaque) return false;
  for (size_t k = i + 1; k < materials.size(); ++k)
    if (materials[k].blend == Blend::Opaque) return true;
  return false;
}

void MeshRenderer::Collect(std::vector<QueueItem>& queue, const Camera& camera) {
  const MeshFilter* filter = Filter();
  const Mesh* mesh = filter ? filter->mesh() : nullptr;
  if (!mesh || mesh->indices.empty()) return;
  const glm::mat4 model = transform()->localToWorldMatrix();
  const Bounds world = WorldBounds(mesh->bounds(), model);
  // The frustum is shared state, so it must already be that of `camera` when this runs.
  if (!Graphics::CullingFrustum().Sees(world.min(), world.max())) return;
  // Measured from the object's position and shared by all its materials, so its transparent passes
  // tie on distance and can keep the order they were collected in.
  const float distance = glm::length(transform()->position() - camera.transform()->position());
  const GpuId gpu = mesh->GpuHandle();
  // SubMeshCount is at least 1, even without ranges, so this cannot wrap below zero.
  const size_t lastSub = static_cast<size_t>(mesh->SubMeshCount() - 1);
  for (size_t i = 0; i < materials.size(); ++i) {
    const Material& m = materials[i];
    if (Graphics::Cuts().hiddenPasses && HiddenByLaterMaterial(i, lastSub)) continue;
    const SubMesh sub = mesh->GetSubMesh(static_cast<int>(i));
    QueueItem& q = queue.emplace_back();  // filled in place: an item is a few hundred bytes
    q.item.mesh = gpu;
    q.item.indexStart = sub.indexStart;
    q.item.indexCount = sub.indexCount;
    q.item.model = model;
    q.item.colour = m.color;
    q.item.texture = m.mainTexture ? m.mainTexture->GpuHandle() : 0;
    q.item.uvTransform = {m.mainTextureScale, m.mainTextureOffset};
    q.item.shading = m.shading;
    q.item.blend = m.blend;
    m.ApplySurface(q.item);
    q.transparent = m.blend != Blend::Opaque;
    // A transparent surface must not write depth, or it would hide what is drawn behind it later.
    q.item.depthWrite = !q.transparent;
    q.sortingOrder = sortingOrder;
    q.distance = distance;
    q.bounded = true;
    q.bounds = world;
  }
}

// The new renderer starts with one default material, so only the colour is set here and the
// shading stays Lambert and opaque.
MeshRenderer* AddPrimitive(GameObject* object, PrimitiveType type, glm::vec4 colour) {
  object->AddComponent<MeshFilter>()->SetPrimitive(type);
  auto* r = object->AddComponent<MeshRenderer>();
  r->material().color = colour;
  return r;
}

}  // namespace Engine
