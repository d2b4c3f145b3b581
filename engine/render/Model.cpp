// The one translation unit that builds tinygltf. Files are read through the
// asset system, so tinygltf never touches the file system itself, and images
// go through the stb_image the engine already links. The engine's headers come
// first: tinygltf would otherwise include nlohmann's JSON with hidden visibility.
#include "engine/render/Model.h"

#include <fstream>  // tinygltf uses it without including it

#define TINYGLTF_IMPLEMENTATION
#define TINYGLTF_NO_FS
#define TINYGLTF_NO_STB_IMAGE_WRITE
#define TINYGLTF_NO_EXTERNAL_IMAGE
#include "engine/render/ModelGltf.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/assets/Assets.h"

namespace Engine {

using Gltf::MirrorX;

namespace {

// Values are clamped first, so a factor above 1 gives 1. Near black the curve is a straight line,
// and above that a power: 0.5 takes the second branch and becomes about 0.735.
float LinearToSrgb(float c) {
  c = std::clamp(c, 0.0f, 1.0f);
  return c <= 0.0031308f ? c * 12.92f : 1.055f * std::pow(c, 1 / 2.4f) - 0.055f;
}

// Alpha is passed through as it is, since it measures coverage and not light.
glm::vec4 ToSrgb(glm::vec4 linear) {
  return {LinearToSrgb(linear.r), LinearToSrgb(linear.g), LinearToSrgb(linear.b), linear.a};
}

}  // namespace

// Follows an accessor to its buffer view and buffer, checking each index on the way, and hands
// back the first element and the step between elements. `first` points into `g`, so it is good
// only while `g` lives. With a count of 0 the range isn't checked, and the caller must read
// nothing.
bool Gltf::Elements(const tinygltf::Model& g, const tinygltf::Accessor& a, const std::string& name,
                    size_t elementSize, const unsigned char*& first, size_t& stride,
                    std::string& error) {
  if (a.bufferView < 0 || a.bufferView >= static_cast<int>(g.bufferViews.size()))
    return error = name + " names no buffer view", false;
  const tinygltf::BufferView& v = g.bufferViews[static_cast<size_t>(a.bufferView)];
  if (v.buffer < 0 || v.buffer >= static_cast<int>(g.buffers.size()))
    return error = name + " names a buffer that does not exist", false;
  const std::vector<unsigned char>& data = g.buffers[static_cast<size_t>(v.buffer)].data;
  // A byteStride of 0 means tightly packed, so three floats step by 12 bytes.
  stride = v.byteStride ? v.byteStride : elementSize;
  const size_t start = v.byteOffset + a.byteOffset;
  // The last element needs only its own size, not a full stride: three 12-byte elements at stride
  // 32 end at 2 * 32 + 12 = 76, not 96. Testing the count first keeps count - 1 from wrapping
  // round at 0. The second half checks that the view itself lies within the buffer.
  if (a.count > 0 && (start + stride * (a.count - 1) + elementSize > v.byteOffset + v.byteLength ||
                      v.byteOffset + v.byteLength > data.size()))
    return error = name + " reaches past the end of its buffer", false;
  first = data.data() + start;
  return true;
}

bool Gltf::ReadFloats(const tinygltf::Model& g, int index, int width, std::vector<float>& out,
                      std::string& error) {
  if (index < 0 || index >= static_cast<int>(g.accessors.size()))
    return error = "accessor " + std::to_string(index) + " does not exist", false;
  const tinygltf::Accessor& a = g.accessors[static_cast<size_t>(index)];
  const std::string name = "accessor " + std::to_string(index);
  // The width must match exactly, because callers step through `out` in groups of `width`.
  if (tinygltf::GetNumComponentsInType(static_cast<uint32_t>(a.type)) != width)
    return error = name + " has " +
                   std::to_string(tinygltf::GetNumComponentsInType(static_cast<uint32_t>(a.type))) +
                   " components, expected " + std::to_string(width),
           false;
  // A sparse accessor keeps some of its values outside the buffer view, so reading the view alone
  // would give wrong data.
  if (a.sparse.isSparse) return error = name + " is sparse, which is not supported", false;
  const bool isFloat = a.componentType == TINYGLTF_COMPONENT_TYPE_FLOAT;
  // Integers are accepted only when flagged as normalised, because they are scaled to 0..1 below:
  // a byte of 255 becomes 1, and a short of 65535 does too.
  const bool isByte = a.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE && a.normalized;
  const bool isShort = a.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT && a.normalized;
  if (!isFloat && !isByte && !isShort)
    return error = name + " is neither float nor normalised unsigned integers", false;
  const size_t component = isFloat ? 4 : isShort ? 2 : 1;
  const unsigned char* first = nullptr;
  size_t stride = 0;
  if (!Elements(g, a, name, component * static_cast<size_t>(width), first, stride, error))
    return false;
  out.resize(a.count * static_cast<size_t>(width));
  for (size_t i = 0; i < a.count; ++i) {
    const unsigned char* p = first + stride * i;
    for (size_t c = 0; c < static_cast<size_t>(width); ++c) {
      float f;
      if (isFloat) {
        // Copied instead of read through a cast pointer, since nothing here guarantees that the
        // bytes are aligned for a float.
        std::memcpy(&f, p + c * 4, 4);
      } else if (isShort) {
        uint16_t s;
        std::memcpy(&s, p + c * 2, 2);
        f = static_cast<float>(s) / 65535.0f;
      } else {
        f = static_cast<float>(p[c]) / 255.0f;
      }
      out[i * static_cast<size_t>(width) + c] = f;
    }
  }
  return true;
}

namespace {

using Gltf::ReadFloats;

// Fills `out` with indices that are all below `vertexCount`, so the caller can use them without
// another check. They count from the primitive's own first vertex, and AddPrimitive shifts them to
// their place in the shared mesh.
bool ReadIndices(const tinygltf::Model& g, int index, size_t vertexCount,
                 std::vector<uint32_t>& out, std::string& error) {
  out.clear();
  if (index < 0) {  // not indexed: the vertices in order
    for (size_t i = 0; i < vertexCount; ++i) out.push_back(static_cast<uint32_t>(i));
    return true;
  }
  if (index >= static_cast<int>(g.accessors.size()))
    return error = "index accessor " + std::to_string(index) + " does not exist", false;
  const tinygltf::Accessor& a = g.accessors[static_cast<size_t>(index)];
  const std::string name = "index accessor " + std::to_string(index);
  if (a.type != TINYGLTF_TYPE_SCALAR) return error = name + " is not scalar", false;
  // A size of 0 stands for a component type that can't be an index and is refused on the next
  // line.
  const size_t size = a.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT     ? 4
                      : a.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT ? 2
                      : a.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE  ? 1
                                                                                  : 0;
  if (!size) return error = name + " is not of unsigned integers", false;
  if (a.sparse.isSparse) return error = name + " names no buffer view", false;
  const unsigned char* first = nullptr;
  size_t stride = 0;
  if (!Gltf::Elements(g, a, name, size, first, stride, error)) return false;
  for (size_t i = 0; i < a.count; ++i) {
    // Must start at zero for each index: a one- or two-byte copy fills only the low bytes and
    // leaves the rest as they were.
    uint32_t value = 0;
    std::memcpy(&value, first + stride * i, size);  // little-endian, as glTF is
    if (value >= vertexCount) return error = name + " names a vertex that does not exist", false;
    out.push_back(value);
  }
  return true;
}

// The node's rest pose, mirrored into this world: a matrix is split into its parts.
void SetRest(const tinygltf::Node& n, ModelNode& node) {
  glm::mat4 m(1);
  // A full matrix wins over separate parts, which are then not looked at. Both glTF and glm store
  // columns one after another, so the 16 numbers are copied in order.
  if (n.matrix.size() == 16) {
    for (int i = 0; i < 16; ++i)
      glm::value_ptr(m)[i] = static_cast<float>(n.matrix[static_cast<size_t>(i)]);
    // Mirroring on both sides turns a transform between file spaces into one between mirrored
    // spaces. The inner mirrors cancel when a parent is multiplied by its child, so a chain of
    // nodes still composes.
    m = MirrorX * m * MirrorX;
    node.translation = glm::vec3(m[3]);
    // The length of each column is the scale along that axis. Dividing it out below leaves unit
    // columns, which quat_cast needs to find a rotation.
    node.scale = {glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])),
                  glm::length(glm::vec3(m[2]))};
    node.rotation =
        glm::quat_cast(glm::mat3(glm::vec3(m[0]) / node.scale.x, glm::vec3(m[1]) / node.scale.y,
                                 glm::vec3(m[2]) / node.scale.z));
    // The matrix itself is kept instead of being rebuilt from the parts, which have no room for a
    // shear.
    node.local = m;
    return;
  }
  // Only x changes sign: (1, 2, 3) becomes (-1, 2, 3).
  if (n.translation.size() == 3)
    node.translation = glm::vec3(-n.translation[0], n.translation[1], n.translation[2]);
  // glTF stores w last while this constructor takes it first, hence index 3 in front.
  if (n.rotation.size() == 4)  // x mirrored: the y and z parts of the axis turn round
    node.rotation =
        glm::quat(static_cast<float>(n.rotation[3]), static_cast<float>(n.rotation[0]),
                  static_cast<float>(-n.rotation[1]), static_cast<float>(-n.rotation[2]));
  // Scale needs no mirroring, because a flip of x and a scale along the axes give the same result
  // in either order.
  if (n.scale.size() == 3) node.scale = glm::vec3(n.scale[0], n.scale[1], n.scale[2]);
  // Applied from right to left: scale, then rotation, then translation, as glTF defines a node's
  // transform.
  node.local = glm::translate(glm::mat4(1), node.translation) * glm::mat4_cast(node.rotation) *
               glm::scale(glm::mat4(1), node.scale);
}

