/*
 * Places copies of one mesh and queues those in view as a single instanced item. SetPlacements
 * turns placements into object-space matrices once; Collect multiplies them by the object's
 * current world matrix on every call, so moving the object moves all its copies. Reflect feeds
 * SetPlacements from JSON.
 */
#include "engine/render/InstancedMeshRenderer.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/render/Frustum.h"
#include "engine/render/MeshRenderer.h"

namespace Engine {

void InstancedMeshRenderer::SetPlacements(const std::vector<Placement>& placements) {
  _local.clear();
  for (const Placement& p : placements) {
    // The product is translate * rotate * scale, so a vertex is scaled first and moved last: with
    // position (5, 0, 0), yaw 90 and scale 2, (1, 0, 0) becomes (2, 0, 0), then (0, 0, -2), then
    // (5, 0, -2).
    glm::mat4 m = glm::translate(glm::mat4(1), p.position);
    m = glm::rotate(m, glm::radians(p.yaw), glm::vec3(0, 1, 0));
    _local.push_back(glm::scale(m, glm::vec3(p.scale)));
  }
}

void InstancedMeshRenderer::Collect(std::vector<QueueItem>& queue, const Camera&) {
  const auto* filter = gameObject()->GetComponent<MeshFilter>();
  const Mesh* mesh = filter ? filter->mesh() : nullptr;
  if (!mesh || mesh->indices.empty() || _local.empty()) return;
  const glm::mat4 world = transform()->localToWorldMatrix();
  const Frustum& view = Graphics::CullingFrustum();
  _visible.clear();
  for (const glm::mat4& local : _local) {
    const glm::mat4 m = world * local;
    // Each copy is tested by its own world box, so a widely spread set still loses the copies out
    // of view.
    const Bounds b = WorldBounds(mesh->bounds(), m);
    if (view.Sees(b.min(), b.max())) _visible.push_back({m, {0, 1, 1, 0}});
  }
  if (_visible.empty()) return;
  QueueItem& q = queue.emplace_back();
  q.item.mesh = mesh->GpuHandle();
  q.item.colour = color;
  q.item.shading = Shading::Lambert;
  q.item.instances = _visible;
  q.item.rigidInstances = true;
}

void InstancedMeshRenderer::Reflect(Fields<InstancedMeshRenderer>& f) {
  ReflectRenderer(f);
  f.Field("_color", &InstancedMeshRenderer::color);
  f.Custom("_placements", [](InstancedMeshRenderer& r, const nlohmann::json& v, std::string& err) {
    if (!v.is_array()) return err = "expected a list of [x, y, z, yaw, scale]", false;
    std::vector<Placement> list;
    for (const nlohmann::json& p : v) {
      if (!detail::IsNumberArray(p, 5))
        return err = "each placement is [x, y, z, yaw, scale]", false;
      list.push_back({{p[0].get<float>(), p[1].get<float>(), p[2].get<float>()},
                      p[3].get<float>(),
                      p[4].get<float>()});
    }
    // Reached only once every entry has parsed, so a malformed list leaves the earlier placements
    // in place.
    r.SetPlacements(list);
    return true;
  });
}

}  // namespace Engine
