#pragma once
/// \file
/// Meshes cannot be copied by assignment (each owns its GPU buffer); Copy makes
/// a new one with the same vertices (positions, normals, uvs, colours),
/// triangles and sub-meshes, uploaded on its first draw.
#include <memory>

#include "engine/render/Mesh.h"

class MeshExtensions {
 public:
  static std::unique_ptr<Engine::Mesh> Copy(const Engine::Mesh& mesh) {
    auto copy = std::make_unique<Engine::Mesh>();
    copy->vertices = mesh.vertices;
    copy->indices = mesh.indices;
    copy->subMeshes = mesh.subMeshes;
    return copy;
  }
};
