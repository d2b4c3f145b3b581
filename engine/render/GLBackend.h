#pragma once
/// \file
/// OpenGL 3.3 core (or GLES 3.0) through libepoxy. Needs a current context.
#include <array>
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
  void UploadSkin(GpuId mesh, std::span<const SkinVertex> skin) override;
  void DestroyMesh(GpuId mesh) override;
  GpuId CreateTexture(int width, int height, TextureFormat format, const void* pixels, bool repeat,
                      bool linear) override;
  void UploadTexture(GpuId texture, int width, int height, TextureFormat format,
                     const void* pixels) override;
  void DestroyTexture(GpuId texture) override;
  GpuId CreateTarget(GpuId colourTexture, int width, int height, bool depth) override;
  void DestroyTarget(GpuId target) override;
  GpuId CreateShadowTarget(int size, GpuId& depthTexture) override;
  void BindTarget(GpuId target) override;
  GpuId CreateProgram(const std::string& fragmentBody, std::string& error) override;
  GpuId CreateSceneProgram(const std::string& fragmentBody, VertexStage stage,
                           std::string& error) override;
  void SetViewport(int x, int y, int width, int height) override;
  void SetScissor(bool enabled, int x, int y, int width, int height) override;
  void Clear(bool colour, const glm::vec4& value, bool depth) override;
  void SetLight(const LightParams& light) override;
  void Draw(const DrawItem& item) override;
  void CopyToTexture(GpuId texture, int x, int y, int width, int height) override;
  bool ReadPixels(int x, int y, int width, int height, std::vector<uint8_t>& rgba) override;

 private:
  struct MeshBuffers {
    unsigned vao = 0, vbo = 0, ibo = 0;
    unsigned skin = 0;  // joints and weights of a skinned mesh, 0 for none
    int indexCount = 0;
    bool instancing = false;
  };
  struct TargetBuffers {
    unsigned fbo = 0, depth = 0;
  };
  // A linked program's uniform locations, looked up once, and what was last set in it.
  struct ProgramInfo {
    int model = -1, viewProj = -1, normalMat = -1, uv = -1, colour = -1;
    int lightDir = -1, lightColour = -1, ambient = -1, params = -1, texel = -1;
    int joints = -1;
    int ambientGround = -1, eye = -1, fogColour = -1, fog = -1, shadowMatrix = -1, shadow = -1;
    int lightVersion = -1;  // of `_lightVersion` when the light was last set here
  };
  // The GL state the last draws left, so unchanged state is not set again.
  struct DrawState {
    unsigned program = 0, vao = 0;
    std::array<unsigned, 3> textures{};                  // units: main, second, shadow map
    int depthTest = -1, depthWrite = -1, cullBack = -1;  // -1: unknown
    int blend = -1;
    unsigned framebuffer = 0;
  };
  unsigned Compile(const std::string& vertex, const std::string& fragment, std::string& error);
  // The standard or crowd program for the item's texture mode and shading, compiled on first use.
  unsigned VariantFor(const DrawItem& item);
  void ApplyState(const DrawItem& item);
  void UseProgram(unsigned program);
  void BindTexture(int unit, unsigned texture);
  void BindVertexArray(unsigned vao);
  void SetUniforms(unsigned program, const DrawItem& item);
  // The light, ambient, fog and shadow uniforms (GLShadowTarget.cpp, with the map's target).
  void SetLightUniforms(const ProgramInfo& info) const;
  void LookUpLightUniforms(unsigned program, ProgramInfo& info) const;
  void BindInstances(MeshBuffers& mesh, std::span<const InstanceData> instances);

  bool _gles;
  // By vertex stage (standard, crowd, rigid copies, skinned, crowd with baked clips), then
  // texture mode and shading: index (kind * 3 + texture mode) * 3 + shading.
  std::array<unsigned, 45> _variants{};
  std::array<unsigned, 5> _depthVariants{};  // by vertex kind
  unsigned _instanceBuffer = 0;
  std::unordered_map<GpuId, MeshBuffers> _meshes;
  std::unordered_map<GpuId, TargetBuffers> _targets;
  std::unordered_map<unsigned, ProgramInfo> _programs;
  DrawState _state;
  LightParams _light;
  int _lightVersion = 0;
  GpuId _nextMesh = 0, _nextTarget = 0;
};

}  // namespace Engine