// Gives white for a primitive without a material (index -1), for an index out of range and for a
// factor that isn't four numbers. White leaves vertex colours unchanged when they are multiplied
// in.
glm::vec4 BaseColour(const tinygltf::Model& g, int material) {
  if (material < 0 || material >= static_cast<int>(g.materials.size())) return glm::vec4(1);
  const std::vector<double>& f =
      g.materials[static_cast<size_t>(material)].pbrMetallicRoughness.baseColorFactor;
  return f.size() == 4 ? ToSrgb(glm::vec4(f[0], f[1], f[2], f[3])) : glm::vec4(1);
}

// Appends one triangle primitive, placed by `world` (already mirrored). A skinned one stays in
// bind space and brings its joints and weights.
bool AddPrimitive(const tinygltf::Model& g, const tinygltf::Primitive& p, const glm::mat4& world,
                  size_t jointCount, Mesh& mesh, std::string& error) {
  // A mode of -1 is what tinygltf holds when none has been set, and glTF's default is triangles.
  if (p.mode != TINYGLTF_MODE_TRIANGLES && p.mode != -1)
    return error = "only triangle lists are supported", false;
  // Gives -1 for a missing attribute, so one test below zero serves both the required attributes
  // and the optional ones.
  auto attribute = [&](const char* key) {
    auto it = p.attributes.find(key);
    return it == p.attributes.end() ? -1 : it->second;
  };
  std::vector<float> positions, normals, uvs, colours;
  if (attribute("POSITION") < 0) return error = "has no POSITION", false;
  if (attribute("NORMAL") < 0) return error = "has no NORMAL", false;
  if (!ReadFloats(g, attribute("POSITION"), 3, positions, error))
    return error = "POSITION: " + error, false;
  if (!ReadFloats(g, attribute("NORMAL"), 3, normals, error))
    return error = "NORMAL: " + error, false;
  const size_t count = positions.size() / 3;
  if (normals.size() != positions.size())
    return error = "NORMAL count differs from POSITION", false;
  if (attribute("TEXCOORD_0") >= 0 && !ReadFloats(g, attribute("TEXCOORD_0"), 2, uvs, error))
    return error = "TEXCOORD_0: " + error, false;
  int colourWidth = 0;
  if (const int c = attribute("COLOR_0"); c >= 0 && c < static_cast<int>(g.accessors.size())) {
    // The width has to be settled before reading, since ReadFloats refuses any other. A type that
    // is neither three nor four wide is tried as four and reported there.
    colourWidth = g.accessors[static_cast<size_t>(c)].type == TINYGLTF_TYPE_VEC3 ? 3 : 4;
    if (!ReadFloats(g, c, colourWidth, colours, error)) return error = "COLOR_0: " + error, false;
  }
  // The vertex loop reads every array with the same i, so an attribute that is present must have
  // as many entries as POSITION.
  if ((!uvs.empty() && uvs.size() / 2 != count) ||
      (!colours.empty() && colours.size() / static_cast<size_t>(colourWidth) != count))
    return error = "attribute counts differ", false;
  std::vector<SkinVertex> skin;
  if (jointCount && !Gltf::ReadSkinVertices(g, p, count, jointCount, skin, error)) return false;
  std::vector<uint32_t> indices;
  if (!ReadIndices(g, p.indices, count, indices, error)) return false;

  // Positions come straight from the file, so they are mirrored first and then placed by `world`.
  // Skinned vertices leave the node's transform out. Everything that can fail is done by now, so a
  // refused primitive adds nothing to the mesh.
  const glm::mat4 place = jointCount ? MirrorX : world * MirrorX;
  // The inverse transpose keeps normals at right angles to a surface that is scaled unevenly: a
  // stretch of 2 along x halves the normal's x before it is normalised again.
  const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(place)));
  const glm::vec4 base = BaseColour(g, p.material);
  // Primitives share one vertex array, so indices are shifted by what is already there: with 100
  // vertices present, index 2 becomes 102.
  const auto first = static_cast<uint32_t>(mesh.vertices.size());
  for (size_t i = 0; i < count; ++i) {
    Vertex v;
    v.position = glm::vec3(place * glm::vec4(glm::make_vec3(&positions[i * 3]), 1));
    v.normal = glm::normalize(normalMatrix * glm::make_vec3(&normals[i * 3]));
    if (!uvs.empty()) v.uv = {uvs[i * 2], 1 - uvs[i * 2 + 1]};  // glTF's v runs downwards
    v.colour = base;
    if (colourWidth) {
      const float* c = &colours[i * static_cast<size_t>(colourWidth)];
      // Both colours are converted before they are multiplied, and a three-part colour gets alpha
      // 1.
      v.colour *= ToSrgb(glm::vec4(c[0], c[1], c[2], colourWidth == 4 ? c[3] : 1));
    }
    mesh.vertices.push_back(v);
  }
  // Has to grow in step with the vertices. AddMeshes sees to that by refusing unskinned meshes in
  // a skinned model; in an unskinned model both lists of skin data are empty.
  mesh.skin.insert(mesh.skin.end(), skin.begin(), skin.end());
  // Front faces turn the other way once the transform mirrors.
  const bool flip = glm::determinant(glm::mat3(place)) < 0;
  // Leftover indices that don't fill a triangle are dropped, so 7 indices give two triangles. With
  // `flip` the corners 0, 1, 2 are written as 0, 2, 1. A node that mirrors by itself cancels
  // MirrorX, which makes the determinant positive and keeps the file's order.
  for (size_t i = 0; i + 2 < indices.size(); i += 3) {
    mesh.indices.push_back(first + indices[i]);
    mesh.indices.push_back(first + indices[flip ? i + 2 : i + 1]);
    mesh.indices.push_back(first + indices[flip ? i + 1 : i + 2]);
  }
  return true;
}

