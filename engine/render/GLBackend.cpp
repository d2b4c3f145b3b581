/*
 * Turns the engine's draw requests into OpenGL calls. Meshes, textures and targets are created
 * first; Draw then picks a program, applies the item's state and uniforms, binds textures and the
 * vertex array, and issues the call. A shadow copy of the GL state in `_state` lets unchanged
 * bindings be skipped, so code that binds directly must update that copy too. Programs are
 * compiled on demand, and their uniform locations are kept with them. The calls need a current GL
 * context, and Init has to run before drawing.
 */
#include "engine/render/GLBackend.h"

// The browser's WebGL 2 is GLES 3.0 with its entry points linked directly.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

#include <algorithm>
#include <cstddef>
#include <glm/gtc/type_ptr.hpp>

#include "engine/platform/Log.h"
#include "engine/render/GLShaders.h"
#include "engine/render/GLSkinShaders.h"

namespace Engine {

namespace {

// GLSL wants the version directive ahead of all other code, so it is prepended here and the bodies
// carry none. ES fragment shaders have no default float precision, which is why that branch
// declares one.
std::string Versioned(bool gles, const char* body) {
  return std::string(gles ? "#version 300 es\nprecision highp float;\nprecision highp int;\n"
                          : "#version 330 core\n") +
         body;
}

// Returns 0 on failure, which GL never uses as a shader name, with the driver's log in `error`.
// The log is cut at 1023 characters, and the failed shader object is deleted here, so the caller
// has nothing to release.
unsigned CompileStage(GLenum kind, const std::string& source, std::string& error) {
  unsigned s = glCreateShader(kind);
  const char* text = source.c_str();
  glShaderSource(s, 1, &text, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    glGetShaderInfoLog(s, sizeof log, nullptr, log);
    error = log;
    glDeleteShader(s);
    return 0;
  }
  return s;
}

// Gives -1 for a name the linked program does not use. GL ignores glUniform calls on location -1,
// so callers may set such a uniform without checking.
GLint Loc(unsigned program, const char* name) {
  return glGetUniformLocation(program, name);
}

constexpr unsigned FailedProgram = ~0u;  // a variant that did not compile: not tried again

void SetFlag(GLenum capability, bool on) {
  if (on)
    glEnable(capability);
  else
    glDisable(capability);
}

}  // namespace

GLBackend::GLBackend(bool gles) : _gles(gles) {}

// The context must still be current here. GL ignores the name 0 in these deletes, so meshes
// without skin data and targets without a depth buffer need no special case. Textures are not
// tracked by this class and have to be released through DestroyTexture.
GLBackend::~GLBackend() {
  for (auto& [id, m] : _meshes) {
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ibo);
    glDeleteBuffers(1, &m.skin);
  }
  for (auto& [id, t] : _targets) {
    glDeleteFramebuffers(1, &t.fbo);
    glDeleteRenderbuffers(1, &t.depth);
  }
  for (auto& [p, info] : _programs) glDeleteProgram(p);
  glDeleteBuffers(1, &_instanceBuffer);
}

bool GLBackend::Init(std::string& error) {
  // The variants the game draws most, so a fault in the shaders shows at start-up.
  DrawItem lit;
  // Only the fields VariantFor looks at matter for these two items; nothing is drawn. A single
  // instance is enough to make the second one count as instanced.
  lit.shading = Shading::Lambert;
  DrawItem crowd = lit;
  const InstanceData one;
  crowd.instances = {&one, 1};
  for (const DrawItem* item : {&lit, &crowd})
    if (!VariantFor(*item)) return error = "the standard shaders do not compile", false;
  glGenBuffers(1, &_instanceBuffer);
  // Equal depth has to pass: a full-screen pass placed on the far plane has depth 1, the same as a
  // cleared buffer, and GL_LESS would reject it.
  glDepthFunc(GL_LEQUAL);
  // Rows are tightly packed. With GL's default alignment of 4, a 5-pixel-wide R8 image would be
  // read as 8 bytes per row and come out sheared.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  // Our world is left-handed and the projections keep that, so front faces
  // arrive clockwise on screen.
  glFrontFace(GL_CW);
  return true;
}

