#include "engine/render/BuiltinShaders.h"

namespace Engine {

namespace {

// Every drawn fragment of the outlined objects is set; the mask camera clears to black.
constexpr const char* FlatColorFragment = R"(
out vec4 fragColour;
void main() { fragColour = vec4(1.0); }
)";

// The nine-tap binomial blur along uParams[0].xy texels in five filtered lookups: each outer
// lookup lies between two of its taps, where the filter weighs the two as the kernel does.
// Only the red channel is blurred: it is all the mask holds and all the halo reads.
constexpr const char* BlurFragment = R"(
const float centre = 0.2270270;
const vec2 weights = vec2(0.3162162, 0.0702703);
const vec2 offsets = vec2(1.3846154, 3.2307692);
void main() {
  vec2 step = uParams[0].xy * uTexel;
  float c = texture(uSource, vUV).r * centre;
  for (int i = 0; i < 2; ++i) {
    vec2 d = step * offsets[i];
    c += (texture(uSource, vUV + d).r + texture(uSource, vUV - d).r) * weights[i];
  }
  fragColour = vec4(c, 0.0, 0.0, 1.0);
}
)";

// The blurred mask (uSource) in the glow colour (uParams[0]), cut away where the unblurred mask
// (uTex2) is above the cut-out (uParams[1].x); alpha-blended over the image.
constexpr const char* HaloFragment = R"(
void main() {
  float glow = clamp(texture(uSource, vUV).r * 2.0, 0.0, 1.0);
  float mask = texture(uTex2, vUV).r;
  float a = mask > uParams[1].x ? 0.0 : glow;
  fragColour = vec4(uParams[0].rgb, uParams[0].a * a);
}
)";

// The main texture blended towards the second by uParams[0].x (0 main, 1 second). The second
// texture has its own scale and offset (uParams[1]), so two sprites of one atlas can fade into
// each other: the quad's own coordinates are the main texture's taken back through uUV.
constexpr const char* TextureLerpFragment = R"(
uniform vec4 uColour;
uniform vec4 uUV;
uniform sampler2D uTex;
uniform sampler2D uTex2;
uniform vec4 uParams[2];
in vec2 vUV;
in vec4 vColour;
out vec4 fragColour;
void main() {
  vec2 quad = (vUV - uUV.zw) / uUV.xy;
  vec4 a = texture(uTex, vUV);
  vec4 b = texture(uTex2, quad * uParams[1].xy + uParams[1].zw);
  fragColour = uColour * vColour * mix(a, b, clamp(uParams[0].x, 0.0, 1.0));
}
)";

}  // namespace

std::vector<Shader> BuiltinShaders() {
  Shader flat{"Hidden/TOVRALib/Outline/FlatColor", Shader::Kind::Replacement, FlatColorFragment};
  Shader blur{"Hidden/TOVRALib/Outline/Blur", Shader::Kind::FullScreen, BlurFragment};
  blur.vectors[0] = Shader::PropertyToID("_Offsets");
  Shader halo{"Hidden/TOVRALib/Outline/Halo", Shader::Kind::FullScreen, HaloFragment};
  halo.blend = Blend::Alpha;
  halo.secondTexture = Shader::PropertyToID("_GlowTex");
  halo.vectors = {Shader::PropertyToID("_GlowColor"), Shader::PropertyToID("_CutOut")};
  Shader lerp{"TOVRALib/UI/TextureLerp", Shader::Kind::Surface, TextureLerpFragment};
  lerp.blend = Blend::Alpha;
  lerp.secondTexture = Shader::PropertyToID("_SubTex");
  lerp.vectors = {Shader::PropertyToID("_TexLerp"), Shader::PropertyToID("_SubTex_ST")};
  return {flat, blur, halo, lerp};
}

}  // namespace Engine
