/*
 * Builds triangle meshes on the CPU and hands them to the graphics backend on demand. The
 * builders, from quads to swept profiles, end in AddTriangle, which settles the winding and marks
 * the mesh dirty. After that bounds() recomputes the box and GpuHandle() uploads the arrays, each
 * with its own flag, so either can be asked for first. Code that edits the arrays directly has to
 * call MarkDirty, or both may keep answering with old data. The built-in shapes are built once and
 * cached by type.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <glm/gtc/constants.hpp>
#include <limits>
#include <memory>

#include "engine/render/Graphics.h"

namespace Engine {

Mesh::~Mesh() {
  // A mesh id belongs to the backend generation that made it. After a change of backend the same
  // number could name another mesh, so it is destroyed only while the generations match.
  if (_gpu && _generation == Graphics::Generation()) Graphics::backend().DestroyMesh(_gpu);
}

void Mesh::Clear() {
  vertices.clear();
  indices.clear();
  skin.clear();
  subMeshes.clear();
  _dirty = _boundsDirty = true;
}

SubMesh Mesh::GetSubMesh(int index) const {
  if (subMeshes.empty()) return {0, static_cast<int>(indices.size())};
  // Out-of-range indices are clamped: with two sub-meshes, index 5 gives the last one, which is
  // how surplus materials draw it again.
  return subMeshes[static_cast<size_t>(std::clamp(index, 0, SubMeshCount() - 1))];
}

const Bounds& Mesh::bounds() const {
  if (_boundsDirty) _bounds = ComputeBounds(), _boundsDirty = false;
  return _bounds;
}

Bounds Mesh::ComputeBounds() const {
  if (vertices.empty()) return {};
  // The high corner starts at minus max, because numeric_limits<float>::min() is the smallest
  // positive value and would be wrong for a mesh with only negative coordinates. Vertices at x =
  // -1 and x = 3 give centre 1 and size 4.
  glm::vec3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
  for (const Vertex& v : vertices) {
    lo = glm::min(lo, v.position);
    hi = glm::max(hi, v.position);
  }
  return {(lo + hi) * 0.5f, hi - lo};
}

void Mesh::AddTriangle(uint32_t a, uint32_t b, uint32_t c, glm::vec3 outward) {
  const glm::vec3 pa = vertices[a].position;
  // The three vertices must already be in the array, as their positions decide the order. A cross
  // product pointing away from `outward` swaps b and c; a triangle without area gives 0 and is
  // added as it stands.
  const glm::vec3 n = glm::cross(vertices[b].position - pa, vertices[c].position - pa);
  if (glm::dot(n, outward) < 0) std::swap(b, c);
  indices.insert(indices.end(), {a, b, c});
  _dirty = _boundsDirty = true;
}

void Mesh::AddQuad(glm::vec3 centre, glm::vec3 normal, glm::vec3 up, glm::vec2 halfSize,
                   glm::vec4 colour, glm::vec2 tag) {
  // Seen from outside (looking along -normal), right × up = forward = -normal.
  const glm::vec3 right = glm::cross(normal, up) * halfSize.x;
  const glm::vec3 u = up * halfSize.y;
  const auto base = static_cast<uint32_t>(vertices.size());
  // A zero tag means none and leaves the corner uvs in place; any other tag replaces them on all
  // four corners.
  const bool tagged = tag != glm::vec2(0);
  auto add = [&](glm::vec3 p, glm::vec2 uv) {
    vertices.push_back({p, normal, tagged ? tag : uv, colour});
  };
  add(centre - right - u, {0, 0});
  add(centre - right + u, {0, 1});
  add(centre + right + u, {1, 1});
  add(centre + right - u, {1, 0});
  AddTriangle(base, base + 1, base + 2, normal);
  AddTriangle(base, base + 2, base + 3, normal);
}

void Mesh::AddBox(glm::vec3 centre, glm::vec3 size, glm::vec4 colour, glm::vec2 tag) {
  // Each face gets four vertices of its own, 24 for the box, so normals stay flat up to the edges.
  // The half size is given as (along right, along up): on the x faces right runs along z, hence
  // h.z comes first there.
  const glm::vec3 h = size * 0.5f;
  const glm::vec3 x(1, 0, 0), y(0, 1, 0), z(0, 0, 1);
  AddQuad(centre - z * h.z, -z, y, {h.x, h.y}, colour, tag);
  AddQuad(centre + z * h.z, z, y, {h.x, h.y}, colour, tag);
  AddQuad(centre - x * h.x, -x, y, {h.z, h.y}, colour, tag);
  AddQuad(centre + x * h.x, x, y, {h.z, h.y}, colour, tag);
  AddQuad(centre + y * h.y, y, z, {h.x, h.z}, colour, tag);
  AddQuad(centre - y * h.y, -y, -z, {h.x, h.z}, colour, tag);
}

GpuId Mesh::GpuHandle() const {
  Backend& b = Graphics::backend();
  // This test comes before the dirty test: a new backend has none of the data, so the fresh id
  // must also be marked dirty to get its upload.
  if (_generation != Graphics::Generation()) {
    _gpu = b.CreateMesh();
    _generation = Graphics::Generation();
    _dirty = true;
  }
  if (_dirty) {
    b.UploadMesh(_gpu, vertices, indices);
    if (!skin.empty()) b.UploadSkin(_gpu, skin);
    _dirty = false;
  }
  return _gpu;
}

namespace {

struct ProfilePoint {
  float radius, y;
  glm::vec2 normal;  // (outward radial, up)
};

// Sweeps a profile (bottom to top) around the y axis.
void AddRevolution(Mesh& m, const std::vector<ProfilePoint>& profile, int segments) {
  const auto base = static_cast<uint32_t>(m.vertices.size());
  const int rows = static_cast<int>(profile.size());
  for (int r = 0; r < rows; ++r) {
    // There is one column more than there are segments. The last lies on the first but has u = 1
    // instead of 0, so the texture doesn't run backwards across the seam.
    for (int s = 0; s <= segments; ++s) {
      const float a = glm::two_pi<float>() * static_cast<float>(s) / static_cast<float>(segments);
      const glm::vec3 radial(std::sin(a), 0, std::cos(a));
      const ProfilePoint& p = profile[static_cast<size_t>(r)];
      m.vertices.push_back({radial * p.radius + glm::vec3(0, p.y, 0),
                            glm::normalize(radial * p.normal.x + glm::vec3(0, p.normal.y, 0)),
                            {static_cast<float>(s) / static_cast<float>(segments),
                             static_cast<float>(r) / static_cast<float>(rows - 1)},
                            glm::vec4(1)});
    }
  }
  const auto stride = static_cast<uint32_t>(segments + 1);
  for (uint32_t r = 0; r + 1 < static_cast<uint32_t>(rows); ++r) {
    for (uint32_t s = 0; s < static_cast<uint32_t>(segments); ++s) {
      // c and d lie one row above a and b. With base 0 and 24 segments the stride is 25, so r = 1,
      // s = 2 gives a = 27, b = 28, c = 52 and d = 53.
      const uint32_t a = base + r * stride + s, b = a + 1, c = a + stride, d = c + 1;
      // A rough outward direction is enough, since AddTriangle uses only the sign of its dot
      // product.
      const glm::vec3 out = m.vertices[a].normal + m.vertices[d].normal;
      if (m.vertices[a].position != m.vertices[b].position) m.AddTriangle(a, b, d, out);
      if (m.vertices[c].position != m.vertices[d].position) m.AddTriangle(a, d, c, out);
    }
  }
}

void AddArc(std::vector<ProfilePoint>& p, float radius, float centreY, float from, float to,
            int steps) {
  // Both ends are included, so 16 steps give 17 points. The point on the unit circle serves as the
  // normal too, whatever the radius.
  for (int i = 0; i <= steps; ++i) {
    const float t = from + (to - from) * static_cast<float>(i) / static_cast<float>(steps);
    p.push_back({radius * std::cos(t), centreY + radius * std::sin(t), {std::cos(t), std::sin(t)}});
  }
}

// The rim gets vertices of its own instead of sharing the side's, because a cap's normal points
// straight up or down while the side's is level. Both caps list their triangles in the same order,
// and AddTriangle turns those of the lower one.
void AddDisc(Mesh& m, float y, float radius, float up, int segments) {
  const auto centre = static_cast<uint32_t>(m.vertices.size());
  const glm::vec3 n(0, up, 0);
  m.vertices.push_back({{0, y, 0}, n, {0.5f, 0.5f}, glm::vec4(1)});
  for (int s = 0; s <= segments; ++s) {
    const float a = glm::two_pi<float>() * static_cast<float>(s) / static_cast<float>(segments);
    m.vertices.push_back({{radius * std::sin(a), y, radius * std::cos(a)},
                          n,
                          {0.5f + 0.5f * std::sin(a), 0.5f + 0.5f * std::cos(a)},
                          glm::vec4(1)});
  }
  for (uint32_t s = 0; s < static_cast<uint32_t>(segments); ++s)
    m.AddTriangle(centre, centre + 1 + s, centre + 2 + s, n);
}

// Tags the body's boxes as no limb: untagged faces carry their corner uvs, whose x of 1 would
// read as a leg and shear the torso and head with the walk.
constexpr glm::vec2 BodyTag{0.25f, 0};

// A blocky walker, 1.8 units tall with its feet at y = 0.
void BuildHumanoid(Mesh& m) {
  const glm::vec4 skin(0.55f, 0.75f, 0.45f, 1), shirt(0.35f, 0.3f, 0.55f, 1),
      trousers(0.3f, 0.25f, 0.2f, 1);
  const float hip = 0.85f, shoulder = 1.45f;
  m.AddBox({0, 1.15f, 0}, {0.5f, 0.6f, 0.28f}, shirt, BodyTag);
  m.AddBox({0, 1.62f, 0}, {0.32f, 0.32f, 0.32f}, skin, BodyTag);
  // Each leg is centred at half the hip height, so it reaches from 0 to 0.85, and its tag carries
  // that upper end as the joint height.
  m.AddBox({-0.13f, hip / 2, 0}, {0.2f, hip, 0.22f}, trousers, {1, hip});
  m.AddBox({0.13f, hip / 2, 0}, {0.2f, hip, 0.22f}, trousers, {2, hip});
  // Arms held forward, as the undead walk.
  m.AddBox({-0.34f, shoulder - 0.05f, 0.25f}, {0.14f, 0.14f, 0.55f}, skin, {3, shoulder});
  m.AddBox({0.34f, shoulder - 0.05f, 0.25f}, {0.14f, 0.14f, 0.55f}, skin, {4, shoulder});
}

// A box without its bottom face, which a camera above never sees.
void AddOpenBox(Mesh& m, glm::vec3 centre, glm::vec3 size, glm::vec4 colour) {
  const glm::vec3 h = size * 0.5f;
  const glm::vec3 x(1, 0, 0), y(0, 1, 0), z(0, 0, 1);
  m.AddQuad(centre - z * h.z, -z, y, {h.x, h.y}, colour, BodyTag);
  m.AddQuad(centre + z * h.z, z, y, {h.x, h.y}, colour, BodyTag);
  m.AddQuad(centre - x * h.x, -x, y, {h.z, h.y}, colour, BodyTag);
  m.AddQuad(centre + x * h.x, x, y, {h.z, h.y}, colour, BodyTag);
  m.AddQuad(centre + y * h.y, y, z, {h.x, h.z}, colour, BodyTag);
}

// The walker seen from afar: the same boxes, both legs in one, no bottoms, limbs held still.
void BuildFarHumanoid(Mesh& m) {
  const glm::vec4 skin(0.55f, 0.75f, 0.45f, 1), shirt(0.35f, 0.3f, 0.55f, 1),
      trousers(0.3f, 0.25f, 0.2f, 1);
  const float hip = 0.85f, shoulder = 1.45f;
  AddOpenBox(m, {0, 1.15f, 0}, {0.5f, 0.6f, 0.28f}, shirt);
  AddOpenBox(m, {0, 1.62f, 0}, {0.32f, 0.32f, 0.32f}, skin);
  AddOpenBox(m, {0, hip / 2, 0}, {0.46f, hip, 0.22f}, trousers);
  AddOpenBox(m, {-0.34f, shoulder - 0.05f, 0.25f}, {0.14f, 0.14f, 0.55f}, skin);
  AddOpenBox(m, {0.34f, shoulder - 0.05f, 0.25f}, {0.14f, 0.14f, 0.55f}, skin);
}

std::unique_ptr<Mesh> Build(PrimitiveType type) {
  auto m = std::make_unique<Mesh>();
  const float half = glm::half_pi<float>();
  std::vector<ProfilePoint> profile;
  switch (type) {
    case PrimitiveType::Cube:
      m->AddBox({0, 0, 0}, {1, 1, 1});
      break;
    case PrimitiveType::Quad:
      m->AddQuad({0, 0, 0}, {0, 0, -1}, {0, 1, 0}, {0.5f, 0.5f});
      break;
    case PrimitiveType::Plane:
      m->AddQuad({0, 0, 0}, {0, 1, 0}, {0, 0, 1}, {5, 5});
      break;
    case PrimitiveType::Sphere:
      AddArc(profile, 0.5f, 0, -half, half, 16);
      AddRevolution(*m, profile, 24);
      break;
    case PrimitiveType::Capsule:
      AddArc(profile, 0.5f, -0.5f, -half, 0, 8);
      // The lower arc ends at y = -0.5 and this one starts at y = 0.5 with the same radius, so the
      // sweep joins those two rows into the straight side of the capsule.
      AddArc(profile, 0.5f, 0.5f, 0, half, 8);
      AddRevolution(*m, profile, 24);
      break;
    case PrimitiveType::Cylinder:
      profile = {{0.5f, -1, {1, 0}}, {0.5f, 1, {1, 0}}};
      AddRevolution(*m, profile, 24);
      AddDisc(*m, 1, 0.5f, 1, 24);
      AddDisc(*m, -1, 0.5f, -1, 24);
      break;
    case PrimitiveType::Humanoid:
      BuildHumanoid(*m);
      break;
    case PrimitiveType::FarHumanoid:
      BuildFarHumanoid(*m);
      break;
  }
  return m;
}

}  // namespace

namespace Primitives {

const Mesh& Get(PrimitiveType type) {
  // There is one slot for each PrimitiveType, indexed by its value, so a new enumerator needs a
  // larger array. A filled slot is never replaced, which lets callers keep the reference.
  static std::unique_ptr<Mesh> cache[8];
  auto& slot = cache[static_cast<int>(type)];
  if (!slot) slot = Build(type);
  return *slot;
}

bool Parse(const std::string& name, PrimitiveType& out) {
  static const std::pair<const char*, PrimitiveType> names[] = {
      {"Cube", PrimitiveType::Cube},         {"Sphere", PrimitiveType::Sphere},
      {"Capsule", PrimitiveType::Capsule},   {"Cylinder", PrimitiveType::Cylinder},
      {"Quad", PrimitiveType::Quad},         {"Plane", PrimitiveType::Plane},
      {"Humanoid", PrimitiveType::Humanoid}, {"FarHumanoid", PrimitiveType::FarHumanoid}};
  // The match is exact and case-sensitive, and `out` is left alone when nothing fits.
  for (auto& [n, t] : names)
    if (name == n) return out = t, true;
  return false;
}

}  // namespace Primitives
}  // namespace Engine
