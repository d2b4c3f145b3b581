// The camera passes: shadow map, sky, draw order, and each camera's view into its target.
#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/render/Atmosphere.h"
#include "engine/render/Camera.h"
#include "engine/render/Frustum.h"
#include "engine/render/GraphicsState.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShadowMap.h"
#include "engine/render/Texture.h"

namespace Engine {

using GraphicsDetail::Gfx;
using GraphicsDetail::GraphicsState;
using GraphicsDetail::NewClipQuad;
using GraphicsDetail::ProgramFor;
using GraphicsDetail::TransparentKey;

namespace {

// The same on the far plane: drawn after the opaque items it passes the depth test only where
// none of them lies.
const Mesh& FarQuad() {
  static const Mesh* quad = NewClipQuad(1);
  return *quad;
}

template <class T>
T* FirstEnabled(const std::vector<T*>& list) {
  for (T* item : list)
    if (item->isActiveAndEnabled()) return item;
  return nullptr;
}

LightParams SceneLight(const Camera& cam, const ShadowParams& shadow, bool plain) {
  LightParams params;
  if (const Light* l = FirstEnabled(Gfx().lights)) {
    params.direction = l->transform()->forward();
    params.colour = glm::vec3(l->color) * l->intensity;
    params.ambient = glm::vec3(l->ambientColor);
    params.ambientGround = glm::vec3(l->ambientGroundColor);
  }
  params.eye = cam.transform()->position();
  params.shadow = shadow;
  const Atmosphere* a = FirstEnabled(Gfx().atmospheres);
  if (a && a->fog && Gfx().quality.fog && !cam.orthographic && !plain) {
    params.fog = {true, glm::vec3(a->horizonColor), a->fogStart, a->fogEnd, a->fogDensity};
  }
  return params;
}

// Fills the light's depth map with every shadow caster's opaque draws as the light sees them
// around what `cam` looks at; disabled parameters when there is nothing to do.
ShadowParams DrawShadowMap(Camera& cam) {
  GraphicsState& s = Gfx();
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
  const Atmosphere* a = FirstEnabled(Gfx().atmospheres);
  if (!a || cam.orthographic || cam.clearFlags != CameraClearFlags::SolidColor) return;
  DrawItem item;
  item.mesh = FarQuad().GpuHandle();
  item.program = ProgramFor(Atmosphere::SkyFragment());
  item.model = glm::inverse(viewProj);
  item.colour = a->groundColor;
  item.params[0] = a->skyColor;
  item.params[1] = glm::vec4(glm::vec3(a->horizonColor), std::max(a->hazeDistance, 1.0f));
  item.depthTest = Gfx().cuts.frontToBack;  // then drawn after the opaque items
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
  auto& order = Gfx().drawOrder;
  auto& keys = Gfx().transparentOrder;
  order.clear();
  keys.clear();
  for (size_t i = 0; i < q.size(); ++i) {
    if (!q[i].transparent)
      order.push_back(i);
    else
      keys.push_back({q[i].sortingOrder, SortDistance(q[i]), i});
  }
  if (Gfx().cuts.frontToBack)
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

// `afterOpaque` runs between the opaque and the transparent items.
void DrawQueue(Backend& b, const glm::mat4& viewProj, const Material* replacement,
               const std::function<void()>& afterOpaque) {
  auto& q = Gfx().queue;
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
  Backend& b = *Gfx().backend;
  const ShadowParams shadow = late ? *late : replacement ? ShadowParams{} : DrawShadowMap(cam);
  const int layers = cam.cullingMask & (late ? cam.lateLayers : ~cam.lateLayers);
  b.BindTarget(target);
  Rect r = cam.pixelRect();
  if (!cam.targetTexture) {  // screen pixels, into a scene image of a lower resolution
    const glm::vec2 k = glm::vec2(targetSize) / glm::vec2(Gfx().screen);
    r = {r.x * k.x, r.y * k.y, r.width * k.x, r.height * k.y};
  }
  const int x = static_cast<int>(r.x), y = static_cast<int>(r.y);
  const int w = static_cast<int>(r.width), h = static_cast<int>(r.height);
  b.SetViewport(x, y, w, h);
  const glm::mat4 viewProj = cam.projectionMatrix() * cam.worldToCameraMatrix();
  const bool clears = cam.clearFlags != CameraClearFlags::Nothing && !late;
  const bool sky = clears && !replacement;
  const bool skyLast = sky && Gfx().cuts.frontToBack;
  if (clears) {
    b.SetScissor(true, x, y, w, h);
    b.Clear(cam.clearFlags == CameraClearFlags::SolidColor, cam.backgroundColor, true);
    b.SetScissor(false, 0, 0, 0, 0);
    if (sky && !skyLast) DrawSky(b, cam, viewProj);
  }
  b.SetLight(SceneLight(cam, shadow, replacement != nullptr || late != nullptr));
  auto& q = Gfx().queue;
  q.clear();
  Gfx().frustum = Gfx().cuts.cull ? Frustum(viewProj) : Frustum();
  auto& renderers = Gfx().collecting;  // a renderer may enable another while collecting
  renderers = Gfx().renderers;
  for (Renderer* rd : renderers) {
    if (!rd->isActiveAndEnabled()) continue;
    if (!(layers & (1 << rd->gameObject()->layer))) continue;
    rd->Collect(q, cam);
  }
  if (!late) Gfx().drawnRect = DrawnRect(q, viewProj, {r.x, r.y, r.width, r.height});
  DrawQueue(b, viewProj, replacement, [&] {
    if (skyLast) DrawSky(b, cam, viewProj);
  });
  return shadow;
}

}  // namespace

void Graphics::RenderCamera(Camera& camera, const Material* replacement) {
  RenderTexture* target = camera.targetTexture ? camera.targetTexture : Gfx().sceneTarget;
  const glm::ivec2 size = target ? glm::ivec2(target->width(), target->height()) : Gfx().screen;
  const GpuId destination = target ? target->TargetHandle() : 0;
  if (Gfx().owedCopy && destination == Gfx().owedFrom) PayOwedCopy();
  if (!replacement)
    for (const Camera::EffectPreparation& prepare : camera.imageEffectPreparations())
      if (prepare) prepare(size);
  const ShadowParams shadow = DrawCamera(camera, destination, size, replacement);
  RunImageEffects(camera, target, destination, size);
  if ((camera.cullingMask & camera.lateLayers) && !replacement)
    DrawCamera(camera, destination, size, replacement, &shadow);
}

namespace {

// Screen pixels no camera clears (the bars round a letterboxed view) start
// black each frame instead of keeping whatever the last frame left there.
void ClearScreenOutsideCameras(const std::vector<Camera*>& cameras) {
  for (const Camera* c : cameras)
    if (c->isActiveAndEnabled() && !c->targetTexture &&
        c->clearFlags == CameraClearFlags::SolidColor && c->rect == Rect{0, 0, 1, 1})
      return;
  Backend& b = *Gfx().backend;
  b.BindTarget(0);
  b.SetViewport(0, 0, Gfx().screen.x, Gfx().screen.y);
  b.Clear(true, {0, 0, 0, 1}, true);
}

}  // namespace

void Graphics::RenderFrame() {
  GraphicsState& s = Gfx();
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