// Adds node `index` and its subtree under `parent`, noting where each file node went.
bool AddNode(const tinygltf::Model& g, int index, int parent, Model& model,
             std::vector<int>& nodeOf, std::string& error) {
  if (index < 0 || index >= static_cast<int>(g.nodes.size()))
    return error = "node " + std::to_string(index) + " does not exist", false;
  // A file node that already has a place is reached a second time, through a loop or a second
  // parent. Refusing it ends the recursion and gives each file node at most one model node.
  if (model.nodes.size() >= g.nodes.size() || nodeOf[static_cast<size_t>(index)] >= 0)
    return error = "the node hierarchy has a cycle", false;
  const tinygltf::Node& n = g.nodes[static_cast<size_t>(index)];
  const int self = static_cast<int>(model.nodes.size());
  // Noted before the children are visited, so that a child leading back here is caught. Nodes are
  // numbered as they are reached, which puts a parent before its children; AddMeshes depends on
  // that order.
  nodeOf[static_cast<size_t>(index)] = self;
  ModelNode& node = model.nodes.emplace_back();
  node.name = n.name;
  node.parent = parent;
  SetRest(n, node);
  node.mesh = n.mesh;
  if (n.mesh >= static_cast<int>(g.meshes.size()))
    return error = "node '" + n.name + "' names a mesh that does not exist", false;
  // `node` must not be used from here on: the recursion adds to model.nodes, which may move its
  // elements. That is why children are given the index `self`.
  for (int child : n.children)
    if (!AddNode(g, child, self, model, nodeOf, error)) return false;
  return true;
}