// Links both stages and registers the program in `_programs`, where SetUniforms later finds its
// locations. Returns the GL program name itself, or 0 with the reason in `error`; every failure
// path frees what was made so far.
unsigned GLBackend::Compile(const std::string& vertex, const std::string& fragment,
                            std::string& error) {
  unsigned vs = CompileStage(GL_VERTEX_SHADER, Versioned(_gles, vertex.c_str()), error);
  if (!vs) return 0;
  unsigned fs = CompileStage(GL_FRAGMENT_SHADER, Versioned(_gles, fragment.c_str()), error);
  if (!fs) return glDeleteShader(vs), 0;
  unsigned p = glCreateProgram();
  glAttachShader(p, vs);
  glAttachShader(p, fs);
  glLinkProgram(p);
  // Deleting an attached shader only marks it; GL frees it together with the program, so no shader
  // names need to be kept.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    glGetProgramInfoLog(p, sizeof log, nullptr, log);
    error = log;
    glDeleteProgram(p);
    return 0;
  }
  ProgramInfo& info = _programs[p];
  info.model = Loc(p, "uModel");
  info.viewProj = Loc(p, "uViewProj");
  info.normalMat = Loc(p, "uNormalMat");
  info.uv = Loc(p, "uUV");
  info.colour = Loc(p, "uColour");
  LookUpLightUniforms(p, info);
  info.params = Loc(p, "uParams");
  info.texel = Loc(p, "uTexel");
  info.joints = Loc(p, "uJoints");
  // Samplers keep their units for the program's life.
  UseProgram(p);
  // glUniform1i writes to the program in use, hence the UseProgram just before. Names sharing a
  // unit belong to different kinds of program: uTex and uSource both read unit 0, uTex2 and uClips
  // both read unit 1.
  glUniform1i(Loc(p, "uTex"), 0);
  glUniform1i(Loc(p, "uSource"), 0);
  glUniform1i(Loc(p, "uTex2"), 1);
  glUniform1i(Loc(p, "uClips"), 1);
  glUniform1i(Loc(p, "uShadowMap"), 2);
  return p;
}

namespace {

// In VertexStage's order: 0 standard, 1 crowd walkers, 2 rigid copies, 3 skinned, 4 crowd
// walkers with baked clips.
int VertexKind(const DrawItem& item) {
  return static_cast<int>(VertexStageOf(item));
}

// A vertex stage's source, with the joint count the skinned stages read.
std::string VertexSource(int kind) {
  // Indexed by the stage's number, so the order here must follow VertexStage; a new stage needs an
  // entry in the same position.
  static const char* const sources[] = {Shaders::StandardVertex, Shaders::CrowdVertex,
                                        Shaders::RigidInstancedVertex, Shaders::SkinnedVertex,
                                        Shaders::CrowdClipVertex};
  const auto stage = static_cast<VertexStage>(kind);
  const bool instanced = stage == VertexStage::Crowd || stage == VertexStage::RigidCopies ||
                         stage == VertexStage::CrowdClips;
  // The order of the pieces matters: Emit in VertexOutputs reads aColour from VertexInputs, and
  // the stage's main calls Emit and, when instanced, InstanceModel, so each must be declared
  // before its use.
  return "#define MAX_JOINTS " + std::to_string(GLBackend::MaxJoints) + "\n" +
         Shaders::VertexInputs + (instanced ? Shaders::InstanceInputs : "") +
         Shaders::VertexOutputs + sources[kind];
}

}  // namespace

// Finds the built-in program for an item, compiling it the first time. Kind 1 with a coverage
// texture (mode 2) and shading 1 lands in slot (1 * 3 + 2) * 3 + 1 = 16; the highest, kind 4, mode
// 2, shading 2, is 44, the last of the 45. A fourth shading or texture mode would make slots
// collide unless the factors and the array grow. Depth-only items ignore texture and shading, so
// they need one slot per kind.
unsigned GLBackend::VariantFor(const DrawItem& item) {
  const int kind = VertexKind(item);
  const int texMode = item.texture == 0 ? 0 : (item.coverageTexture ? 2 : 1);
  const int shading = static_cast<int>(item.shading);
  unsigned& slot = item.depthOnly
                       ? _depthVariants[static_cast<size_t>(kind)]
                       : _variants[static_cast<size_t>((kind * 3 + texMode) * 3 + shading)];
  // Zero means not tried yet. A failure is stored as FailedProgram, so it is logged once rather
  // than at each draw, and callers receive 0 and skip the item.
  if (slot == 0) {
    std::string error;
    const std::string fragment =
        item.depthOnly ? std::string(Shaders::DepthOnlyFragment)
                       : "#define TEX_MODE " + std::to_string(texMode) + "\n#define SHADING " +
                             std::to_string(shading) + "\n" + Shaders::StandardFragment;
    slot = Compile(VertexSource(kind), fragment, error);
    if (!slot) {
      Log::Error("A built-in shader variant does not compile: {}", error);
      slot = FailedProgram;
    }
  }
  return slot == FailedProgram ? 0 : slot;
}

