#include "engine/render/BuiltinShaders.h"

namespace Engine {

namespace {

// Every drawn fragment of the outlined objects is set; the mask camera clears to black.
constexpr const char* FlatColorFragment = R"(
out vec4 fragColour;
void main() { fragColour = vec4(1.0); }
)";

// Nine taps along uParams[0].xy texels, binomial weights.
constexpr const char* BlurFragment = R"(
const float weights[5] = float[](0.2270270, 0.1945946, 0.1216216, 0.0540541, 0.0162162);
void main() {
  vec2 step = uParams[0].xy * uTexel;
  vec4 c = texture(uSource, vUV) * weights[0];
  for (int i = 1; i < 5; ++i) {
    vec2 d = step * float(i);
    c += (texture(uSource, vUV + d) + texture(uSource, vUV - d)) * weights[i];
  }
  fragColour = c;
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

}  // namespace

std::vector<Shader> BuiltinShaders() {
  Shader flat{"Hidden/TOVRALib/Outline/FlatColor", Shader::Kind::Replacement, FlatColorFragment};
  Shader blur{"Hidden/TOVRALib/Outline/Blur", Shader::Kind::FullScreen, BlurFragment};
  blur.vectors[0] = Shader::PropertyToID("_Offsets");
  Shader halo{"Hidden/TOVRALib/Outline/Halo", Shader::Kind::FullScreen, HaloFragment};
  halo.blend = Blend::Alpha;
  halo.secondTexture = Shader::PropertyToID("_GlowTex");
  halo.vectors = {Shader::PropertyToID("_GlowColor"), Shader::PropertyToID("_CutOut")};
  return {flat, blur, halo};
}

}  // namespace Engine