// The one skin of the scene's skinned nodes, -1 for none.
bool FindSkin(const tinygltf::Model& g, const std::vector<int>& nodeOf, int& skin,
              std::string& error) {
  skin = -1;
  for (size_t i = 0; i < g.nodes.size(); ++i) {
    const int s = g.nodes[i].skin;
    // Nodes outside the chosen scene don't count, so a second skin used only there does no harm.
    // Several nodes may share the same skin.
    if (nodeOf[i] < 0 || s < 0) continue;
    if (skin >= 0 && s != skin) return error = "more than one skin is not supported", false;
    skin = s;
  }
  return true;
}

bool AddMeshes(const tinygltf::Model& g, const std::vector<int>& nodeOf, Model& model,
               std::string& error) {
  std::vector<glm::mat4> world(model.nodes.size());
  for (size_t i = 0; i < model.nodes.size(); ++i) {
    const ModelNode& n = model.nodes[i];
    // One pass is enough, since a parent has a lower index than its children and its world matrix
    // is ready by then.
    world[i] = n.parent < 0 ? n.local : world[static_cast<size_t>(n.parent)] * n.local;
  }
  // The reverse of nodeOf: from a model node back to the file node that holds its mesh and skin
  // numbers.
  std::vector<size_t> fileOf(model.nodes.size());
  for (size_t f = 0; f < g.nodes.size(); ++f)
    if (nodeOf[f] >= 0) fileOf[static_cast<size_t>(nodeOf[f])] = f;
  for (size_t index = 0; index < model.nodes.size(); ++index) {  // parents first, as before
    const size_t f = fileOf[index];
    if (g.nodes[f].mesh < 0) continue;
    const tinygltf::Mesh& m = g.meshes[static_cast<size_t>(g.nodes[f].mesh)];
    // Mixing the two would leave mesh.skin shorter than the vertex array, and its entries would
    // then belong to the wrong vertices.
    if (model.skinned() && g.nodes[f].skin < 0)
      return error = "mesh '" + m.name + "' is not skinned, but the model has a skin", false;
    // The joint count also selects the path in AddPrimitive: 0 places the vertices by the node,
    // anything else leaves them in bind space.
    for (size_t i = 0; i < m.primitives.size(); ++i)
      if (!AddPrimitive(g, m.primitives[i], world[index], model.skin.joints.size(), *model.mesh,
                        error))
        return error = "mesh '" + m.name + "' primitive " + std::to_string(i) + ": " + error, false;
  }
  return true;
}

}  // namespace

