#include "framework/components/OutlineFilter.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Texture.h"
#include "framework/components/ShaderExtensions.h"
#include "framework/storage/StringExtensions.h"

using Engine::Rect;
using Engine::RenderTexture;

namespace {

// `r` grown by `by` pixels each way, within `whole`.
Rect Grown(const Rect& r, float by, const Rect& whole) {
  const glm::vec2 lo = glm::max(r.min() - by, whole.min());
  const glm::vec2 hi = glm::min(r.max() + by, whole.max());
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// The pixels of an image of half the size that a filtered lookup within `r` reads, within
// `half`; empty (the whole image) stays empty.
Rect Halved(const Rect& r, const Rect& half) {
  if (r.width <= 0 || r.height <= 0) return r;
  return Grown({std::floor(r.x / 2), std::floor(r.y / 2), std::ceil(r.width / 2) + 1,
                std::ceil(r.height / 2) + 1},
               1, half);
}

}  // namespace

void OutlineFilter::Awake() {
  _camera = gameObject()->GetComponent<Engine::Camera>();
  flatColorShader = Engine::Shader::Find("Hidden/TOVRALib/Outline/FlatColor");
  haloMaterial =
      ShaderExtensions::CreateHiddenMaterial(Engine::Shader::Find("Hidden/TOVRALib/Outline/Halo"));
  blurMaterial =
      ShaderExtensions::CreateHiddenMaterial(Engine::Shader::Find("Hidden/TOVRALib/Outline/Blur"));
  auto* maskObject = Engine::GameObject::Create("OutlineRendererTextureCamera");
  maskObject->transform()->SetParent(transform(), false);
  renderTextureCamera = maskObject->AddComponent<Engine::Camera>();
  renderTextureCamera->SetEnabled(false);  // renders only when the filter asks
  idOffsets = Engine::Shader::PropertyToID("_Offsets");
  idGlowTex = Engine::Shader::PropertyToID("_GlowTex");
  idGlowColor = Engine::Shader::PropertyToID("_GlowColor");
  idCutOut = Engine::Shader::PropertyToID("_CutOut");
}

void OutlineFilter::OnEnable() {
  if (!_camera)
    return Engine::Log::Error("OutlineFilter on '{}' has no camera", gameObject()->name);
  _effectId = _camera->AddImageEffect([this](RenderTexture& source, RenderTexture* destination) {
    OnRenderImage(source, destination);
  });
}

void OutlineFilter::OnDisable() {
  // Clearing the id makes a second call do nothing, as when OnDestroy follows a normal disable.
  if (_camera && _effectId) _camera->RemoveImageEffect(_effectId);
  _effectId = 0;
}

void OutlineFilter::OnDestroy() {
  OnDisable();
}

void OutlineFilter::OnRenderImage(RenderTexture& source, RenderTexture* destination) {
  Engine::Graphics::Blit(source, destination);
  // Nothing below reads the camera's image, so the halo is blended straight over its pixels.
  Engine::Graphics::DoneReading(source);
  if (!flatColorShader || !haloMaterial || !blurMaterial) return;
  const int w = source.width(), h = source.height();
  // No depth buffer: every object sets the mask wherever it lies, in front of another or not.
  RenderTexture* mask = RenderTexture::GetTemporary(w, h, false, Engine::TextureFormat::R8);
  const Rect drawn = RenderMask(*mask);
  // The mask is clear outside `drawn`; each blur spreads it by its reach, so the first pass is
  // needed within two reaches of it (the second reads it one reach away) and the second pass
  // and the halo within one.
  const bool skip = Engine::Graphics::Cuts().hiddenPasses;
  if (skip && (drawn.width <= 0 || drawn.height <= 0)) return RenderTexture::ReleaseTemporary(mask);
  const Rect whole{0, 0, static_cast<float>(w), static_cast<float>(h)};
  const float reach = BlurReach(h);
  const Rect near = skip ? Grown(drawn, reach, whole) : Rect{};
  const Rect far = skip ? Grown(drawn, 2 * reach, whole) : Rect{};
  // Blurred at half the size: a quarter of the fragments, the first pass's filtered lookups
  // taking the mask down, the halo's taking the blur up.
  const int hw = (w + 1) / 2, hh = (h + 1) / 2;
  const Rect half{0, 0, static_cast<float>(hw), static_cast<float>(hh)};
  RenderTexture* first = RenderTexture::GetTemporary(hw, hh, false, Engine::TextureFormat::R8);
  RenderTexture* second = RenderTexture::GetTemporary(hw, hh, false, Engine::TextureFormat::R8);
  DoBlurPass(*mask, *first, {0, 1}, Halved(far, half));
  DoBlurPass(*first, *second, {1, 0}, Halved(near, half));
  haloMaterial->SetTexture(idGlowTex, mask);
  haloMaterial->SetColor(idGlowColor, color);
  haloMaterial->SetFloat(idCutOut, cutOut);
  Engine::Graphics::Blit(*second, destination, *haloMaterial, near);
  RenderTexture::ReleaseTemporary(mask);
  RenderTexture::ReleaseTemporary(first);
  RenderTexture::ReleaseTemporary(second);
}

Rect OutlineFilter::RenderMask(RenderTexture& mask) {
  // CopyFrom brings over the main camera's settings for each image, so the mask's own settings
  // have to follow it.
  renderTextureCamera->CopyFrom(*_camera);
  renderTextureCamera->clearFlags = Engine::CameraClearFlags::SolidColor;
  renderTextureCamera->backgroundColor = {0, 0, 0, 1};
  renderTextureCamera->targetTexture = &mask;
  renderTextureCamera->cullingMask = outlineLayer;
  renderTextureCamera->RenderWithShader(*flatColorShader);
  renderTextureCamera->targetTexture = nullptr;
  return Engine::Graphics::LastDrawnRect();
}

// The blur's farthest lookup, and the texels its filtered lookups, the half-size image's
// texels and the halo's lookup of them add.
float OutlineFilter::BlurReach(int imageHeight) const {
  const float step = std::abs(width) * static_cast<float>(imageHeight) / ReferenceHeight;
  return std::ceil(OuterTap * step) + 6;
}

void OutlineFilter::DoBlurPass(RenderTexture& input, RenderTexture& output, glm::vec2 direction,
                               const Rect& region) {
  // This is the same scale as in BlurReach: if the two part, the regions cut the halo short or
  // waste work. Both directions use the height, so the blur spreads evenly whatever the image's
  // shape.
  const float s = width * static_cast<float>(input.height()) / ReferenceHeight;
  blurMaterial->SetVector(idOffsets, {direction.x * s, direction.y * s, 0, 0});
  Engine::Graphics::Blit(input, &output, *blurMaterial, region);
}

void OutlineFilter::Reflect(Engine::Fields<OutlineFilter>& f) {
  f.Field("color", &OutlineFilter::color);
  f.Field("width", &OutlineFilter::width);
  f.Field("cutOut", &OutlineFilter::cutOut);
  // Layer names, as the project file names them.
  f.Custom("outlineLayer", [](OutlineFilter& o, const nlohmann::json& v, std::string& err) {
    std::vector<std::string> names;
    // A value that is not a list is swapped for one holding a number, which fails the string
    // check, so both mistakes give the same error.
    for (const auto& name : v.is_array() ? v : nlohmann::json::array({0})) {
      if (!name.is_string()) return err = "expected a list of layer names", false;
      names.push_back(name.get<std::string>());
    }
    // Set only once every name has passed, so a bad list leaves the old mask.
    o.outlineLayer = StringExtensions::ToLayerMask(names);
    return true;
  });
}
