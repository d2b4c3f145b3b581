#include "framework/components/PolyWave.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Graphics.h"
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
  waveLength = waveLength * waveLength;
  // A wave length of 0 has no phase to spread; the mesh stays as it is.
  phases.clear();
  if (waveLength <= 0) return;
  const glm::vec3 o = waveOriginPosition;
  for (const auto& vertex : mesh->vertices) {
    const glm::vec3 v = vertex.position;
    const float d = (v.x - o.x) * (v.x - o.x) + o.y * o.y + (v.z - o.z) * (v.z - o.z);
    phases.push_back(pi2 * std::fmod(d, waveLength) / waveLength);
  }
}

void PolyWave::Update() {
  // The wave is only seen: with nothing drawn (headless) the mesh is left alone.
  if (!mesh || phases.empty() || !Engine::Graphics::Attached()) return;
  const float now = static_cast<float>(Engine::Time::time()) * pi2 * waveFrequency;
  for (size_t i = 0; i < phases.size(); ++i)
    mesh->vertices[i].position.y = waveHeight * std::sin(now + phases[i]);
  FlatNormals(*mesh);
  mesh->MarkDirty();
}
