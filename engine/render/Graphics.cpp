#include "engine/render/Graphics.h"

#include <stb_image_write.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Loop.h"
#include "engine/platform/Log.h"
#include "engine/platform/Screen.h"
#include "engine/render/Atmosphere.h"
#include "engine/render/Camera.h"
#include "engine/render/Draw2DBatch.h"
#include "engine/render/Frustum.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/NullBackend.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShadowMap.h"
#include "engine/render/Texture.h"

namespace Engine {

namespace {

struct TransparentKey {
  int sortingOrder;
  float distance;
  size_t index;  // in the queue; keeps equal keys as collected
};

struct State {
  std::unique_ptr<Backend> backend = std::make_unique<NullBackend>();
  bool attached = false;
  int generation = 0;
  glm::ivec2 screen{540, 960};
  float renderScale = 1;
  std::function<void()> present;
  std::vector<Renderer*> renderers;
  std::vector<Camera*> cameras;
  std::vector<Light*> lights;
  std::vector<Atmosphere*> atmospheres;
  RenderQuality quality;
  // The light's depth map, made on first use by this backend.
  GpuId shadowTarget = 0, shadowTexture = 0;
  BackendStats frameStats;
  bool captureNext = false;
  PixelImage captured;
  std::vector<Draw2DCommand> capturedDrawList;
  bool drawing = true;
  std::filesystem::path capturePath;  // empty: the capture stays in memory
  std::vector<std::unique_ptr<RenderTexture>> temporaries;
  std::vector<RenderTexture*> freeTemporaries;
  std::map<std::string, GpuId> programs;
  RenderCuts cuts;
  Frustum frustum;
  std::vector<QueueItem> queue;
  // Kept between frames so that collecting and ordering a frame allocates nothing.
  std::vector<Renderer*> collecting;
  std::vector<TransparentKey> transparentOrder;
  std::vector<size_t> drawOrder;
  // This frame's scene image when the scene resolution is below the screen's, else null.
  RenderTexture* sceneTarget = nullptr;
  Rect drawnRect;  // of the last camera drawn
  // The image effects' copy of a camera's image while it is still owed: the texture, and the
  // target whose pixels it is to hold, which nothing has drawn over since.
  RenderTexture* owedCopy = nullptr;
  GpuId owedFrom = 0;
};

// Never destroyed: static meshes and textures ask it for the generation at exit.
State& S() {
  static State* s = new State;
  return *s;
}

template <class T>
void Remove(std::vector<T*>& list, T* item) {
  list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

template <class T>
void AddOnce(std::vector<T*>& list, T* item) {
  if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}

// A quad covering clip space at depth `z`, made once by each caller below.
const Mesh* NewClipQuad(float z) {
  auto* m = new Mesh;
  m->AddQuad({0, 0, z}, {0, 0, -1}, {0, 1, 0}, {1, 1});
  return m;
}

// Drawn by every full-screen pass.
const Mesh& FullScreenQuad() {
  static const Mesh* quad = NewClipQuad(0);
  return *quad;
}

// The same on the far plane: drawn after the opaque items it passes the depth test only where
// none of them lies.
const Mesh& FarQuad() {
  static const Mesh* quad = NewClipQuad(1);
  return *quad;
}

constexpr const char* CopyFragment = "void main() { fragColour = texture(uSource, vUV); }";

GpuId ProgramFor(const std::string& fragment) {
  auto& programs = S().programs;
  if (auto it = programs.find(fragment); it != programs.end()) return it->second;
  std::string error;
  GpuId p = S().backend->CreateProgram(fragment, error);
  if (!p) Log::Error("A full-screen pass does not compile: {}", error);
  programs[fragment] = p;
  return p;
}

template <class T>
T* FirstEnabled(const std::vector<T*>& list) {
  for (T* item : list)
    if (item->isActiveAndEnabled()) return item;
  return nullptr;
}

LightParams SceneLight(const Camera& cam, const ShadowParams& shadow, bool plain) {
  LightParams params;
  if (const Light* l = FirstEnabled(S().lights)) {
    params.direction = l->transform()->forward();
    params.colour = glm::vec3(l->color) * l->intensity;
    params.ambient = glm::vec3(l->ambientColor);
    params.ambientGround = glm::vec3(l->ambientGroundColor);
  }
  params.eye = cam.transform()->position();
  params.shadow = shadow;
  const Atmosphere* a = FirstEnabled(S().atmospheres);
  if (a && a->fog && S().quality.fog && !cam.orthographic && !plain) {
    params.fog = {true, glm::vec3(a->horizonColor), a->fogStart, a->fogEnd, a->fogDensity};
  }
  return params;
}

// Fills the light's depth map with every shadow caster's opaque draws as the light sees them
// around what `cam` looks at; disabled parameters when there is nothing to do.
ShadowParams DrawShadowMap(Camera& cam) {
  State& s = S();
  const Light* light = FirstEnabled(s.lights);
  if (!light || !light->shadows || !s.quality.shadows || cam.orthographic) return {};
  Backend& b = *s.backend;
  if (!s.shadowTarget) s.shadowTarget = b.CreateShadowTarget(ShadowMap::Size, s.shadowTexture);
  const float distance = light->shadowDistance;
  const glm::mat4 viewProj = ShadowMap::ViewProj(
      light->transform()->forward(), ShadowMap::Focus(cam, distance), distance, ShadowMap::Size);
  b.BindTarget(s.shadowTarget);
  b.SetViewport(0, 0, ShadowMap::Size, ShadowMap::Size);
  b.Clear(false, {}, true);
  auto& q = s.queue;
  q.clear();
  s.frustum = s.cuts.cull ? Frustum(viewProj) : Frustum();
  auto& renderers = s.collecting;
  renderers = s.renderers;
  for (Renderer* rd : renderers) {
    if (!rd->isActiveAndEnabled() || !rd->castShadows) continue;
    if (!(cam.cullingMask & (1 << rd->gameObject()->layer))) continue;
    rd->Collect(q, cam);
  }
  for (QueueItem& qi : q) {
    if (qi.transparent) continue;
    qi.item.viewProj = viewProj;
    qi.item.depthOnly = true;
    qi.item.cullBack = false;  // thin parts (quads, planes) cast from either side
    b.Draw(qi.item);
  }
  ShadowParams out;
  out.enabled = true;
  out.depthTexture = s.shadowTexture;
  out.worldToMap = ShadowMap::ClipToMap() * viewProj;
  out.strength = light->shadowStrength;
  out.bias = 0.0006f;
  return out;
}

// The sky and the far ground behind everything, for a perspective camera that clears to colour.
void DrawSky(Backend& b, const Camera& cam, const glm::mat4& viewProj) {
  const Atmosphere* a = FirstEnabled(S().atmospheres);
  if (!a || cam.orthographic || cam.clearFlags != CameraClearFlags::SolidColor) return;
  DrawItem item;
  item.mesh = FarQuad().GpuHandle();
  item.program = ProgramFor(Atmosphere::SkyFragment());
  item.model = glm::inverse(viewProj);
  item.colour = a->groundColor;
  item.params[0] = a->skyColor;
  item.params[1] = glm::vec4(glm::vec3(a->horizonColor), std::max(a->hazeDistance, 1.0f));
  item.depthTest = S().cuts.frontToBack;  // then drawn after the opaque items
  item.depthWrite = false;
  item.cullBack = false;
  if (item.program) b.Draw(item);
}

// Where the box lands in the viewport's pixels; the whole viewport when it reaches behind the
// eye (or its corners cannot be projected).
Rect ScreenRect(const Bounds& box, const glm::mat4& viewProj, const Rect& viewport) {
  glm::vec2 lo(1), hi(-1);
  for (int corner = 0; corner < 8; ++corner) {
    const glm::vec3 p =
        box.center +
        box.size * 0.5f * glm::vec3(corner & 1 ? 1 : -1, corner & 2 ? 1 : -1, corner & 4 ? 1 : -1);
    const glm::vec4 clip = viewProj * glm::vec4(p, 1);
    if (!(clip.w > 1e-4f)) return viewport;
    const glm::vec2 ndc = glm::vec2(clip) / clip.w;
    lo = glm::min(lo, ndc), hi = glm::max(hi, ndc);
  }
  lo = glm::clamp(lo, glm::vec2(-1), glm::vec2(1)),
  hi = glm::clamp(hi, glm::vec2(-1), glm::vec2(1));
  if (lo.x >= hi.x || lo.y >= hi.y) return {};
  const glm::vec2 a = viewport.min() + (lo * 0.5f + 0.5f) * viewport.size();
  const glm::vec2 b = viewport.min() + (hi * 0.5f + 0.5f) * viewport.size();
  return {a.x, a.y, b.x - a.x, b.y - a.y};
}

Rect Union(const Rect& a, const Rect& b) {
  if (a.width <= 0 || a.height <= 0) return b;
  if (b.width <= 0 || b.height <= 0) return a;
  const glm::vec2 lo = glm::min(a.min(), b.min()), hi = glm::max(a.max(), b.max());
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// The pixels the queue's items can cover, in whole pixels around them.
Rect DrawnRect(const std::vector<QueueItem>& q, const glm::mat4& viewProj, const Rect& viewport) {
  Rect drawn;
  for (const QueueItem& qi : q) {
    drawn = Union(drawn, qi.bounded ? ScreenRect(qi.bounds, viewProj, viewport) : viewport);
    if (drawn == viewport) break;
  }
  if (drawn.width <= 0 || drawn.height <= 0) return {};
  const glm::vec2 lo = glm::max(glm::floor(drawn.min()) - 1.0f, viewport.min());
  const glm::vec2 hi = glm::min(glm::ceil(drawn.max()) + 1.0f, viewport.max());
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// A distance that is not a number sorts as the camera's own place.
float SortDistance(const QueueItem& q) {
  return std::isnan(q.distance) ? 0.0f : q.distance;
}

// Opaque items nearest first (or as collected), then transparent ones by sorting order and
// back to front.
const std::vector<size_t>& DrawOrder(const std::vector<QueueItem>& q) {
  auto& order = S().drawOrder;
  auto& keys = S().transparentOrder;
  order.clear();
  keys.clear();
  for (size_t i = 0; i < q.size(); ++i) {
    if (!q[i].transparent)
      order.push_back(i);
    else
      keys.push_back({q[i].sortingOrder, SortDistance(q[i]), i});
  }
  if (S().cuts.frontToBack)
    std::stable_sort(order.begin(), order.end(),
                     [&q](size_t a, size_t c) { return SortDistance(q[a]) < SortDistance(q[c]); });
  std::sort(keys.begin(), keys.end(), [](const TransparentKey& a, const TransparentKey& c) {
    if (a.sortingOrder != c.sortingOrder) return a.sortingOrder < c.sortingOrder;
    if (a.distance != c.distance) return a.distance > c.distance;
    return a.index < c.index;
  });
  for (const TransparentKey& k : keys) order.push_back(k.index);
  return order;
}

}  // namespace

GpuId Graphics::SceneProgram(const Shader& shader, VertexStage stage) {
  const std::string key = std::to_string(static_cast<int>(stage)) + ":" + shader.fragment;
  auto& programs = S().programs;
  if (auto it = programs.find(key); it != programs.end()) return it->second;
  std::string error;
  GpuId p = S().backend->CreateSceneProgram(shader.fragment, stage, error);
  if (!p) Log::Error("The shader '{}' does not compile: {}", shader.name, error);
  programs[key] = p;
  return p;
}

namespace {

// `afterOpaque` runs between the opaque and the transparent items.
void DrawQueue(Backend& b, const glm::mat4& viewProj, const Material* replacement,
               const std::function<void()>& afterOpaque) {
  auto& q = S().queue;
  const Shader* shader = replacement ? replacement->shader : nullptr;
  bool opaqueDone = false;
  for (size_t i : DrawOrder(q)) {
    QueueItem& qi = q[i];
    if (qi.transparent && !std::exchange(opaqueDone, true)) afterOpaque();
    qi.item.viewProj = viewProj;
    if (shader && shader->kind == Shader::Kind::Replacement) {
      qi.item.program = Graphics::SceneProgram(*shader, VertexStageOf(qi.item));
      qi.item.colour = replacement->color;
      qi.item.blend = Blend::Opaque;
      if (!qi.item.program) continue;
    } else if (replacement && qi.item.instances.empty()) {
      qi.item.colour = replacement->color;
      qi.item.texture = 0;
      qi.item.shading = Shading::Unlit;
      qi.item.blend = Blend::Opaque;
    }
    b.Draw(qi.item);
  }
  if (!opaqueDone) afterOpaque();
}

// Draws the camera's view into the bound target; a replacement pass gets neither sky, fog nor
// shadow, so its colours stay exact. The main pass draws every layer but the late ones and
// returns the light's depth map; given that map, the late pass draws the late layers alone over
// what is there (no clear, no sky, and no fog: labels far down the road keep their contrast).
ShadowParams DrawCamera(Camera& cam, GpuId target, glm::ivec2 targetSize,
                        const Material* replacement, const ShadowParams* late = nullptr) {
  Backend& b = *S().backend;
  const ShadowParams shadow = late ? *late : replacement ? ShadowParams{} : DrawShadowMap(cam);
  const int layers = cam.cullingMask & (late ? cam.lateLayers : ~cam.lateLayers);
  b.BindTarget(target);
  Rect r = cam.pixelRect();
  if (!cam.targetTexture) {  // screen pixels, into a scene image of a lower resolution
    const glm::vec2 k = glm::vec2(targetSize) / glm::vec2(S().screen);
    r = {r.x * k.x, r.y * k.y, r.width * k.x, r.height * k.y};
  }
  const int x = static_cast<int>(r.x), y = static_cast<int>(r.y);
  const int w = static_cast<int>(r.width), h = static_cast<int>(r.height);
  b.SetViewport(x, y, w, h);
  const glm::mat4 viewProj = cam.projectionMatrix() * cam.worldToCameraMatrix();
  const bool clears = cam.clearFlags != CameraClearFlags::Nothing && !late;
  const bool sky = clears && !replacement;
  const bool skyLast = sky && S().cuts.frontToBack;
  if (clears) {
    b.SetScissor(true, x, y, w, h);
    b.Clear(cam.clearFlags == CameraClearFlags::SolidColor, cam.backgroundColor, true);
    b.SetScissor(false, 0, 0, 0, 0);
    if (sky && !skyLast) DrawSky(b, cam, viewProj);
  }
  b.SetLight(SceneLight(cam, shadow, replacement != nullptr || late != nullptr));
  auto& q = S().queue;
  q.clear();
  S().frustum = S().cuts.cull ? Frustum(viewProj) : Frustum();
  auto& renderers = S().collecting;  // a renderer may enable another while collecting
  renderers = S().renderers;
  for (Renderer* rd : renderers) {
    if (!rd->isActiveAndEnabled()) continue;
    if (!(layers & (1 << rd->gameObject()->layer))) continue;
    rd->Collect(q, cam);
  }
  if (!late) S().drawnRect = DrawnRect(q, viewProj, {r.x, r.y, r.width, r.height});
  DrawQueue(b, viewProj, replacement, [&] {
    if (skyLast) DrawSky(b, cam, viewProj);
  });
  return shadow;
}

}  // namespace

glm::u8vec4 PixelImage::At(int x, int y) const {
  const size_t i =
      (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
  return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

void Graphics::Attach(Loop& runtime, std::unique_ptr<Backend> backend,
                      std::function<void()> present) {
  State& s = S();
  s.backend = std::move(backend);
  s.generation += 1;
  s.attached = true;
  s.present = std::move(present);
  s.programs.clear();
  s.temporaries.clear();
  s.freeTemporaries.clear();
  s.shadowTarget = s.shadowTexture = 0;
  runtime.onRender.Add([] { RenderFrame(); });
  runtime.onPresent.Add([] { PresentFrame(); });
  runtime.onShutdown.Add([] { Detach(); });
}

void Graphics::Detach() {
  State& s = S();
  if (!s.attached) return;
  Draw2DBatch::Reset();
  s.temporaries.clear();
  s.freeTemporaries.clear();
  s.programs.clear();
  s.shadowTarget = s.shadowTexture = 0;
  s.quality = {};  // a switch of one runtime does not outlive it
  s.backend = std::make_unique<NullBackend>();
  s.generation += 1;
  s.attached = false;
  s.present = {};
  s.captured = {};
  s.capturedDrawList.clear();
  s.drawing = true;
  s.captureNext = false;
  s.capturePath.clear();
}

void Graphics::Reset() {
  Detach();
  const State defaults;
  S().screen = defaults.screen;
  S().renderScale = defaults.renderScale;
}

bool Graphics::Attached() {
  return S().attached;
}
Backend& Graphics::backend() {
  return *S().backend;
}
int Graphics::Generation() {
  return S().generation;
}
glm::ivec2 Graphics::ScreenSize() {
  return S().screen;
}
void Graphics::SetScreenSize(glm::ivec2 size) {
  S().screen = size;
}
float Graphics::RenderScale() {
  return S().renderScale;
}
void Graphics::SetRenderScale(float scale) {
  S().renderScale = scale;
}
const BackendStats& Graphics::FrameStats() {
  return S().frameStats;
}
const RenderQuality& Graphics::Quality() {
  return S().quality;
}
void Graphics::SetQuality(const RenderQuality& quality) {
  S().quality = quality;
}
const RenderCuts& Graphics::Cuts() {
  return S().cuts;
}
void Graphics::SetCuts(const RenderCuts& cuts) {
  S().cuts = cuts;
}
const Frustum& Graphics::CullingFrustum() {
  return S().frustum;
}
void Graphics::CaptureNextFrame() {
  S().captureNext = true;
}
void Graphics::CaptureScreenshot(const std::filesystem::path& path) {
  S().captureNext = true;
  S().capturePath = path;
}
const PixelImage& Graphics::CapturedFrame() {
  return S().captured;
}
const std::vector<Draw2DCommand>& Graphics::CapturedDrawList() {
  return S().capturedDrawList;
}
void Graphics::SetDrawing(bool on) {
  S().drawing = on;
}
Rect Graphics::LastDrawnRect() {
  return S().drawnRect;
}
const std::vector<Camera*>& Graphics::Cameras() {
  return S().cameras;
}

void Graphics::Register(Renderer* r) {
  AddOnce(S().renderers, r);
}
void Graphics::Unregister(Renderer* r) {
  Remove(S().renderers, r);
}
void Graphics::Register(Camera* c) {
  AddOnce(S().cameras, c);
}
void Graphics::Unregister(Camera* c) {
  Remove(S().cameras, c);
}
void Graphics::Register(Light* l) {
  AddOnce(S().lights, l);
}
void Graphics::Unregister(Light* l) {
  Remove(S().lights, l);
}
void Graphics::Register(Atmosphere* a) {
  AddOnce(S().atmospheres, a);
}
void Graphics::Unregister(Atmosphere* a) {
  Remove(S().atmospheres, a);
}

void Graphics::RenderCamera(Camera& camera, const Material* replacement) {
  RenderTexture* target = camera.targetTexture ? camera.targetTexture : S().sceneTarget;
  const glm::ivec2 size = target ? glm::ivec2(target->width(), target->height()) : S().screen;
  const GpuId destination = target ? target->TargetHandle() : 0;
  if (S().owedCopy && destination == S().owedFrom) PayOwedCopy();
  const ShadowParams shadow = DrawCamera(camera, destination, size, replacement);
  RunImageEffects(camera, target, destination, size);
  if ((camera.cullingMask & camera.lateLayers) && !replacement)
    DrawCamera(camera, destination, size, replacement, &shadow);
}

void Graphics::RunImageEffects(Camera& camera, RenderTexture* target, GpuId destination,
                               glm::ivec2 size) {
  if (camera.imageEffects().empty()) return;
  Backend& b = *S().backend;
  // The effects read a copy of what the camera drew where it draws without them, so its own
  // pixels do not change with them.
  RenderTexture* image = AcquireTemporary(size.x, size.y, false);
  S().owedCopy = image;
  S().owedFrom = destination;
  if (!S().cuts.unreadCopies) PayOwedCopy();
  const auto& effects = camera.imageEffects();
  RenderTexture* source = image;
  for (size_t i = 0; i < effects.size(); ++i) {
    const bool last = i + 1 == effects.size();
    RenderTexture* dest = last ? target : AcquireTemporary(size.x, size.y, false);
    effects[i](*source, dest);
    if (source != image) ReleaseTemporary(source);
    source = dest;
  }
  S().owedCopy = nullptr;
  ReleaseTemporary(image);
  b.BindTarget(0);
}

void Graphics::DoneReading(const RenderTexture& source) {
  if (S().owedCopy == &source) S().owedCopy = nullptr;
}

void Graphics::PayOwedCopy() {
  State& s = S();
  RenderTexture* image = std::exchange(s.owedCopy, nullptr);
  if (!image) return;
  const GpuId copy = image->GpuHandle();  // first: making it binds another target
  s.backend->BindTarget(s.owedFrom);
  s.backend->CopyToTexture(copy, 0, 0, image->width(), image->height());
}

namespace {

// Screen pixels no camera clears (the bars round a letterboxed view) start
// black each frame instead of keeping whatever the last frame left there.
void ClearScreenOutsideCameras(const std::vector<Camera*>& cameras) {
  for (const Camera* c : cameras)
    if (c->isActiveAndEnabled() && !c->targetTexture &&
        c->clearFlags == CameraClearFlags::SolidColor && c->rect == Rect{0, 0, 1, 1})
      return;
  Backend& b = *S().backend;
  b.BindTarget(0);
  b.SetViewport(0, 0, S().screen.x, S().screen.y);
  b.Clear(true, {0, 0, 0, 1}, true);
}

}  // namespace

void Graphics::RenderFrame() {
  State& s = S();
  if (!s.drawing) return;
  auto cameras = s.cameras;
  std::stable_sort(cameras.begin(), cameras.end(),
                   [](const Camera* a, const Camera* c) { return a->depth < c->depth; });
  ClearScreenOutsideCameras(cameras);
  const glm::ivec2 scene = SceneSize();
  if (scene != s.screen) s.sceneTarget = AcquireTemporary(scene.x, scene.y, true);
  for (Camera* cam : cameras)
    if (cam->isActiveAndEnabled()) RenderCamera(*cam);
  if (!s.sceneTarget) return;
  // Scaled up to the window; the 2D list is drawn over it at full resolution.
  Blit(*s.sceneTarget, nullptr);
  ReleaseTemporary(s.sceneTarget);
  s.sceneTarget = nullptr;
}

glm::ivec2 Graphics::SceneSize() {
  const glm::vec2 size = glm::vec2(S().screen) * Screen::resolutionScale();
  return glm::clamp(glm::ivec2(glm::round(size)), glm::ivec2(1), S().screen);
}

void Graphics::PresentFrame() {
  State& s = S();
  Backend& b = *s.backend;
  b.BindTarget(0);
  b.SetViewport(0, 0, s.screen.x, s.screen.y);
  b.SetLight({});  // the screen's 2D draws take no fog and no shadow
  if (!s.drawing) return Draw2DBatch::Reset();
  if (s.captureNext) s.capturedDrawList = Renderer2D::DrawList();
  const auto start = std::chrono::steady_clock::now();
  Draw2DBatch::DrawAndClear(b, s.screen);
  if (Loop::Exists())
    Loop::Current().CountPresentAsRender(
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  if (s.captureNext) {
    s.captureNext = false;
    s.captured = {s.screen.x, s.screen.y, {}};
    if (!b.ReadPixels(0, 0, s.screen.x, s.screen.y, s.captured.rgba)) s.captured = {};
    if (!s.capturePath.empty()) WritePng(s.captured, std::exchange(s.capturePath, {}));
  }
  s.frameStats = b.stats();
  b.ResetStats();
  if (s.present) s.present();
}

void Graphics::Blit(const Texture& source, RenderTexture* destination, const FullScreenPass* pass,
                    const Rect& region) {
  Backend& b = *S().backend;
  const glm::ivec2 size =
      destination ? glm::ivec2(destination->width(), destination->height()) : S().screen;
  // Both handles before binding: making a render texture's binds its own target.
  const GpuId texture = source.GpuHandle();
  const GpuId texture2 = pass && pass->texture2 ? pass->texture2->GpuHandle() : 0;
  const GpuId target = destination ? destination->TargetHandle() : 0;
  if (RenderTexture* owed = S().owedCopy) {
    const bool whole = region.width <= 0 || region.height <= 0;
    // The pixels are there already: the copy was to be taken from them.
    if (&source == owed && target == S().owedFrom && !pass && whole) return;
    if (&source == owed || (pass && pass->texture2 == owed) || target == S().owedFrom)
      PayOwedCopy();
  }
  b.BindTarget(target);
  b.SetViewport(0, 0, size.x, size.y);
  DrawItem item;
  item.mesh = FullScreenQuad().GpuHandle();
  item.program = ProgramFor(pass ? pass->fragment : CopyFragment);
  item.texture = texture;
  item.texelSize = {1.0f / static_cast<float>(source.width()),
                    1.0f / static_cast<float>(source.height())};
  item.depthTest = false;
  item.depthWrite = false;
  item.cullBack = false;
  if (pass) {
    item.params[0] = pass->params[0];
    item.params[1] = pass->params[1];
    item.texture2 = texture2;
    item.blend = pass->blend;
  }
  const bool part = region.width > 0 && region.height > 0;
  if (part)
    b.SetScissor(true, static_cast<int>(region.x), static_cast<int>(region.y),
                 static_cast<int>(region.width), static_cast<int>(region.height));
  if (item.program) b.Draw(item);
  if (part) b.SetScissor(false, 0, 0, 0, 0);
}

void Graphics::Blit(const Texture& source, RenderTexture* destination, const Material& material,
                    const Rect& region) {
  const Shader* shader = material.shader;
  if (!shader || shader->kind != Shader::Kind::FullScreen)
    return Log::Error("Blit needs a material of a full-screen shader");
  FullScreenPass pass;
  pass.fragment = shader->fragment;
  pass.blend = shader->blend;
  for (size_t i = 0; i < shader->vectors.size(); ++i)
    if (shader->vectors[i]) pass.params[i] = material.GetVector(shader->vectors[i]);
  if (shader->secondTexture) pass.texture2 = material.GetTexture(shader->secondTexture);
  Blit(source, destination, &pass, region);
}

RenderTexture* Graphics::AcquireTemporary(int width, int height, bool depth, TextureFormat format) {
  State& s = S();
  for (auto it = s.freeTemporaries.begin(); it != s.freeTemporaries.end(); ++it) {
    RenderTexture* t = *it;
    if (t->width() == width && t->height() == height && t->hasDepth() == depth &&
        t->format() == format) {
      s.freeTemporaries.erase(it);
      return t;
    }
  }
  s.temporaries.push_back(std::make_unique<RenderTexture>(width, height, depth, format));
  return s.temporaries.back().get();
}

void Graphics::ReleaseTemporary(RenderTexture* texture) {
  if (texture) AddOnce(S().freeTemporaries, texture);
}

bool Graphics::WritePng(const PixelImage& image, const std::filesystem::path& path) {
  if (image.Empty()) {
    Log::Error("No image to write to {} (nothing was captured)", path.string());
    return false;
  }
  stbi_flip_vertically_on_write(1);
  const int ok = stbi_write_png(path.string().c_str(), image.width, image.height, 4,
                                image.rgba.data(), image.width * 4);
  if (!ok) Log::Error("Cannot write the image {}", path.string());
  return ok != 0;
}

QueueItem Renderer::TransparentItem(const Mesh& mesh, const Camera& camera) const {
  QueueItem q;
  q.item.mesh = mesh.GpuHandle();
  q.item.model = transform()->localToWorldMatrix();
  q.item.blend = Blend::Alpha;
  q.item.shading = Shading::Unlit;
  q.item.depthWrite = false;
  q.item.cullBack = false;
  q.transparent = true;
  q.sortingOrder = sortingOrder;
  q.distance = glm::length(transform()->position() - camera.transform()->position());
  return q;
}

}  // namespace Engine
