#pragma once
// OpenGL 3.3 core (or GLES 3.0) through libepoxy. Needs a current context.
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/render/Backend.h"

namespace Engine {

class GLBackend : public Backend {
 public:
  // `gles`: the context is OpenGL ES, so shaders get the ES version line.
  explicit GLBackend(bool gles);
  ~GLBackend() override;
  // False (with a reason) when the built-in shaders do not compile.
  bool Init(std::string& error);

  const char* Name() const override { return _gles ? "gles3" : "gl33"; }
  GpuId CreateMesh() override;
  void UploadMesh(GpuId mesh, std::span<const Vertex> vertices,
                  std::span<const uint32_t> indices) override;
  void DestroyMesh(GpuId mesh) override;
  GpuId CreateTexture(int width, int height, TextureFormat format, const void* pixels, bool repeat,
                      bool linear) override;
  void UploadTexture(GpuId texture, int width, int height, TextureFormat format,
                     const void* pixels) override;
  void DestroyTexture(GpuId texture) override;
  GpuId CreateTarget(GpuId colourTexture, int width, int height, bool depth) override;
  void DestroyTarget(GpuId target) override;
  void BindTarget(GpuId target) override;
  GpuId CreateProgram(const std::string& fragmentBody, std::string& error) override;
  void SetViewport(int x, int y, int width, int height) override;
  void SetScissor(bool enabled, int x, int y, int width, int height) override;
  void Clear(bool colour, const glm::vec4& value, bool depth) override;
  void SetLight(const LightParams& light) override { _light = light; }
  void Draw(const DrawItem& item) override;
  bool ReadPixels(int x, int y, int width, int height, std::vector<uint8_t>& rgba) override;

 private:
  struct MeshBuffers {
    unsigned vao = 0, vbo = 0, ibo = 0;
    int indexCount = 0;
    bool instancing = false;
  };
  struct TargetBuffers {
    unsigned fbo = 0, depth = 0;
  };
  unsigned Compile(const std::string& vertex, const std::string& fragment, std::string& error);
  void ApplyState(const DrawItem& item);
  void SetUniforms(unsigned program, const DrawItem& item);
  void BindInstances(MeshBuffers& mesh, std::span<const InstanceData> instances);

  bool _gles;
  unsigned _standard = 0, _crowd = 0;
  unsigned _instanceBuffer = 0;
  std::unordered_map<GpuId, MeshBuffers> _meshes;
  std::unordered_map<GpuId, TargetBuffers> _targets;
  std::unordered_set<unsigned> _programs;
  LightParams _light;
  GpuId _nextMesh = 0, _nextTarget = 0;
};

}  // namespace Engine