// Nothing is sent to GL here. Each program compares its own lightVersion with this counter when it
// is next drawn with; programs start at -1 and the counter at 0, so a new program gets the light
// on its first draw.
void GLBackend::SetLight(const LightParams& light) {
  if (light == _light) return;
  _light = light;
  ++_lightVersion;
}

void GLBackend::UseProgram(unsigned program) {
  if (_state.program == program) return;
  glUseProgram(program);
  _state.program = program;
}

// `unit` must be 0, 1 or 2, the slots `_state.textures` has. Restoring unit 0 matters because
// UploadTexture binds without choosing a unit and records the result under unit 0.
void GLBackend::BindTexture(int unit, unsigned texture) {
  unsigned& bound = _state.textures[static_cast<size_t>(unit)];
  if (bound == texture) return;
  // Unit 0 stays the active one between calls.
  if (unit != 0) glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
  glBindTexture(GL_TEXTURE_2D, texture);
  if (unit != 0) glActiveTexture(GL_TEXTURE0);
  bound = texture;
}

void GLBackend::BindVertexArray(unsigned vao) {
  if (_state.vao == vao) return;
  glBindVertexArray(vao);
  _state.vao = vao;
}

// The body follows FullScreenHeader, so it can use uSource, uTex2, uParams, uTexel and vUV, must
// write fragColour, and must not declare these again.
GpuId GLBackend::CreateProgram(const std::string& fragmentBody, std::string& error) {
  return Compile(Shaders::FullScreenVertex, std::string(Shaders::FullScreenHeader) + fragmentBody,
                 error);
}

// Unlike CreateProgram, no header is added: the body declares its own uniforms, its output and
// whichever of the vertex stage's outputs it reads.
GpuId GLBackend::CreateSceneProgram(const std::string& fragmentBody, VertexStage stage,
                                    std::string& error) {
  return Compile(VertexSource(static_cast<int>(stage)), fragmentBody, error);
}

GpuId GLBackend::CreateMesh() {
  MeshBuffers m;
  glGenVertexArrays(1, &m.vao);
  glGenBuffers(1, &m.vbo);
  glGenBuffers(1, &m.ibo);
  glBindVertexArray(m.vao);
  glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
  // The index buffer binding is stored in the vertex array, so it has to be made while that array
  // is bound; Draw then only needs to bind the array.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
  const auto stride = static_cast<GLsizei>(sizeof(Vertex));
  // Locations 0 to 3 match the layout qualifiers in VertexInputs. Each pointer call also captures
  // the buffer bound to GL_ARRAY_BUFFER at that moment.
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(Vertex, position));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(Vertex, normal));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(Vertex, uv));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(Vertex, colour));
  glBindVertexArray(0);
  // The array was bound without going through BindVertexArray, so the cached value is brought back
  // in line with GL.
  _state.vao = 0;
  // Ids count up from 1, so 0 never names a mesh, and ids of destroyed meshes are not handed out
  // again.
  _meshes[++_nextMesh] = m;
  return _nextMesh;
}

// Replaces the mesh's whole contents, so sizes may differ from the previous upload. An unknown id
// is ignored.
void GLBackend::UploadMesh(GpuId mesh, std::span<const Vertex> vertices,
                           std::span<const uint32_t> indices) {
  auto it = _meshes.find(mesh);
  if (it == _meshes.end()) return;
  // Must precede the index upload: GL_ELEMENT_ARRAY_BUFFER refers to the bound vertex array's
  // index buffer, and another mesh's indices could be overwritten otherwise.
  glBindVertexArray(it->second.vao);
  glBindBuffer(GL_ARRAY_BUFFER, it->second.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size_bytes()), vertices.data(),
               GL_DYNAMIC_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size_bytes()),
               indices.data(), GL_DYNAMIC_DRAW);
  glBindVertexArray(0);
  _state.vao = 0;
  it->second.indexCount = static_cast<int>(indices.size());
}

