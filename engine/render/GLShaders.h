#pragma once
/// \file
/// Shader sources without their version line, so the same text compiles as
/// GLSL 3.30 core and GLSL ES 3.00.
namespace Engine::Shaders {

// What every scene vertex stage reads of a vertex (the baked-clip crowd leaves aUV unread).
inline constexpr const char* VertexInputs = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV;
layout(location = 3) in vec4 aColour;
)";

// The matrix of an instanced copy, one column per attribute.
inline constexpr const char* InstanceInputs = R"(
layout(location = 4) in vec4 aModel0;
layout(location = 5) in vec4 aModel1;
layout(location = 6) in vec4 aModel2;
layout(location = 7) in vec4 aModel3;
mat4 InstanceModel() { return mat4(aModel0, aModel1, aModel2, aModel3); }
)";

// What every scene vertex stage hands the fragment stage, written by Emit from the world
// position. The light's depth-map position is an affine function of the world position, so
// working it out here and interpolating it gives each fragment what it would work out itself.
inline constexpr const char* VertexOutputs = R"(
uniform mat4 uViewProj;
uniform mat4 uShadowMatrix;
out vec3 vNormal;
out vec3 vWorld;
out vec2 vUV;
out vec4 vColour;
out vec4 vShadow;
void Emit(vec4 world, vec3 normal, vec2 uv) {
  vWorld = world.xyz;
  vNormal = normal;
  vUV = uv;
  vColour = aColour;
  vShadow = uShadowMatrix * world;
  gl_Position = uViewProj * world;
}
)";

inline constexpr const char* StandardVertex = R"(
uniform mat4 uModel;
uniform mat3 uNormalMat;
uniform vec4 uUV;
void main() {
  Emit(uModel * vec4(aPos, 1.0), uNormalMat * aNormal, aUV * uUV.xy + uUV.zw);
}
)";

// The crowd's walk cycle: uv.x names the limb, uv.y the height of its joint.
// Legs and arms swing about the x axis, opposite limbs in opposite phase, by
// the angle whose cosine and sine each instance brings.
inline constexpr const char* CrowdVertex = R"(
layout(location = 8) in vec4 aClip;
void main() {
  mat4 model = InstanceModel();
  int limb = int(aUV.x + 0.5);
  float side = (limb == 1 || limb == 4) ? 1.0 : ((limb == 2 || limb == 3) ? -1.0 : 0.0);
  float c = side == 0.0 ? 1.0 : aClip.z;
  float s = aClip.w * side;
  vec3 p = aPos;
  p.y -= aUV.y;
  p = vec3(p.x, p.y * c - p.z * s, p.y * s + p.z * c);
  p.y += aUV.y;
  vec3 n = vec3(aNormal.x, aNormal.y * c - aNormal.z * s, aNormal.y * s + aNormal.z * c);
  Emit(model * vec4(p, 1.0), mat3(model) * n, vec2(0.0));
}
)";

// Compiled once per texture mode and shading (TEX_MODE 0 none, 1 colour, 2 coverage; SHADING
// as Engine::Shading), so no fragment pays for the branches it does not take. Lit fragments
// take a hemisphere ambient and the light's shade from the depth map; every fragment of a
// world camera takes the distance fog.
inline constexpr const char* StandardFragment = R"(
uniform vec4 uColour;
uniform sampler2D uTex;
uniform vec3 uLightDir;
uniform vec3 uLightColour;
uniform vec3 uAmbient;
uniform vec3 uAmbientGround;
uniform vec3 uEye;
uniform vec3 uFogColour;
uniform vec4 uFog;  // start, 1 / (end - start), density, on
uniform highp sampler2DShadow uShadowMap;
uniform vec4 uShadow;  // on, strength, bias
in vec3 vNormal;
in vec3 vWorld;
in vec2 vUV;
in vec4 vColour;
in vec4 vShadow;
out vec4 fragColour;
float Lit(float facing) {
  if (uShadow.x == 0.0 || facing <= 0.0) return 1.0;
  vec4 p = vShadow;
  if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
  // Steep faces need more bias: their depth changes faster across one texel.
  float bias = uShadow.z * (1.0 + 2.0 * sqrt(max(1.0 - facing * facing, 0.0)) / max(facing, 0.2));
  // One compared lookup: the filter already blends the four nearest texels' answers.
  return mix(1.0, texture(uShadowMap, vec3(p.xy, p.z - bias)), uShadow.y);
}
void main() {
  vec4 c = uColour * vColour;
#if TEX_MODE == 1
  c *= texture(uTex, vUV);
#elif TEX_MODE == 2
  c.a *= texture(uTex, vUV).r;
#endif
#if SHADING != 0
  vec3 n = normalize(vNormal);
#if SHADING == 1
  vec3 f = normalize(cross(dFdx(vWorld), dFdy(vWorld)));
  n = dot(f, n) < 0.0 ? -f : f;
#endif
  float d = max(dot(n, -normalize(uLightDir)), 0.0);
  vec3 ambient = mix(uAmbientGround, uAmbient, n.y * 0.5 + 0.5);
  c.rgb *= ambient + uLightColour * (d * Lit(d));
#endif
  if (uFog.w != 0.0) {
    float f = clamp((distance(vWorld, uEye) - uFog.x) * uFog.y, 0.0, 1.0) * uFog.z;
    c.rgb = mix(c.rgb, uFogColour, f);
  }
  fragColour = c;
}
)";

// Copies of one rigid mesh (scenery): the instance's matrix places it, nothing bends.
inline constexpr const char* RigidInstancedVertex = R"(
void main() {
  mat4 model = InstanceModel();
  Emit(model * vec4(aPos, 1.0), mat3(model) * aNormal, aUV);
}
)";

// The shadow map's pass keeps only depth; the target has no colour to write.
inline constexpr const char* DepthOnlyFragment = R"(
out vec4 fragColour;
void main() { fragColour = vec4(1.0); }
)";

// vNear and vFar: the world points at the near and far plane behind the pixel, through uModel
// as clip space to world, for a pass that needs the view's rays (the sky). They are linear
// across the screen, so interpolating them is exact.
inline constexpr const char* FullScreenVertex = R"(
layout(location = 0) in vec3 aPos;
uniform mat4 uModel;
out vec2 vUV;
out vec4 vNear;
out vec4 vFar;
void main() {
  vUV = aPos.xy * 0.5 + 0.5;
  vNear = uModel * vec4(aPos.xy, -1.0, 1.0);
  vFar = uModel * vec4(aPos.xy, 1.0, 1.0);
  gl_Position = vec4(aPos, 1.0);  // z 0, or 1 for a pass on the far plane
}
)";

// What every full-screen fragment body can use.
inline constexpr const char* FullScreenHeader = R"(
uniform sampler2D uSource;
uniform sampler2D uTex2;
uniform vec4 uParams[2];
uniform vec2 uTexel;
in vec2 vUV;
out vec4 fragColour;
)";

}  // namespace Engine::Shaders
