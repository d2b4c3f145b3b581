/*
 * Gives the object a mesh of its own and moves it in a wave. Awake splits the source mesh into
 * separate triangles, keeps their positions and swaps the new mesh in. Update then rewrites each
 * height from the time and the distance to the origin, and works the facet normals out again.
 */
#include "framework/components/PolyWave.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

namespace {

// One normal per facet: every triangle has corners of its own.
void FlatNormals(Engine::Mesh& m) {
  for (size_t i = 0; i + 2 < m.vertices.size(); i += 3) {
    auto& a = m.vertices[i];
    auto& b = m.vertices[i + 1];
    auto& c = m.vertices[i + 2];
    const glm::vec3 n = glm::cross(b.position - a.position, c.position - a.position);
    const float len = glm::length(n);
    // A facet without area has no direction, so it points up instead of dividing by zero.
    a.normal = b.normal = c.normal = len > 0 ? n / len : glm::vec3(0, 1, 0);
  }
}

}  // namespace

void PolyWave::Awake() {
  auto* filter = gameObject()->GetComponent<Engine::MeshFilter>();
  if (!filter || !filter->mesh()) return;
  const Engine::Mesh& source = *filter->mesh();
  mesh = std::make_shared<Engine::Mesh>();
  for (uint32_t index : source.indices) mesh->vertices.push_back(source.vertices.at(index));
  for (uint32_t i = 0; i < mesh->vertices.size(); ++i) mesh->indices.push_back(i);
  FlatNormals(*mesh);
  mesh->MarkDirty();
  filter->SetMesh(mesh);
  vertices.clear();
  for (const auto& v : mesh->vertices) vertices.push_back(v.position);
  // Squared to match the squared distance in Update: 0.75 becomes 0.5625.
  waveLength = waveLength * waveLength;
}

void PolyWave::Update() {
  // A wave length of 0 has no phase to spread; the mesh stays as it is.
  if (!mesh || waveLength <= 0) return;
  const auto t = static_cast<float>(Engine::Time::time());
  const glm::vec3 o = waveOriginPosition;
  for (size_t i = 0; i < vertices.size(); ++i) {
    glm::vec3& v = vertices[i];
    // The vertex's own height is left out, since Update rewrites it and the wave would feed on
    // itself.
    const float d = (v.x - o.x) * (v.x - o.x) + o.y * o.y + (v.z - o.z) * (v.z - o.z);
    const float c = std::fmod(d, waveLength);
    v.y = waveHeight * std::sin(t * pi2 * waveFrequency + pi2 * c / waveLength);
    mesh->vertices[i].position = v;
  }
  FlatNormals(*mesh);
  mesh->MarkDirty();
}
