#include "framework/components/OutlineFilter.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Texture.h"
#include "framework/components/ShaderExtensions.h"
#include "framework/storage/StringExtensions.h"

using Engine::RenderTexture;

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
  if (_camera && _effectId) _camera->RemoveImageEffect(_effectId);
  _effectId = 0;
}

void OutlineFilter::OnDestroy() {
  OnDisable();
}

void OutlineFilter::OnRenderImage(RenderTexture& source, RenderTexture* destination) {
  Engine::Graphics::Blit(source, destination);
  if (!flatColorShader || !haloMaterial || !blurMaterial) return;
  const int w = source.width(), h = source.height();
  RenderTexture* mask = RenderTexture::GetTemporary(w, h, true, Engine::TextureFormat::R8);
  RenderMask(*mask);
  RenderTexture* first = RenderTexture::GetTemporary(w, h);
  RenderTexture* second = RenderTexture::GetTemporary(w, h);
  DoBlurPass(*mask, *first, {0, 1});
  DoBlurPass(*first, *second, {1, 0});
  haloMaterial->SetTexture(idGlowTex, mask);
  haloMaterial->SetColor(idGlowColor, color);
  haloMaterial->SetFloat(idCutOut, cutOut);
  Engine::Graphics::Blit(*second, destination, *haloMaterial);
  RenderTexture::ReleaseTemporary(mask);
  RenderTexture::ReleaseTemporary(first);
  RenderTexture::ReleaseTemporary(second);
}

void OutlineFilter::RenderMask(RenderTexture& mask) {
  renderTextureCamera->CopyFrom(*_camera);
  renderTextureCamera->clearFlags = Engine::CameraClearFlags::SolidColor;
  renderTextureCamera->backgroundColor = {0, 0, 0, 1};
  renderTextureCamera->targetTexture = &mask;
  renderTextureCamera->cullingMask = outlineLayer;
  renderTextureCamera->RenderWithShader(*flatColorShader);
  renderTextureCamera->targetTexture = nullptr;
}

void OutlineFilter::DoBlurPass(RenderTexture& input, RenderTexture& output, glm::vec2 direction) {
  const float s = width * static_cast<float>(input.height()) / ReferenceHeight;
  blurMaterial->SetVector(idOffsets, {direction.x * s, direction.y * s, 0, 0});
  Engine::Graphics::Blit(input, &output, *blurMaterial);
}

void OutlineFilter::Reflect(Engine::Fields<OutlineFilter>& f) {
  f.Field("color", &OutlineFilter::color);
  f.Field("width", &OutlineFilter::width);
  f.Field("cutOut", &OutlineFilter::cutOut);
  // Layer names, as the project file names them.
  f.Custom("outlineLayer", [](OutlineFilter& o, const nlohmann::json& v, std::string& err) {
    std::vector<std::string> names;
    for (const auto& name : v.is_array() ? v : nlohmann::json::array({0})) {
      if (!name.is_string()) return err = "expected a list of layer names", false;
      names.push_back(name.get<std::string>());
    }
    o.outlineLayer = StringExtensions::ToLayerMask(names);
    return true;
  });
}
