#pragma once
/// \file
/// The vertex stages of skinned meshes, kept apart from the standard shaders they share the
/// inputs, the outputs and the fragment stage with.
namespace Engine::Shaders {

// One skinned mesh: up to four joints per vertex from the draw's joint matrices.
inline constexpr const char* SkinnedVertex = R"(
layout(location = 9) in vec4 aJoints;
layout(location = 10) in vec4 aWeights;
uniform mat4 uModel;
uniform mat3 uNormalMat;
uniform vec4 uUV;
uniform mat4 uJoints[MAX_JOINTS];
void main() {
  mat4 skin = aWeights.x * uJoints[int(aJoints.x)] + aWeights.y * uJoints[int(aJoints.y)] +
              aWeights.z * uJoints[int(aJoints.z)] + aWeights.w * uJoints[int(aJoints.w)];
  Emit(uModel * (skin * vec4(aPos, 1.0)), uNormalMat * (mat3(skin) * aNormal),
       aUV * uUV.xy + uUV.zw);
}
)";

// The crowd of a skinned mesh whose clips are baked: each instance's clip.z is its frame's row
// in uClips, which holds three texels (the rows of a 3x4 matrix) per joint. Crowd meshes bind
// each vertex to one joint, so a vertex reads three texels.
inline constexpr const char* CrowdClipVertex = R"(
layout(location = 8) in vec4 aClip;
layout(location = 9) in vec4 aJoints;
uniform highp sampler2D uClips;
void main() {
  int x = int(aJoints.x + 0.5) * 3;
  int row = int(aClip.z + 0.5);
  mat4 joint = transpose(mat4(texelFetch(uClips, ivec2(x, row), 0),
                              texelFetch(uClips, ivec2(x + 1, row), 0),
                              texelFetch(uClips, ivec2(x + 2, row), 0), vec4(0.0, 0.0, 0.0, 1.0)));
  mat4 model = InstanceModel() * joint;
  Emit(model * vec4(aPos, 1.0), mat3(model) * aNormal, vec2(0.0));
}
)";

}  // namespace Engine::Shaders
