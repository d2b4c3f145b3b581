/*
 * Gives out handles and records index counts without touching a GPU. Meshes, textures, targets and
 * programs all take their ids from one counter, so an id is never shared between kinds and the
 * first is 1. The counts stored on mesh upload are keyed by those ids and go away with the mesh.
 */
#pragma once
/// \file
/// Draws nothing, counts everything: the backend of headless runs.
#include <unordered_map>

#include "engine/render/Backend.h"

namespace Engine {

class NullBackend : public Backend {
 public:
  const char* Name() const override { return "null"; }
  GpuId CreateMesh() override { return ++_next; }
  void UploadMesh(GpuId mesh, std::span<const Vertex>, std::span<const uint32_t> indices) override {
    // Assignment, not insertion: a second upload to the same mesh replaces its count.
    _indexCounts[mesh] = static_cast<int>(indices.size());
  }
  void DestroyMesh(GpuId mesh) override { _indexCounts.erase(mesh); }
  GpuId CreateTexture(int, int, TextureFormat, const void*, bool, bool) override { return ++_next; }
  void UploadTexture(GpuId, int, int, TextureFormat, const void*) override {}
  void DestroyTexture(GpuId) override {}
  GpuId CreateTarget(GpuId, int, int, bool) override { return ++_next; }
  void DestroyTarget(GpuId) override {}
  // Uses two ids, the texture's first: with `_next` at 4 the depth texture is 5 and the target 6.
  GpuId CreateShadowTarget(int, GpuId& depthTexture) override {
    depthTexture = ++_next;
    return ++_next;
  }
  void BindTarget(GpuId) override {}
  GpuId CreateProgram(const std::string&, std::string&) override { return ++_next; }
  GpuId CreateSceneProgram(const std::string&, VertexStage, std::string&) override {
    return ++_next;
  }
  void SetViewport(int, int, int, int) override {}
  void SetScissor(bool, int, int, int, int) override {}
  void Clear(bool, const glm::vec4&, bool) override {}
  void SetLight(const LightParams&) override {}
  void Draw(const DrawItem& item) override;
  void CopyToTexture(GpuId, int, int, int, int) override {}
  // Reports failure and leaves the output vector as it was.
  bool ReadPixels(int, int, int, int, std::vector<uint8_t>&) override { return false; }

 private:
  GpuId _next = 0;
  std::unordered_map<GpuId, int> _indexCounts;
};

}  // namespace Engine
