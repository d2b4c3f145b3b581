#pragma once
/// \file
/// A skinned model's clips baked for the crowd shader: every frame of every clip at Fps, as the
/// joints' matrices relative to the model, in one RGBA32F texture (a row a frame, three texels
/// a joint). Crowd models bind each vertex to one joint, so the shader reads one matrix.
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Model.h"
#include "engine/render/Texture.h"

namespace Engine {

// How the crowd plays one of the model's clips: looping, going on into `next` at its end, or
// (neither) holding its last frame.
struct CrowdClipEntry {
  std::string name;
  bool loop = false;
  std::string next;
};

struct BakedCrowdClip {
  float length = 0;
  int firstRow = 0;
  int frames = 1;
  bool loop = false;
  int next = -1;  // index of the clip that follows, -1 to hold
  // The texture row of the frame at `time` seconds in.
  int Row(float time) const;
};

struct BakedCrowdClips {
  static constexpr float Fps = 30;
  std::vector<BakedCrowdClip> clips;
  std::unique_ptr<Texture> texture;

  // Bakes `entries` from `model`; false with a reason naming what is wrong.
  bool Bake(const Model& model, const std::vector<CrowdClipEntry>& entries, std::string& error);
};

// True when every vertex of the model's mesh moves with one joint only.
bool BindsOneJointPerVertex(const Model& model);

}  // namespace Engine
