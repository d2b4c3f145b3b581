#pragma once
/// \file
/// The graphics device behind the renderers. The GL backend draws; the null
/// backend only counts, so headless runs and tests can check batching.
/// Resources are plain ids; 0 means none (for targets: the window).
#include <cstdint>
#include <glm/glm.hpp>
#include <span>
#include <string>
#include <vector>

namespace Engine {

using GpuId = uint32_t;

struct Vertex {
  glm::vec3 position{0};
  glm::vec3 normal{0, 0, -1};
  glm::vec2 uv{0};
  glm::vec4 colour{1};
};

// A skinned vertex's joints (indices into the draw's joint matrices, as floats) and weights.
struct SkinVertex {
  glm::vec4 joints{0};
  glm::vec4 weights{1, 0, 0, 0};
};

// Per-instance data of the crowd: a world matrix and the walk cycle's pose.
struct InstanceData {
  glm::mat4 model{1};
  // x: clip time, y: clip length, z and w: cosine and sine of the limbs' swing now, worked out
  // once per instance instead of once per vertex.
  glm::vec4 clip{0, 1, 1, 0};
};

enum class Shading { Unlit, Flat, Lambert };
enum class Blend { Opaque, Alpha, Additive };
enum class TextureFormat {
  RGBA8,
  R8,
  RGBA16F,  // half floats per channel, for render targets (no CPU pixels)
  RGBA32F,  // unfiltered data, such as baked clips
};

struct DrawItem {
  GpuId mesh = 0;
  int indexStart = 0;
  int indexCount = -1;  // -1: every index from indexStart on
  glm::mat4 model{1};
  glm::mat4 viewProj{1};
  glm::vec4 colour{1};
  GpuId texture = 0;
  bool coverageTexture = false;       // an R8 texture whose red channel is alpha (glyphs)
  glm::vec4 uvTransform{1, 1, 0, 0};  // scale xy, offset zw
  Shading shading = Shading::Unlit;
  Blend blend = Blend::Opaque;
  bool depthTest = true;
  bool depthWrite = true;
  bool cullBack = true;
  // Instanced crowd draws: one call, `instanceCount` copies.
  std::span<const InstanceData> instances;
  // Skinned draws: the joint matrices (at most Backend::MaxJoints) that move the mesh's skin.
  std::span<const glm::mat4> joints;
  // Instanced draws of a skinned mesh: its clips baked into an RGBA32F texture, one row a frame
  // of three texels (a 3x4 matrix's rows) per joint; each instance's clip.z names its row.
  GpuId clipTexture = 0;
  // The instances are rigid copies (scenery), not crowd walkers: only their matrices count.
  bool rigidInstances = false;
  // Only depth is written (the shadow map's pass).
  bool depthOnly = false;
  // Full-screen passes and other custom programs.
  GpuId program = 0;
  GpuId texture2 = 0;
  glm::vec4 params[2]{};
  glm::vec2 texelSize{0};  // of `texture`, for custom programs
};

// The vertex stage that moves an item's vertices; every program of a draw item is built on one.
enum class VertexStage { Standard, Crowd, RigidCopies, Skinned, CrowdClips };

inline VertexStage VertexStageOf(const DrawItem& item) {
  if (item.instances.empty())
    return item.joints.empty() ? VertexStage::Standard : VertexStage::Skinned;
  if (item.rigidInstances) return VertexStage::RigidCopies;
  return item.clipTexture ? VertexStage::CrowdClips : VertexStage::Crowd;
}

// Distance fog: colour mixed in linearly from `start` to `end` metres from the eye, up to
// `density`.
struct FogParams {
  bool enabled = false;
  glm::vec3 colour{1};
  float start = 0, end = 1, density = 1;
  bool operator==(const FogParams&) const = default;
};

// The light's depth map: world to the map's [0, 1] coordinates, and how dark its shade is.
struct ShadowParams {
  bool enabled = false;
  GpuId depthTexture = 0;
  glm::mat4 worldToMap{1};
  float strength = 1;
  float bias = 0.001f;  // in map depth units
  bool operator==(const ShadowParams&) const = default;
};

struct LightParams {
  glm::vec3 direction{0, -1, 1};  // the way the light travels, world space
  glm::vec3 colour{1};
  glm::vec3 ambient{0.35f};        // from the sky, on surfaces facing up
  glm::vec3 ambientGround{0.35f};  // from the ground, on surfaces facing down
  glm::vec3 eye{0};                // of the camera being drawn, for the fog's distance
  FogParams fog;
  ShadowParams shadow;
  bool operator==(const LightParams&) const = default;
};

struct BackendStats {
  int drawCalls = 0;
  int instances = 0;  // copies drawn by instanced calls
  int triangles = 0;
  int targetSwitches = 0;  // binds of a render target other than the one bound
};

class Backend {
 public:
  static constexpr int MaxJoints = 32;  // the skinning shader's joint array
  virtual ~Backend() = default;
  virtual const char* Name() const = 0;

