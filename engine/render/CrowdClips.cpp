/*
 * Samples a skinned model's clips at a fixed rate and lays the joint matrices out as texture rows.
 * Bake checks the model and the entries, matches each clip's curves to node indices once, then has
 * BakeFrame append a row per frame to one float list, which is copied into the texture at the end.
 * Links between clips are resolved in a second pass, because a clip may go on into one listed
 * after it. During play, Row turns a clip time into one of those rows.
 */
#include "engine/render/CrowdClips.h"

#include <cmath>
#include <cstring>
#include <glm/gtc/matrix_transform.hpp>

namespace Engine {

int BakedCrowdClip::Row(float time) const {
  // Rounds to the nearest frame: 0.04 s at 30 frames a second is 1.2, plus 0.5 is 1.7, so frame 1.
  // The clamp below keeps a time past the end on this clip's last row instead of running into the
  // rows of the next clip.
  const int frame = static_cast<int>(time * BakedCrowdClips::Fps + 0.5f);
  return firstRow + std::clamp(frame, 0, frames - 1);
}

bool BindsOneJointPerVertex(const Model& model) {
  // Looks at the first weight alone, so a vertex tied to one joint must carry that joint first.
  // The margin below 1 allows for rounding.
  for (const SkinVertex& s : model.mesh->skin)
    if (s.weights.x < 0.999f) return false;
  return true;
}

namespace {

// The joints' matrices (relative to the model) with `clip` at `time`, rows of 3x4 appended.
void BakeFrame(const Model& model, const AnimationClip& clip, const std::vector<int>& curveNode,
               float time, std::vector<float>& out) {
  std::vector<ModelNode> pose = model.nodes;
  for (size_t c = 0; c < clip.curves.size(); ++c) {
    // A curve that matched no node is skipped, and the nodes it would have moved keep their rest
    // values.
    if (curveNode[c] < 0) continue;
    const ClipCurve& curve = clip.curves[c];
    const glm::vec4 v = curve.Sample(time);
    ModelNode& n = pose[static_cast<size_t>(curveNode[c])];
    if (curve.property == ClipProperty::LocalPosition) n.translation = glm::vec3(v);
    if (curve.property == ClipProperty::LocalScale) n.scale = glm::vec3(v);
    if (curve.property == ClipProperty::LocalRotation)
      n.rotation = glm::normalize(glm::quat(v.w, v.x, v.y, v.z));
  }
  std::vector<glm::mat4> world(pose.size());
  // One pass is enough only if parents come before their children in the node list, since a child
  // reads its parent's finished matrix.
  for (size_t i = 0; i < pose.size(); ++i) {
    const ModelNode& n = pose[i];
    const glm::mat4 local = glm::translate(glm::mat4(1), n.translation) *
                            glm::mat4_cast(n.rotation) * glm::scale(glm::mat4(1), n.scale);
    world[i] = n.parent < 0 ? local : world[static_cast<size_t>(n.parent)] * local;
  }
  for (size_t j = 0; j < model.skin.joints.size(); ++j) {
    const glm::mat4 m =
        world[static_cast<size_t>(model.skin.joints[j])] * model.skin.inverseBind[j];
    // glm indexes by column first, so this writes row by row. The fourth row of an affine matrix
    // is always 0 0 0 1 and is left out, which makes 12 floats, or three RGBA texels, a joint.
    for (int r = 0; r < 3; ++r)
      for (int col = 0; col < 4; ++col) out.push_back(m[col][r]);
  }
}

}  // namespace

bool BakedCrowdClips::Bake(const Model& model, const std::vector<CrowdClipEntry>& entries,
                           std::string& error) {
  if (!model.skinned()) return error = "the crowd's model has no skin", false;
  if (!BindsOneJointPerVertex(model))
    return error = "the crowd's model binds a vertex to more than one joint", false;
  if (entries.empty()) return error = "the crowd names no clips", false;
  clips.clear();
  std::vector<float> texels;
  for (const CrowdClipEntry& s : entries) {
    const AnimationClip* clip = model.FindClip(s.name);
    if (!clip) return error = "the crowd's model has no clip '" + s.name + "'", false;
    std::vector<int> curveNode;
    for (const ClipCurve& c : clip->curves) {
      int node = -1;
      for (size_t i = 0; i < model.nodes.size() && node < 0; ++i)
        if (model.NodePath(static_cast<int>(i)) == c.path) node = static_cast<int>(i);
      curveNode.push_back(node);
    }
    BakedCrowdClip& b = clips.emplace_back();
    // Kept above zero because the clip stepping takes the time modulo this length.
    b.length = std::max(clip->length, 1e-4f);
    b.loop = s.loop;
    // Rows written so far: with 20 joints a row is 240 floats, so 9600 floats in the list put this
    // clip's first frame at row 40.
    b.firstRow = static_cast<int>(texels.size() / (model.skin.joints.size() * 12));
    // The extra frame stores both ends of the clip: one second at 30 frames a second gives 31
    // rows, for frames 0 to 30.
    b.frames = static_cast<int>(std::round(clip->length * Fps)) + 1;
    for (int f = 0; f < b.frames; ++f)
      BakeFrame(model, *clip, curveNode, static_cast<float>(f) / Fps, texels);
  }
  for (size_t i = 0; i < entries.size(); ++i) {
    if (entries[i].next.empty()) continue;
    for (size_t k = 0; k < entries.size(); ++k)
      if (entries[k].name == entries[i].next) clips[i].next = static_cast<int>(k);
    if (clips[i].next < 0)
      return error = "clip '" + entries[i].name + "' goes on into '" + entries[i].next +
                     "', which the crowd does not name",
             false;
  }
  const int width = static_cast<int>(model.skin.joints.size()) * 3;
  texture = std::make_unique<Texture>(width, static_cast<int>(texels.size()) / (width * 4),
                                      TextureFormat::RGBA32F);
  std::memcpy(texture->pixels().data(), texels.data(), texels.size() * sizeof(float));
  // Rows and texels are separate matrices, so filtering between neighbours would mix joints or
  // clips.
  texture->repeat = false;
  texture->linear = false;
  return true;
}

}  // namespace Engine
