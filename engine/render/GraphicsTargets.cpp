// Temporary render targets, the blits between them and the image effects that use them.
#include <utility>

#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsState.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"

namespace Engine {

using GraphicsDetail::Gfx;
using GraphicsDetail::GraphicsState;
using GraphicsDetail::NewClipQuad;
using GraphicsDetail::ProgramFor;

namespace {

// Drawn by every full-screen pass.
const Mesh& FullScreenQuad() {
  // Never deleted, so the reference stays valid for as long as the process runs.
  static const Mesh* quad = NewClipQuad(0);
  return *quad;
}

constexpr const char* CopyFragment = "void main() { fragColour = texture(uSource, vUV); }";

}  // namespace

// Chains the effects: with two, the first reads `image` and writes a temporary, and the second
// reads that temporary and writes `target`.
void Graphics::RunImageEffects(Camera& camera, RenderTexture* target, GpuId destination,
                               glm::ivec2 size) {
  if (camera.imageEffects().empty()) return;
  Backend& b = *Gfx().backend;
  // The effects read a copy of what the camera drew where it draws without them, so its own
  // pixels do not change with them.
  RenderTexture* image = AcquireTemporary(size.x, size.y, false);
  // The copy is only noted here, not made. Blit pays for it when a pass needs its pixels or is
  // about to draw over `destination`, so a copy that is never read costs nothing.
  Gfx().owedCopy = image;
  Gfx().owedFrom = destination;
  if (!Gfx().cuts.unreadCopies) PayOwedCopy();
  const auto& effects = camera.imageEffects();
  RenderTexture* source = image;
  for (size_t i = 0; i < effects.size(); ++i) {
    const bool last = i + 1 == effects.size();
    RenderTexture* dest = last ? target : AcquireTemporary(size.x, size.y, false);
    effects[i](*source, dest);
    // An intermediate goes back to the pool once the next effect has read it, so a long chain
    // alternates between two. `image` is held until the end because the owed copy may still point
    // at it.
    if (source != image) ReleaseTemporary(source);
    source = dest;
  }
  // Forgotten before the release: otherwise whoever acquires this texture next would have it taken
  // for a copy still owed.
  Gfx().owedCopy = nullptr;
  ReleaseTemporary(image);
  b.BindTarget(0);
}

// For an effect that has finished with its source: dropping the debt lets it draw over the
// camera's target without first paying for a copy nobody will read.
void Graphics::DoneReading(const RenderTexture& source) {
  if (Gfx().owedCopy == &source) Gfx().owedCopy = nullptr;
}

void Graphics::PayOwedCopy() {
  GraphicsState& s = Gfx();
  // Taken out of the state first, so the debt is paid at most once and further calls return at the
  // next line.
  RenderTexture* image = std::exchange(s.owedCopy, nullptr);
  if (!image) return;
  const GpuId copy = image->GpuHandle();  // first: making it binds another target
  s.backend->BindTarget(s.owedFrom);
  s.backend->CopyToTexture(copy, 0, 0, image->width(), image->height());
}

// Draws `source` over `destination`, or over the screen when that is null. Without a pass it is a
// plain copy; a region with no positive width or height means the whole target.
void Graphics::Blit(const Texture& source, RenderTexture* destination, const FullScreenPass* pass,
                    const Rect& region) {
  Backend& b = *Gfx().backend;
  const glm::ivec2 size =
      destination ? glm::ivec2(destination->width(), destination->height()) : Gfx().screen;
  // Both handles before binding: making a render texture's binds its own target.
  const GpuId texture = source.GpuHandle();
  const GpuId texture2 = pass && pass->texture2 ? pass->texture2->GpuHandle() : 0;
  const GpuId target = destination ? destination->TargetHandle() : 0;
  if (RenderTexture* owed = Gfx().owedCopy) {
    const bool whole = region.width <= 0 || region.height <= 0;
    // The pixels are there already: the copy was to be taken from them.
    if (&source == owed && target == Gfx().owedFrom && !pass && whole) return;
    // The copy has to be made before this draw, either because the draw reads it or because it
    // overwrites the pixels the copy is to be taken from.
    if (&source == owed || (pass && pass->texture2 == owed) || target == Gfx().owedFrom)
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
  // A program of 0 draws nothing, yet the scissor below is still switched off, since left on it
  // would clip the draws that follow.
  if (item.program) b.Draw(item);
  if (part) b.SetScissor(false, 0, 0, 0, 0);
}

// Translates the material into a FullScreenPass and hands it to the other Blit. Property ids of 0
// count as unused and leave that parameter or the second texture at its default.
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

// Reuses a free target only when size, depth and format all match, else makes one. Nothing here
// clears a reused target, so it may still hold old pixels. `temporaries` keeps ownership, so
// callers hand the pointer to ReleaseTemporary and never delete it.
RenderTexture* Graphics::AcquireTemporary(int width, int height, bool depth, TextureFormat format) {
  GraphicsState& s = Gfx();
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

// Added once even if released twice; a duplicate entry would give one target to two callers. Null
// is ignored.
void Graphics::ReleaseTemporary(RenderTexture* texture) {
  if (texture) GraphicsDetail::AddOnce(Gfx().freeTemporaries, texture);
}

}  // namespace Engine