  virtual GpuId CreateMesh() = 0;
  virtual void UploadMesh(GpuId mesh, std::span<const Vertex> vertices,
                          std::span<const uint32_t> indices) = 0;
  virtual void DestroyMesh(GpuId mesh) = 0;
  // The skinned vertices' joints and weights, one per vertex; the null backend keeps none.
  virtual void UploadSkin(GpuId /*mesh*/, std::span<const SkinVertex> /*skin*/) {}

  // `pixels` may be null (contents undefined).
  virtual GpuId CreateTexture(int width, int height, TextureFormat format, const void* pixels,
                              bool repeat, bool linear) = 0;
  // Replaces a texture's size and pixels; its id stays valid.
  virtual void UploadTexture(GpuId texture, int width, int height, TextureFormat format,
                             const void* pixels) = 0;
  virtual void DestroyTexture(GpuId texture) = 0;

  // A render target drawing into `colourTexture` (any format), with a depth buffer if asked.
  virtual GpuId CreateTarget(GpuId colourTexture, int width, int height, bool depth) = 0;
  virtual void DestroyTarget(GpuId target) = 0;
  // A square depth-only target whose depth is a texture the lit shaders can sample.
  virtual GpuId CreateShadowTarget(int size, GpuId& depthTexture) = 0;
  virtual void BindTarget(GpuId target) = 0;

  // A program made of the full-screen vertex stage and this fragment body
  // (see Graphics::Blit for the inputs it gets); 0 when it does not compile.
  virtual GpuId CreateProgram(const std::string& fragmentBody, std::string& error) = 0;
  // A program that draws scene meshes on this vertex stage (so skinned and crowd meshes keep
  // their pose) with this fragment body instead of the standard one, for replacement shaders.
  virtual GpuId CreateSceneProgram(const std::string& fragmentBody, VertexStage stage,
                                   std::string& error) = 0;

  virtual void SetViewport(int x, int y, int width, int height) = 0;
  virtual void SetScissor(bool enabled, int x, int y, int width, int height) = 0;
  virtual void Clear(bool colour, const glm::vec4& value, bool depth) = 0;
  virtual void SetLight(const LightParams& light) = 0;
  virtual void Draw(const DrawItem& item) = 0;
  // Copies a rectangle of the bound target's colour into the lower-left corner of `texture`.
  virtual void CopyToTexture(GpuId texture, int x, int y, int width, int height) = 0;
  // Reads the bound target's pixels, rows bottom to top, RGBA8.
  virtual bool ReadPixels(int x, int y, int width, int height, std::vector<uint8_t>& rgba) = 0;

  void ResetStats() { _stats = {}; }
  const BackendStats& stats() const { return _stats; }

 protected:
  BackendStats _stats;
};

}  // namespace Engine
