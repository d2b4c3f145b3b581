#pragma once
/// \file
/// Many rigid copies of its object's mesh (the object's MeshFilter) in one
/// draw call: scenery. Each copy is placed by [x, y, z, yaw in degrees,
/// scale] in the object's space; copies the camera cannot see are left out.
#include "engine/render/Renderer.h"

namespace Engine {

class MeshFilter;

class InstancedMeshRenderer : public Renderer {
 public:
  glm::vec4 color{1, 1, 1, 1};

  struct Placement {
    glm::vec3 position{0};
    float yaw = 0;
    float scale = 1;
  };
  void SetPlacements(const std::vector<Placement>& placements);

  void Collect(std::vector<QueueItem>& queue, const Camera& camera) override;
  static void Reflect(Fields<InstancedMeshRenderer>& f);

 private:
  std::vector<glm::mat4> _local;  // each placement as a matrix in the object's space
  // The copies this camera sees; the draw reads them until the camera is done.
  std::vector<InstanceData> _visible;
};

}  // namespace Engine
