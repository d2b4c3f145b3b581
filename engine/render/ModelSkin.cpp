// Skins and animations of glTF models: joints, inverse bind matrices, the skinned vertices'
// joints and weights, and channels of translation, rotation and scale into clips.
#include <glm/gtc/type_ptr.hpp>

#include "engine/render/ModelGltf.h"

namespace Engine::Gltf {

namespace {

// JOINTS_0: four unsigned bytes or shorts per vertex.
bool ReadJoints(const tinygltf::Model& g, int index, std::vector<glm::vec4>& out,
                std::string& error) {
  // The comma operator lets one return statement fill error and still yield false; the readers
  // here all fail this way. The range is tested first because the next statement indexes accessors
  // directly.
  if (index < 0 || index >= static_cast<int>(g.accessors.size()))
    return error = "accessor " + std::to_string(index) + " does not exist", false;
  const tinygltf::Accessor& a = g.accessors[static_cast<size_t>(index)];
  const std::string name = "accessor " + std::to_string(index);
  if (a.type != TINYGLTF_TYPE_VEC4) return error = name + " is not VEC4", false;
  // Bytes per component, which also serves as the type check: 0 marks a type that is not allowed
  // here. A whole element is then four times this, 4 or 8 bytes.
  const size_t size = a.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT  ? 2
                      : a.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE ? 1
                                                                                 : 0;
  if (!size) return error = name + " is neither unsigned bytes nor unsigned shorts", false;
  if (a.sparse.isSparse) return error = name + " is sparse, which is not supported", false;
  const unsigned char* first = nullptr;
  size_t stride = 0;
  if (!Elements(g, a, name, 4 * size, first, stride, error)) return false;
  // Elements has checked the accessor against its buffer by now, so the count can size the output
  // and drive the reads below.
  out.resize(a.count);
  for (size_t i = 0; i < a.count; ++i)
    for (int c = 0; c < 4; ++c) {
      uint16_t j = 0;
      // memcpy reads from any alignment. It writes just one byte when size is 1, so j has to start
      // at zero in each round or its other byte would be undefined.
      std::memcpy(&j, first + stride * i + size * static_cast<size_t>(c), size);
      out[i][c] = static_cast<float>(j);
    }
  return true;
}

// Error texts here have no subject, because ReadAnimations puts one in front: "animation 'Run'
// channel 2 targets a node that is not in the scene". The model's nodes must be filled in before
// this runs, since the curve's path is built from them.
bool ReadChannel(const tinygltf::Model& g, const tinygltf::Animation& a,
                 const tinygltf::AnimationChannel& ch, const std::vector<int>& nodeOf,
                 const Model& model, ClipCurve& curve, std::string& error) {
  // The bounds come first so that nodeOf is not indexed out of range. A negative entry is a node
  // the model did not take over, which has no path a curve could name.
  if (ch.target_node < 0 || ch.target_node >= static_cast<int>(nodeOf.size()) ||
      nodeOf[static_cast<size_t>(ch.target_node)] < 0)
    return error = "targets a node that is not in the scene", false;
  if (ch.sampler < 0 || ch.sampler >= static_cast<int>(a.samplers.size()))
    return error = "names a sampler that does not exist", false;
  const tinygltf::AnimationSampler& s = a.samplers[static_cast<size_t>(ch.sampler)];
  int width = 3;
  if (ch.target_path == "translation") {
    curve.property = ClipProperty::LocalPosition;
  } else if (ch.target_path == "rotation") {
    curve.property = ClipProperty::LocalRotation;
    width = 4;
  } else if (ch.target_path == "scale") {
    curve.property = ClipProperty::LocalScale;
  } else {
    return error = "animates '" + ch.target_path + "', which is not supported", false;
  }
  // An empty name counts as LINEAR, glTF's default, and leaves the curve's own default in place.
  // CUBICSPLINE is turned away because it stores two tangents beside each value, which would break
  // the one-value-per-key layout read below.
  if (s.interpolation == "STEP")
    curve.interpolation = ClipCurve::Interpolation::Step;
  else if (s.interpolation != "LINEAR" && !s.interpolation.empty())
    return error = "uses " + s.interpolation + " interpolation, which is not supported", false;
  curve.path = model.NodePath(nodeOf[static_cast<size_t>(ch.target_node)]);
  std::vector<float> times, values;
  if (!ReadFloats(g, s.input, 1, times, error)) return error = "times: " + error, false;
  if (!ReadFloats(g, s.output, width, values, error)) return error = "values: " + error, false;
  // Guarantees at least one key, which ReadAnimations relies on when it takes times.back(). Ten
  // rotation keys, for example, must come with exactly 40 floats.
  if (times.empty() || values.size() != times.size() * static_cast<size_t>(width))
    return error = "has no keys, or not one value per key", false;
  for (size_t i = 0; i < times.size(); ++i) {
    // Equal neighbouring times pass; only a step backwards is refused.
    if (i && times[i] < times[i - 1]) return error = "keys are not in time order", false;
    glm::vec4 v(0);
    for (int c = 0; c < width; ++c)
      v[c] = values[i * static_cast<size_t>(width) + static_cast<size_t>(c)];
    if (curve.property == ClipProperty::LocalPosition) v.x = -v.x;  // x mirrored, as the nodes
    // Mirroring x reverses turns about y and z but keeps those about x. A turn of +90 degrees
    // about y, roughly (0, 0.71, 0, 0.71), becomes (0, -0.71, 0, 0.71), which is -90 degrees.
    if (curve.property == ClipProperty::LocalRotation) v.y = -v.y, v.z = -v.z;
    curve.times.push_back(times[i]);
    curve.values.push_back(v);
  }
  return true;
}

}  // namespace

bool ReadSkinVertices(const tinygltf::Model& g, const tinygltf::Primitive& p, size_t count,
                      size_t jointCount, std::vector<SkinVertex>& out, std::string& error) {
  auto joints = p.attributes.find("JOINTS_0");
  auto weights = p.attributes.find("WEIGHTS_0");
  if (joints == p.attributes.end()) return error = "is skinned but has no JOINTS_0", false;
  if (weights == p.attributes.end()) return error = "is skinned but has no WEIGHTS_0", false;
  std::vector<glm::vec4> j;
  std::vector<float> w;
  if (!ReadJoints(g, joints->second, j, error)) return error = "JOINTS_0: " + error, false;
  if (!ReadFloats(g, weights->second, 4, w, error)) return error = "WEIGHTS_0: " + error, false;
  // Both arrays are indexed by vertex below, so a short one has to be caught before the loop.
  if (j.size() != count || w.size() != count * 4)
    return error = "JOINTS_0 or WEIGHTS_0 count differs from POSITION", false;
  out.resize(count);
  for (size_t i = 0; i < count; ++i) {
    glm::vec4 weight = glm::make_vec4(&w[i * 4]);
    const float sum = weight.x + weight.y + weight.z + weight.w;
    // Also keeps the division by sum below away from zero.
    if (sum <= 0) return error = "vertex " + std::to_string(i) + " has no weight", false;
    // Slots without weight add nothing to the vertex, so their index is not checked. In a skin of
    // 20 joints, index 20 fails with weight 0.1 but passes with weight 0.
    for (int c = 0; c < 4; ++c)
      if (weight[c] > 0 && j[i][c] >= static_cast<float>(jointCount))
        return error = "vertex " + std::to_string(i) + " names joint " +
                       std::to_string(static_cast<int>(j[i][c])) + " of a skin of " +
                       std::to_string(jointCount),
               false;
    // Scales the weights to add up to 1: (2, 1, 1, 0) becomes (0.5, 0.25, 0.25, 0).
    out[i] = {j[i], weight / sum};
  }
  return true;
}

// The index must not be negative, as only its upper end is tested. Joints are appended to
// model.skin, so the model should come in with an empty skin, and a failure can leave it partly
// filled.
bool ReadSkin(const tinygltf::Model& g, int index, const std::vector<int>& nodeOf, Model& model,
              std::string& error) {
  if (index >= static_cast<int>(g.skins.size()))
    return error = "skin " + std::to_string(index) + " does not exist", false;
  const tinygltf::Skin& s = g.skins[static_cast<size_t>(index)];
  const std::string name = "skin '" + s.name + "'";
  if (s.joints.empty()) return error = name + " has no joints", false;
  if (s.joints.size() > static_cast<size_t>(Model::MaxJoints))
    return error = name + " has " + std::to_string(s.joints.size()) + " joints; at most " +
                   std::to_string(Model::MaxJoints) + " are supported",
           false;
  model.skin.name = s.name;
  for (int j : s.joints) {
    if (j < 0 || j >= static_cast<int>(nodeOf.size()) || nodeOf[static_cast<size_t>(j)] < 0)
      return error = name + " names a joint that is not in the scene", false;
    // The file's order is kept, because JOINTS_0 values are positions in this list and inverseBind
    // runs parallel to it.
    model.skin.joints.push_back(nodeOf[static_cast<size_t>(j)]);
  }
  model.skin.inverseBind.assign(s.joints.size(), glm::mat4(1));  // glTF's default
  if (s.inverseBindMatrices < 0) return true;
  std::vector<float> m;
  if (!ReadFloats(g, s.inverseBindMatrices, 16, m, error))
    return error = name + ": inverse bind matrices: " + error, false;
  if (m.size() != s.joints.size() * 16)
    return error = name + " has not one inverse bind matrix per joint", false;
  // MirrorX is its own inverse, so multiplying on both sides carries the matrix into the mirrored
  // space. A translation of (1, 2, 3) becomes (-1, 2, 3). Mirroring one side only would leave a
  // reflection in the result.
  for (size_t i = 0; i < s.joints.size(); ++i)
    model.skin.inverseBind[i] = MirrorX * glm::make_mat4(&m[i * 16]) * MirrorX;
  return true;
}

bool ReadAnimations(const tinygltf::Model& g, const std::vector<int>& nodeOf, Model& model,
                    std::string& error) {
  for (size_t i = 0; i < g.animations.size(); ++i) {
    const tinygltf::Animation& a = g.animations[i];
    ModelClip& out = model.clips.emplace_back();
    // The number is the animation's place in the file, not a count of unnamed ones: an unnamed
    // third animation becomes "Animation2".
    out.name = a.name.empty() ? "Animation" + std::to_string(i) : a.name;
    out.clip = std::make_unique<AnimationClip>();
    for (size_t c = 0; c < a.channels.size(); ++c) {
      ClipCurve curve;
      if (!ReadChannel(g, a, a.channels[c], nodeOf, model, curve, error))
        return error = "animation '" + out.name + "' channel " + std::to_string(c) + " " + error,
               false;
      // Keys are in time order, so the last one is the curve's end, and the clip lasts as long as
      // its longest curve.
      out.clip->length = std::max(out.clip->length, curve.times.back());
      out.clip->curves.push_back(std::move(curve));
    }
  }
  return true;
}

}  // namespace Engine::Gltf
