#pragma once
/// \file
/// MeshFilter holds the mesh; MeshRenderer draws it with its own material
/// instances, material i on sub-mesh i (the last sub-mesh again when there are
/// more materials than sub-meshes; of those passes only what shows is drawn).
#include <memory>

#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

namespace Engine {

class MeshFilter : public Component {
 public:
  const Mesh* mesh() const { return _mesh.get(); }
  void SetMesh(std::shared_ptr<const Mesh> mesh) { _mesh = std::move(mesh); }
  void SetPrimitive(PrimitiveType type);

  static void Reflect(Fields<MeshFilter>& f);

 private:
  std::shared_ptr<const Mesh> _mesh;
};

class MeshRenderer : public Renderer {
 public:
  std::vector<Material> materials{Material{}};

  // The first material instance (made if there is none).
  Material& material();
  Material* sharedMaterial() override { return &material(); }

  void Collect(std::vector<QueueItem>& queue, const Camera& camera) override;

  static void Reflect(Fields<MeshRenderer>& f) {
    f.Field("_materials", &MeshRenderer::materials);
    ReflectRenderer(f);
  }

 private:
  const MeshFilter* Filter();
  bool HiddenByLaterMaterial(size_t material, size_t lastSubMesh) const;

  // The object's first filter, looked up again once it is gone: components are only ever added
  // after it, so while it lives no other filter can come first.
  WeakRef<MeshFilter> _filter;
};

// Sets up a primitive with one lit material of `colour`; returns the renderer.
MeshRenderer* AddPrimitive(GameObject* object, PrimitiveType type, glm::vec4 colour = glm::vec4(1));

}  // namespace Engine
