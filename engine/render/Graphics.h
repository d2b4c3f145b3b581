#pragma once
/// \file
/// The render system: one backend, the enabled cameras, lights and renderers,
/// and the per-frame work hooked into the Runtime's onRender and onPresent:
///   onRender:  each enabled camera by depth: the light's shadow map (perspective
///              cameras), clear, the sky, opaque queue in submission order,
///              transparent queue back to front, then its image effects.
///   onPresent: the screen-space 2D list, the requested capture, then the
///              window's swap.
/// Without Attach the null backend stands in, so renderers work headless.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/Rect.h"
#include "engine/render/Backend.h"
#include "engine/render/Draw2D.h"
#include "engine/render/Mesh.h"

namespace Engine {

class Loop;
class Renderer;
class Camera;
class Light;
class Texture;
class RenderTexture;
struct Material;
class Shader;

// A read-back image, rows bottom to top, RGBA8.
struct PixelImage {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;
  glm::u8vec4 At(int x, int y) const;
  bool Empty() const { return rgba.empty(); }
};

// What a renderer hands in for one camera.
struct QueueItem {
  DrawItem item;
  bool transparent = false;
  int sortingOrder = 0;
  float distance = 0;  // from the camera, for back-to-front order
  // The world box the item stays inside, where the renderer knows it (else it may cover the
  // whole view).
  bool bounded = false;
  Bounds bounds;
};

// Work the renderers leave out because it cannot change a pixel; each can be
// turned off to show that (pixel tests, benchmarks).
struct RenderCuts {
  bool cull = true;  // renderers and crowd batches wholly outside the view
  // Opaque items nearest first, and the sky after them, so hidden fragments fail the depth test.
  bool frontToBack = true;
  bool hiddenPasses = true;  // opaque passes a later opaque pass covers; 2D quads of alpha 0
  // An image effect's copy of the camera's image is made only once something reads it or
  // draws over the camera's pixels, and a plain copy back onto those same pixels is skipped.
  bool unreadCopies = true;
};

class Frustum;
class Atmosphere;

// What the frame may cost: the light's shadow map and the distance fog can be turned off.
struct RenderQuality {
  bool shadows = true;
  bool fog = true;
};

// A fragment body for Graphics::Blit (inputs: uSource, uTex2, uParams[2],
// uTexel, vUV; output fragColour).
struct FullScreenPass {
  std::string fragment;
  glm::vec4 params[2]{};
  const Texture* texture2 = nullptr;
  Blend blend = Blend::Opaque;
};

class Graphics {
 public:
  // Takes over the runtime's render and present slots; `present` runs last
  // each frame (the window's swap). Detached again when the runtime shuts down.
  static void Attach(Loop& runtime, std::unique_ptr<Backend> backend,
                     std::function<void()> present = {});
  static void Detach();
  // Swaps the backend under an attached runtime (a lost GL context came back, or went): every
  // mesh, texture, target and program is made again from what the CPU keeps, on first use.
  static void ReplaceBackend(std::unique_ptr<Backend> backend);
  // Detaches and puts the window's size and scale back: the clear at the end of a run.
  static void Reset();
  static bool Attached();
  static Backend& backend();
  // Changes whenever the backend does, so cached GPU ids can tell they are stale.
  static int Generation();

  // Drawable size in pixels (540 × 960 until a window says otherwise).
  static glm::ivec2 ScreenSize();
  static void SetScreenSize(glm::ivec2 size);
  // The size the cameras that draw to the screen render at: the screen scaled by
  // Screen::resolutionScale(). Below the screen's size the scene goes into an image of its own
  // and is scaled up to the screen before the 2D list.
  static glm::ivec2 SceneSize();
  // Drawable pixels per window unit (above 1 on high-density displays; 1 headless).
  static float RenderScale();
  static void SetRenderScale(float scale);

  // Counters of the last finished frame (draw calls, instances, triangles).
  static const BackendStats& FrameStats();

  static const RenderQuality& Quality();
  static void SetQuality(const RenderQuality& quality);

  static const RenderCuts& Cuts();
  static void SetCuts(const RenderCuts& cuts);
  // The view volume of the camera being drawn (everything outside a camera's draw).
  static const Frustum& CullingFrustum();

  // The next present keeps a copy of what it shows, and of the 2D list it drew over the scene.
  static void CaptureNextFrame();
  static const PixelImage& CapturedFrame();
  static const std::vector<Draw2DCommand>& CapturedDrawList();
  // While off, frames run without drawing anything: no camera renders, the 2D list is dropped
  // and nothing is presented (a tool fast-forwarding a game between the frames it looks at).
  static void SetDrawing(bool on);
  // The next present also writes what it shows to `path` as PNG (nothing is
  // written headless, where no frame is shown).
  static void CaptureScreenshot(const std::filesystem::path& path);
  // Writes the image as PNG (top row first); false with an error logged.
  static bool WritePng(const PixelImage& image, const std::filesystem::path& path);

  // Draws `source` over the whole of `destination` (the screen when null).
  // `region`: the destination's pixels the pass writes (all when empty); the rest keeps what
  // it held.
  static void Blit(const Texture& source, RenderTexture* destination,
                   const FullScreenPass* pass = nullptr, const Rect& region = {});

  // Draws `source` over `destination` through a material of a full-screen shader: the shader's
  // second texture and vectors come from the material's properties.
  static void Blit(const Texture& source, RenderTexture* destination, const Material& material,
                   const Rect& region = {});

  // An image effect reads its `source` no more: the copy of the camera's image, if still owed,
  // is never made, so the effect may draw over the camera's pixels without one.
  static void DoneReading(const RenderTexture& source);

  // Renders one camera now (also a disabled one); `replacement` draws every renderer with its
  // replacement shader, or else with its colour, unlit and untextured.
  static void RenderCamera(Camera& camera, const Material* replacement = nullptr);
  // The target's pixels the last rendered camera's items can have covered: empty when it drew
  // none, its whole view when one of them has no bounds or reaches behind the eye.
  static Rect LastDrawnRect();

  // The program that draws scene meshes of a vertex stage with a replacement or surface shader's
  // fragment body; compiled on first use, 0 (logged) when it does not compile.
  static GpuId SceneProgram(const Shader& shader, VertexStage stage = VertexStage::Standard);

  // Called by the components.
  static void Register(Renderer* r);
  static void Unregister(Renderer* r);
  static void Register(Camera* c);
  static void Unregister(Camera* c);
  static void Register(Light* l);
  static void Unregister(Light* l);
  static void Register(Atmosphere* a);
  static void Unregister(Atmosphere* a);
  static const std::vector<Camera*>& Cameras();
  static RenderTexture* AcquireTemporary(int width, int height, bool depth,
                                         TextureFormat format = TextureFormat::RGBA8);
  static void ReleaseTemporary(RenderTexture* texture);

 private:
  static void RenderFrame();
  static void PresentFrame();
  // Makes the image effects' owed copy of the camera's image, if one is owed.
  static void PayOwedCopy();
  // The camera's image effects, in order, over what it drew into `target` (`destination`).
  static void RunImageEffects(Camera& camera, RenderTexture* target, GpuId destination,
                              glm::ivec2 size);
};

}  // namespace Engine
