#pragma once
// The vertex stages of skinned meshes, kept apart from the standard shaders they share the
// fragment stage with. Both write what StandardVertex writes.
namespace Engine::Shaders {

// One skinned mesh: up to four joints per vertex from the draw's joint matrices.
inline constexpr const char* SkinnedVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV;
layout(location = 3) in vec4 aColour;
layout(location = 9) in vec4 aJoints;
layout(location = 10) in vec4 aWeights;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMat;
uniform vec4 uUV;
uniform mat4 uJoints[MAX_JOINTS];
out vec3 vNormal;
out vec3 vWorld;
out vec2 vUV;
out vec4 vColour;
void main() {
  mat4 skin = aWeights.x * uJoints[int(aJoints.x)] + aWeights.y * uJoints[int(aJoints.y)] +
              aWeights.z * uJoints[int(aJoints.z)] + aWeights.w * uJoints[int(aJoints.w)];
  vec4 world = uModel * (skin * vec4(aPos, 1.0));
  vWorld = world.xyz;
  vNormal = uNormalMat * (mat3(skin) * aNormal);
  vUV = aUV * uUV.xy + uUV.zw;
  vColour = aColour;
  gl_Position = uViewProj * world;
}
)";

// The crowd of a skinned mesh whose clips are baked: each instance's clip.z is its frame's row
// in uClips, which holds three texels (the rows of a 3x4 matrix) per joint. Crowd meshes bind
// each vertex to one joint, so a vertex reads three texels.
inline constexpr const char* CrowdClipVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 3) in vec4 aColour;
layout(location = 4) in vec4 aModel0;
layout(location = 5) in vec4 aModel1;
layout(location = 6) in vec4 aModel2;
layout(location = 7) in vec4 aModel3;
layout(location = 8) in vec4 aClip;
layout(location = 9) in vec4 aJoints;
uniform mat4 uViewProj;
uniform highp sampler2D uClips;
out vec3 vNormal;
out vec3 vWorld;
out vec2 vUV;
out vec4 vColour;
void main() {
  int x = int(aJoints.x + 0.5) * 3;
  int row = int(aClip.z + 0.5);
  mat4 joint = transpose(mat4(texelFetch(uClips, ivec2(x, row), 0),
                              texelFetch(uClips, ivec2(x + 1, row), 0),
                              texelFetch(uClips, ivec2(x + 2, row), 0), vec4(0.0, 0.0, 0.0, 1.0)));
  mat4 model = mat4(aModel0, aModel1, aModel2, aModel3) * joint;
  vec4 world = model * vec4(aPos, 1.0);
  vWorld = world.xyz;
  vNormal = mat3(model) * aNormal;
  vUV = vec2(0.0);
  vColour = aColour;
  gl_Position = uViewProj * world;
}
)";

}  // namespace Engine::Shaders
