#pragma once
/// \file
/// Triangle meshes on the CPU side; Graphics uploads them when they change.
/// Front faces wind clockwise seen from outside, as the left-handed world has it.
#include <string>
#include <vector>

#include "engine/render/Backend.h"

namespace Engine {

struct Bounds {
  glm::vec3 center{0};
  glm::vec3 size{0};
  glm::vec3 min() const { return center - size * 0.5f; }
  glm::vec3 max() const { return center + size * 0.5f; }
};

struct SubMesh {
  int indexStart = 0;
  int indexCount = 0;
};

class Mesh {
 public:
  Mesh() = default;
  ~Mesh();
  Mesh(const Mesh&) = delete;
  Mesh& operator=(const Mesh&) = delete;

  std::vector<Vertex> vertices;
  std::vector<uint32_t> indices;
  // Per vertex for a skinned mesh, else empty.
  std::vector<SkinVertex> skin;
  // Index ranges drawn with a renderer's materials; empty: one range of everything.
  std::vector<SubMesh> subMeshes;

  void Clear();
  // Call after changing the arrays so the next draw uploads them.
  void MarkDirty() { _dirty = _boundsDirty = true; }
  int SubMeshCount() const { return subMeshes.empty() ? 1 : static_cast<int>(subMeshes.size()); }
  SubMesh GetSubMesh(int index) const;
  Bounds ComputeBounds() const;
  // ComputeBounds kept until the arrays change (MarkDirty, Clear).
  const Bounds& bounds() const;

  // Builders that keep the winding rule.
  void AddQuad(glm::vec3 centre, glm::vec3 normal, glm::vec3 up, glm::vec2 halfSize,
               glm::vec4 colour = glm::vec4(1), glm::vec2 tag = glm::vec2(0));
  void AddBox(glm::vec3 centre, glm::vec3 size, glm::vec4 colour = glm::vec4(1),
              glm::vec2 tag = glm::vec2(0));
  // Adds a triangle, flipping it if it faces away from `outward`.
  void AddTriangle(uint32_t a, uint32_t b, uint32_t c, glm::vec3 outward);

  // Used by Graphics: the backend's id, uploaded when dirty or the backend changed.
  GpuId GpuHandle() const;

 private:
  mutable GpuId _gpu = 0;
  mutable int _generation = -1;
  mutable bool _dirty = true;
  mutable bool _boundsDirty = true;
  mutable Bounds _bounds;
};

enum class PrimitiveType { Cube, Sphere, Capsule, Cylinder, Quad, Plane, Humanoid, FarHumanoid };

// Shared built-in meshes, made on first use. The humanoid is the crowd's
// walker: uv.x tags each limb (1, 2 legs; 3, 4 arms) and uv.y its joint height.
// The far humanoid is its level of detail for distant walkers: 100 vertices instead of 144,
// limbs untagged.
namespace Primitives {
const Mesh& Get(PrimitiveType type);
// "Cube", "Sphere", ...; false for an unknown name.
bool Parse(const std::string& name, PrimitiveType& out);
}  // namespace Primitives

}  // namespace Engine