void GLBackend::UploadSkin(GpuId mesh, std::span<const SkinVertex> skin) {
  auto it = _meshes.find(mesh);
  if (it == _meshes.end()) return;
  MeshBuffers& m = it->second;
  glBindVertexArray(m.vao);
  // The first upload creates the buffer and records attributes 9 and 10 in the vertex array, after
  // the instance attributes at 4 to 8. Later uploads only replace the data, since the buffer name
  // stays the same.
  if (!m.skin) {
    glGenBuffers(1, &m.skin);
    glBindBuffer(GL_ARRAY_BUFFER, m.skin);
    const auto stride = static_cast<GLsizei>(sizeof(SkinVertex));
    glEnableVertexAttribArray(9);
    glVertexAttribPointer(9, 4, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(SkinVertex, joints));
    glEnableVertexAttribArray(10);
    glVertexAttribPointer(10, 4, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(SkinVertex, weights));
  }
  glBindBuffer(GL_ARRAY_BUFFER, m.skin);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(skin.size_bytes()), skin.data(),
               GL_DYNAMIC_DRAW);
  glBindVertexArray(0);
  _state.vao = 0;
}

void GLBackend::DestroyMesh(GpuId mesh) {
  auto it = _meshes.find(mesh);
  if (it == _meshes.end()) return;
  if (_state.vao == it->second.vao) _state.vao = 0;  // deleting the bound array unbinds it
  glDeleteVertexArrays(1, &it->second.vao);
  glDeleteBuffers(1, &it->second.vbo);
  glDeleteBuffers(1, &it->second.ibo);
  glDeleteBuffers(1, &it->second.skin);
  _meshes.erase(it);
}

GpuId GLBackend::CreateTexture(int width, int height, TextureFormat format, const void* pixels,
                               bool repeat, bool linear) {
  unsigned t = 0;
  glGenTextures(1, &t);
  UploadTexture(t, width, height, format, pixels);
  const GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  const GLint filter = linear ? GL_LINEAR : GL_NEAREST;
  // UploadTexture left the texture bound on unit 0, so these settings reach it. The minifying
  // filter must be set: GL's default expects mipmaps, none are made here, and the texture would
  // count as incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  return t;
}

// Reallocates the storage, so size and format may change while the id stays valid. Null `pixels`
// allocates without filling, and the contents are then undefined. Formats other than the three
// tested are stored as RGBA8.
void GLBackend::UploadTexture(GpuId texture, int width, int height, TextureFormat format,
                              const void* pixels) {
  glBindTexture(GL_TEXTURE_2D, texture);
  _state.textures[0] = texture;
  if (format == TextureFormat::R8)
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, pixels);
  else if (format == TextureFormat::RGBA16F)
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA16F, width, height, 0, GL_RGBA, GL_HALF_FLOAT, pixels);
  else if (format == TextureFormat::RGBA32F)
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA32F, width, height, 0, GL_RGBA, GL_FLOAT, pixels);
  else
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
}

void GLBackend::DestroyTexture(GpuId texture) {
  for (unsigned& bound : _state.textures)  // deleting a bound texture unbinds it
    if (bound == texture) bound = 0;
  glDeleteTextures(1, &texture);
}

// The colour texture stays the caller's: DestroyTarget frees only the framebuffer and its depth
// buffer. It should already have storage of width by height. An incomplete target is logged, but
// an id is returned all the same.
GpuId GLBackend::CreateTarget(GpuId colourTexture, int width, int height, bool depth) {
  TargetBuffers t;
  glGenFramebuffers(1, &t.fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colourTexture, 0);
  if (depth) {
    glGenRenderbuffers(1, &t.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);
  }
  // A colour format the driver cannot draw into (half floats on some GLES) shows here.
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
    Log::Error("A {}x{} render target is incomplete on this driver", width, height);
  // Creating a target leaves the default framebuffer bound, so a caller in the middle of a pass
  // has to bind its own target again.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  _state.framebuffer = 0;
  _targets[++_nextTarget] = t;
  return _nextTarget;
}

void GLBackend::DestroyTarget(GpuId target) {
  auto it = _targets.find(target);
  if (it == _targets.end()) return;
  if (_state.framebuffer == it->second.fbo) _state.framebuffer = 0;  // deleting unbinds it
  glDeleteFramebuffers(1, &it->second.fbo);
  glDeleteRenderbuffers(1, &it->second.depth);
  _targets.erase(it);
}

