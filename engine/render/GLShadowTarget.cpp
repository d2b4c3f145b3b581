// The GL backend's part of light and air: the shadow map's depth target and the uniforms of
// the light, the hemisphere ambient, the fog and the shadow.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

#include <algorithm>
#include <glm/gtc/type_ptr.hpp>

#include "engine/render/GLBackend.h"

namespace Engine {

// The returned id is the backend's own target number, the key into _targets, and not GL's
// framebuffer name; depthTexture receives the GL texture name itself.
GpuId GLBackend::CreateShadowTarget(int size, GpuId& depthTexture) {
  unsigned texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT,
               GL_UNSIGNED_INT, nullptr);
  // Compared on sampling, filtered: each lookup gives the lit share of four texels.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  // A lookup past the map's border reads the edge texel instead of wrapping round to the opposite
  // side.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // Sampling returns a comparison instead of a depth: with 0.50 stored, a reference of 0.49 passes
  // as lit and 0.51 fails.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  // The bind above went straight to GL, so the cached state is brought in line; this counts on
  // unit 0 being the active one.
  _state.textures[0] = texture;
  TargetBuffers t;
  glGenFramebuffers(1, &t.fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture, 0);
  const GLenum none = GL_NONE;
  // There is no colour attachment, so drawing and reading colour are both switched off. These
  // settings belong to the bound framebuffer and must come before it is unbound.
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  _state.framebuffer = 0;
  _targets[++_nextTarget] = t;
  depthTexture = texture;
  return _nextTarget;
}

// A uniform the program lacks, or that its compiler dropped, gets -1, which SetLightUniforms tests
// for.
void GLBackend::LookUpLightUniforms(unsigned p, ProgramInfo& info) const {
  info.lightDir = glGetUniformLocation(p, "uLightDir");
  info.lightColour = glGetUniformLocation(p, "uLightColour");
  info.ambient = glGetUniformLocation(p, "uAmbient");
  info.ambientGround = glGetUniformLocation(p, "uAmbientGround");
  info.eye = glGetUniformLocation(p, "uEye");
  info.fogColour = glGetUniformLocation(p, "uFogColour");
  info.fog = glGetUniformLocation(p, "uFog");
  info.shadowMatrix = glGetUniformLocation(p, "uShadowMatrix");
  info.shadow = glGetUniformLocation(p, "uShadow");
}

// The program that info describes must be in use, because glUniform calls write to the current
// program.
void GLBackend::SetLightUniforms(const ProgramInfo& info) const {
  const LightParams& l = _light;
  if (info.lightDir >= 0) glUniform3fv(info.lightDir, 1, glm::value_ptr(l.direction));
  if (info.lightColour >= 0) glUniform3fv(info.lightColour, 1, glm::value_ptr(l.colour));
  if (info.ambient >= 0) glUniform3fv(info.ambient, 1, glm::value_ptr(l.ambient));
  if (info.ambientGround >= 0) glUniform3fv(info.ambientGround, 1, glm::value_ptr(l.ambientGround));
  if (info.eye >= 0) glUniform3fv(info.eye, 1, glm::value_ptr(l.eye));
  if (info.fogColour >= 0) glUniform3fv(info.fogColour, 1, glm::value_ptr(l.fog.colour));
  if (info.fog >= 0) {
    // The floor keeps the reciprocal finite: start 20 and end 120 give 0.01, while an end at or
    // before the start gives 1000, a nearly hard edge.
    const float range = std::max(l.fog.end - l.fog.start, 1e-3f);
    glUniform4f(info.fog, l.fog.start, 1.0f / range, l.fog.density, l.fog.enabled ? 1.0f : 0.0f);
  }
  if (info.shadowMatrix >= 0)
    glUniformMatrix4fv(info.shadowMatrix, 1, GL_FALSE, glm::value_ptr(l.shadow.worldToMap));
  if (info.shadow >= 0) {
    // The last component is only padding; DrawShadowMap supplies the bias in map depth, 0.0006.
    glUniform4f(info.shadow, l.shadow.enabled ? 1.0f : 0.0f, l.shadow.strength, l.shadow.bias, 0);
  }
}

}  // namespace Engine