// Walks up to the root and puts each parent's name in front: a node "Hand" under "Arm" under
// "Root" gives "Root/Arm/Hand". `node` must be a valid index, as it isn't checked.
std::string Model::NodePath(int node) const {
  std::string path = nodes[static_cast<size_t>(node)].name;
  for (int p = nodes[static_cast<size_t>(node)].parent; p >= 0;
       p = nodes[static_cast<size_t>(p)].parent)
    path = nodes[static_cast<size_t>(p)].name + "/" + path;
  return path;
}

// The first clip wins when names repeat. The model keeps ownership, so the pointer is good only
// while the model holds that clip.
const AnimationClip* Model::FindClip(const std::string& name) const {
  for (const ModelClip& c : clips)
    if (c.name == name) return c.clip.get();
  return nullptr;
}

std::unique_ptr<Model> Model::Decode(const std::string& name, const std::string& bytes,
                                     std::string& error) {
  tinygltf::TinyGLTF loader;
  // A model is one file: anything it names outside itself is reported as not found.
  loader.SetFsCallbacks(
      {[](const std::string&, void*) { return false; },
       [](const std::string& path, void*) { return path; },
       [](std::vector<unsigned char>*, std::string*, const std::string&, void*) { return false; },
       [](std::string*, const std::string&, const std::vector<unsigned char>&, void*) {
         return false;
       },
       nullptr});
  tinygltf::Model g;
  std::string err, warn;
  if (!loader.LoadBinaryFromMemory(&g, &err, &warn,
                                   reinterpret_cast<const unsigned char*>(bytes.data()),
                                   static_cast<unsigned int>(bytes.size()))) {
    // tinygltf's warning stands in when it gives no error text, and trailing newlines are trimmed
    // so that the message ends cleanly.
    error = name + ": not a readable glTF binary file: " + (err.empty() ? warn : err);
    while (!error.empty() && error.back() == '\n') error.pop_back();
    return nullptr;
  }
  auto model = std::make_unique<Model>();
  // One entry for each file material in file order, so the indices stay the same.
  for (size_t i = 0; i < g.materials.size(); ++i)
    model->materials.emplace_back().color = BaseColour(g, static_cast<int>(i));
  if (g.scenes.empty()) return error = name + ": the file has no scene", nullptr;
  // A file that names no default scene has -1 here, which the clamp turns into scene 0. The empty
  // check has to come first, since the upper limit would otherwise be -1.
  const tinygltf::Scene& scene = g.scenes[static_cast<size_t>(
      std::clamp(g.defaultScene, 0, static_cast<int>(g.scenes.size()) - 1))];
  // Maps each file node to its model node, with -1 for nodes outside the scene. AddNode fills it,
  // and the skin, mesh and animation steps use it to translate file numbers.
  std::vector<int> nodeOf(g.nodes.size(), -1);
  int skin = -1;
  for (int root : scene.nodes)
    if (!AddNode(g, root, -1, *model, nodeOf, error)) return error = name + ": " + error, nullptr;
  // The order matters: the skin has to be read before the meshes, which use its joint count. The
  // chain stops at the first failure, so `error` still holds that step's message when the name is
  // put in front.
  if (!FindSkin(g, nodeOf, skin, error) ||
      (skin >= 0 && !Gltf::ReadSkin(g, skin, nodeOf, *model, error)) ||
      !AddMeshes(g, nodeOf, *model, error) || !Gltf::ReadAnimations(g, nodeOf, *model, error))
    return error = name + ": " + error, nullptr;
  // A scene that holds only empty nodes or animations is refused, as there would be nothing to
  // draw.
  if (model->mesh->indices.empty()) return error = name + ": the scene has no triangles", nullptr;
  return model;
}

// Has to run before the first ".glb" is asked for. The address is passed as the model's name, so
// load errors begin with it.
void RegisterModelLoader() {
  Assets::RegisterLoader(".glb",
                         [](const std::string& address, const std::string& bytes,
                            std::string& error) -> std::unique_ptr<Asset> {
                           return Model::Decode(address, bytes, error);
                         });
}

}  // namespace Engine
