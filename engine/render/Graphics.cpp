/*
 * Keeps the render system's shared state and its life cycle: attaching to a loop, swapping the
 * backend, and registering what the frame draws. All of it lives in the one GraphicsState that
 * Gfx() returns, which the frame and camera passes read too. Attach hooks RenderFrame and
 * PresentFrame into the loop; Detach goes through ReplaceBackend to leave a NullBackend behind.
 * Compiled programs are cached by text until the backend changes.
 */
#include "engine/render/Graphics.h"

#include "engine/core/Loop.h"
#include "engine/platform/Log.h"
#include "engine/platform/Screen.h"
#include "engine/render/Draw2DBatch.h"
#include "engine/render/GraphicsState.h"
#include "engine/render/Mesh.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

namespace Engine {

using GraphicsDetail::Gfx;
using GraphicsDetail::GraphicsState;

namespace GraphicsDetail {

// Created on first use and never deleted, so components that unregister during static destruction
// still find it alive.
GraphicsState& Gfx() {
  static GraphicsState* s = new GraphicsState;
  return *s;
}

// The caller owns the mesh. FarQuad passes z = 1, the far plane in clip space, and keeps its quad
// for the whole run.
const Mesh* NewClipQuad(float z) {
  auto* m = new Mesh;
  m->AddQuad({0, 0, z}, {0, 0, -1}, {0, 1, 0}, {1, 1});
  return m;
}

GpuId ProgramFor(const std::string& fragment) {
  auto& programs = Gfx().programs;
  if (auto it = programs.find(fragment); it != programs.end()) return it->second;
  std::string error;
  GpuId p = Gfx().backend->CreateProgram(fragment, error);
  if (!p) Log::Error("A full-screen pass does not compile: {}", error);
  // A failure is cached as 0 as well, so a broken pass is compiled and logged once per backend,
  // not every frame; callers such as DrawSky skip drawing on 0.
  programs[fragment] = p;
  return p;
}

}  // namespace GraphicsDetail

GpuId Graphics::SceneProgram(const Shader& shader, VertexStage stage) {
  // The stage number keeps one fragment's programs for different vertex stages apart, and apart
  // from ProgramFor's keys of bare fragment text in the same map. The shader's name is not part of
  // the key, so equal fragments share a program.
  const std::string key = std::to_string(static_cast<int>(stage)) + ":" + shader.fragment;
  auto& programs = Gfx().programs;
  if (auto it = programs.find(key); it != programs.end()) return it->second;
  std::string error;
  GpuId p = Gfx().backend->CreateSceneProgram(shader.fragment, stage, error);
  if (!p) Log::Error("The shader '{}' does not compile: {}", shader.name, error);
  programs[key] = p;
  return p;
}

void Graphics::Attach(Loop& runtime, std::unique_ptr<Backend> backend,
                      std::function<void()> present) {
  GraphicsState& s = Gfx();
  s.backend = std::move(backend);
  s.generation += 1;
  s.attached = true;
  s.present = std::move(present);
  runtime.onRender.Add([] { RenderFrame(); });
  runtime.onPresent.Add([] { PresentFrame(); });
}

// Everything that refers to the old backend's objects is dropped before the new one moves in.
// Registered components, screen size, quality and cuts stay, so the scene carries on.
void Graphics::ReplaceBackend(std::unique_ptr<Backend> backend) {
  GraphicsState& s = Gfx();
  Draw2DBatch::Reset();
  s.temporaries.clear();
  s.freeTemporaries.clear();
  s.sceneTarget = nullptr;
  s.owedCopy = nullptr;
  s.owedFrom = 0;
  s.programs.clear();
  // Zero makes DrawShadowMap create a new target on its next pass.
  s.shadowTarget = s.shadowTexture = 0;
  s.backend = std::move(backend);
  s.generation += 1;
}

void Graphics::Detach() {
  GraphicsState& s = Gfx();
  if (!s.attached) return;
  // A null backend rather than none, so backend() can still be dereferenced after detaching.
  ReplaceBackend(std::make_unique<NullBackend>());
  s.quality = {};  // a switch of one runtime does not outlive it
  s.attached = false;
  s.present = {};
  s.captured = {};
  s.capturedDrawList.clear();
  // Left off, this would make the next runtime's RenderFrame return at once.
  s.drawing = true;
  s.captureNext = false;
  s.capturePath.clear();
}

void Graphics::Reset() {
  Detach();
  // Detach returns early when nothing is attached, but the size and scale are restored even then.
  const GraphicsState defaults;
  Gfx().screen = defaults.screen;
  Gfx().renderScale = defaults.renderScale;
}

bool Graphics::Attached() {
  return Gfx().attached;
}
// The reference dies with the next ReplaceBackend, so fetch it again rather than keeping it.
Backend& Graphics::backend() {
  return *Gfx().backend;
}
int Graphics::Generation() {
  return Gfx().generation;
}
glm::ivec2 Graphics::ScreenSize() {
  return Gfx().screen;
}
void Graphics::SetScreenSize(glm::ivec2 size) {
  Gfx().screen = size;
}
float Graphics::RenderScale() {
  return Gfx().renderScale;
}
void Graphics::SetRenderScale(float scale) {
  Gfx().renderScale = scale;
}
const BackendStats& Graphics::FrameStats() {
  return Gfx().frameStats;
}
const RenderQuality& Graphics::Quality() {
  return Gfx().quality;
}
void Graphics::SetQuality(const RenderQuality& quality) {
  Gfx().quality = quality;
}
const RenderCuts& Graphics::Cuts() {
  return Gfx().cuts;
}
void Graphics::SetCuts(const RenderCuts& cuts) {
  Gfx().cuts = cuts;
}
// Each camera pass and shadow pass overwrites this before collecting renderers, so it holds the
// light's volume while shadows are drawn.
const Frustum& Graphics::CullingFrustum() {
  return Gfx().frustum;
}
Rect Graphics::LastDrawnRect() {
  return Gfx().drawnRect;
}
const std::vector<Camera*>& Graphics::Cameras() {
  return Gfx().cameras;
}

void Graphics::Register(Renderer* r) {
  GraphicsDetail::AddOnce(Gfx().renderers, r);
}
void Graphics::Unregister(Renderer* r) {
  GraphicsDetail::Remove(Gfx().renderers, r);
}
void Graphics::Register(Camera* c) {
  GraphicsDetail::AddOnce(Gfx().cameras, c);
}
void Graphics::Unregister(Camera* c) {
  GraphicsDetail::Remove(Gfx().cameras, c);
}
// Order in this list matters: the passes light the scene with the first enabled entry only.
void Graphics::Register(Light* l) {
  GraphicsDetail::AddOnce(Gfx().lights, l);
}
void Graphics::Unregister(Light* l) {
  GraphicsDetail::Remove(Gfx().lights, l);
}
void Graphics::Register(Atmosphere* a) {
  GraphicsDetail::AddOnce(Gfx().atmospheres, a);
}
void Graphics::Unregister(Atmosphere* a) {
  GraphicsDetail::Remove(Gfx().atmospheres, a);
}

// A 540 by 960 screen at scale 0.5 gives 270 by 480. Scales above 1 are capped at the screen and
// tiny ones stop at one pixel; when the result equals the screen, RenderFrame needs no separate
// scene image.
glm::ivec2 Graphics::SceneSize() {
  const glm::vec2 size = glm::vec2(Gfx().screen) * Screen::resolutionScale();
  return glm::clamp(glm::ivec2(glm::round(size)), glm::ivec2(1), Gfx().screen);
}

}  // namespace Engine