// An id not in `_targets`, 0 included, selects the default framebuffer. Binding the current target
// again returns early and is not counted as a switch.
void GLBackend::BindTarget(GpuId target) {
  auto it = _targets.find(target);
  const unsigned fbo = it == _targets.end() ? 0 : it->second.fbo;
  if (fbo == _state.framebuffer) return;
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  _state.framebuffer = fbo;
  _stats.targetSwitches += 1;
}

void GLBackend::SetViewport(int x, int y, int width, int height) {
  glViewport(x, y, width, height);
}

// The rectangle is ignored when disabling. While enabled, the scissor limits Clear as well as
// draws.
void GLBackend::SetScissor(bool enabled, int x, int y, int width, int height) {
  if (!enabled) return glDisable(GL_SCISSOR_TEST);
  glEnable(GL_SCISSOR_TEST);
  glScissor(x, y, width, height);
}

void GLBackend::Clear(bool colour, const glm::vec4& value, bool depth) {
  GLbitfield bits = 0;
  if (colour) {
    glClearColor(value.r, value.g, value.b, value.a);
    bits |= GL_COLOR_BUFFER_BIT;
  }
  if (depth) {
    // glClear obeys the depth mask, so after a draw with depthWrite off the depth buffer would
    // keep its old contents. The cache is updated so that the next ApplyState compares with the
    // real state.
    glDepthMask(GL_TRUE);
    _state.depthWrite = 1;
    bits |= GL_DEPTH_BUFFER_BIT;
  }
  if (bits) glClear(bits);
}

// The cached values start at -1, which equals neither 0 nor 1 nor a blend mode, so the first draw
// sets everything whatever state the context arrived in.
void GLBackend::ApplyState(const DrawItem& item) {
  if (_state.depthTest != item.depthTest) SetFlag(GL_DEPTH_TEST, item.depthTest);
  if (_state.depthWrite != item.depthWrite) glDepthMask(item.depthWrite ? GL_TRUE : GL_FALSE);
  if (_state.cullBack != item.cullBack) SetFlag(GL_CULL_FACE, item.cullBack);
  _state.depthTest = item.depthTest, _state.depthWrite = item.depthWrite;
  _state.cullBack = item.cullBack;
  if (_state.blend == static_cast<int>(item.blend)) return;
  _state.blend = static_cast<int>(item.blend);
  switch (item.blend) {
    case Blend::Opaque:
      glDisable(GL_BLEND);
      break;
    case Blend::Alpha:
      glEnable(GL_BLEND);
      // Alpha gets its own factors so the target accumulates coverage. Alpha 0.5 drawn over 0.5
      // gives 0.5 + 0.5 * 0.5 = 0.75; with the colour factors it would be 0.5 * 0.5 + 0.5 * 0.5 =
      // 0.5.
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      break;
    case Blend::Additive:
      glEnable(GL_BLEND);
      glBlendFunc(GL_SRC_ALPHA, GL_ONE);
      break;
  }
}

// Program `p` must already be in use, because glUniform writes to the current program. The
// location tests also avoid computing values the program does not read.
void GLBackend::SetUniforms(unsigned p, const DrawItem& item) {
  ProgramInfo& info = _programs[p];
  if (info.model >= 0) glUniformMatrix4fv(info.model, 1, GL_FALSE, glm::value_ptr(item.model));
  if (info.viewProj >= 0)
    glUniformMatrix4fv(info.viewProj, 1, GL_FALSE, glm::value_ptr(item.viewProj));
  if (info.normalMat >= 0) {  // gone from variants that never read a normal
    // The inverse transpose keeps normals perpendicular to their surface under uneven scaling: a
    // model scaled by (2, 1, 1) scales normals by (0.5, 1, 1). The shader normalises the length
    // afterwards where it lights.
    const glm::mat3 normalMat = glm::transpose(glm::inverse(glm::mat3(item.model)));
    glUniformMatrix3fv(info.normalMat, 1, GL_FALSE, glm::value_ptr(normalMat));
  }
  if (info.uv >= 0) glUniform4fv(info.uv, 1, glm::value_ptr(item.uvTransform));
  if (info.colour >= 0) glUniform4fv(info.colour, 1, glm::value_ptr(item.colour));
  if (info.lightVersion != _lightVersion) {
    SetLightUniforms(info);
    info.lightVersion = _lightVersion;
  }
  // The count of 2 uploads params[0] and params[1] together, so they must be adjacent in memory.
  if (info.params >= 0) glUniform4fv(info.params, 2, glm::value_ptr(item.params[0]));
  if (info.texel >= 0) glUniform2fv(info.texel, 1, glm::value_ptr(item.texelSize));
  // Capped at MaxJoints, the value VertexSource defines as MAX_JOINTS; joints beyond it are
  // dropped.
  if (info.joints >= 0 && !item.joints.empty())
    glUniformMatrix4fv(info.joints,
                       static_cast<GLsizei>(std::min<size_t>(item.joints.size(), MaxJoints)),
                       GL_FALSE, glm::value_ptr(item.joints[0]));
}

// The mesh's vertex array must be bound before this call, since the attribute layout is recorded
// into whichever array is current.
void GLBackend::BindInstances(MeshBuffers& mesh, std::span<const InstanceData> instances) {
  glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size_bytes()), instances.data(),
               GL_STREAM_DRAW);
  if (mesh.instancing) return;
  // The instance buffer object never changes, so each mesh's vertex array
  // learns its layout once.
  mesh.instancing = true;
  const auto stride = static_cast<GLsizei>(sizeof(InstanceData));
  // Five vec4s at locations 4 to 8 and byte offsets 0, 16, 32, 48 and 64: the four matrix columns,
  // then aClip. InstanceData must begin with them in that order. The divisor of 1 advances them
  // once per copy instead of once per vertex.
  for (int i = 0; i < 5; ++i) {
    const GLuint loc = static_cast<GLuint>(4 + i);
    glEnableVertexAttribArray(loc);
    glVertexAttribPointer(loc, 4, GL_FLOAT, GL_FALSE, stride,
                          (void*)(sizeof(glm::vec4) * static_cast<size_t>(i)));
    glVertexAttribDivisor(loc, 1);
  }
}

void GLBackend::Draw(const DrawItem& item) {
  auto it = _meshes.find(item.mesh);
  if (it == _meshes.end()) return;
  MeshBuffers& mesh = it->second;
  // A negative indexCount means everything from indexStart on: a mesh of 36 indices started at 12
  // draws 24. A start at or past the end leaves nothing, and the draw is skipped.
  const int count = item.indexCount < 0 ? mesh.indexCount - item.indexStart : item.indexCount;
  if (count <= 0) return;
  const bool instanced = !item.instances.empty();
  const unsigned program = item.program ? item.program : VariantFor(item);
  if (!program) return;
  ApplyState(item);
  UseProgram(program);
  SetUniforms(program, item);
  // Both textures use unit 1, so when an item has its own program and a clip texture, the clip
  // texture bound second wins.
  if (item.program) BindTexture(1, item.texture2);
  if (item.clipTexture) BindTexture(1, item.clipTexture);
  // The map is never sampled while it is being drawn.
  if (!item.depthOnly && _light.shadow.enabled) BindTexture(2, _light.shadow.depthTexture);
  BindTexture(0, item.texture);
  BindVertexArray(mesh.vao);
  // GL takes this argument as a byte offset into the bound index buffer, passed as a pointer:
  // indexStart 12 becomes 48.
  const void* offset = (void*)(sizeof(uint32_t) * static_cast<size_t>(item.indexStart));
  if (instanced) {
    BindInstances(mesh, item.instances);
    glDrawElementsInstanced(GL_TRIANGLES, count, GL_UNSIGNED_INT, offset,
                            static_cast<GLsizei>(item.instances.size()));
    _stats.instances += static_cast<int>(item.instances.size());
    _stats.triangles += count / 3 * static_cast<int>(item.instances.size());
  } else {
    glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, offset);
    _stats.triangles += count / 3;
  }
  _stats.drawCalls += 1;
}

// Copies from the currently bound framebuffer, starting at (x, y) from its lower-left corner, to
// the texture's origin. The texture must already have storage of at least width by height, as this
// call allocates none.
void GLBackend::CopyToTexture(GpuId texture, int x, int y, int width, int height) {
  BindTexture(0, texture);
  glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, x, y, width, height);
}

bool GLBackend::ReadPixels(int x, int y, int width, int height, std::vector<uint8_t>& rgba) {
  rgba.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  // Drains errors left by earlier calls, so the check at the end reports on this read alone. The
  // result has 4 bytes per pixel with the bottom row first.
  for (GLenum e = glGetError(); e != GL_NO_ERROR; e = glGetError())
    Log::Warning("GL error {:#x} before a read-back", e);
  glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  return glGetError() == GL_NO_ERROR;
}

}  // namespace Engine
