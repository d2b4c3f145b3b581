#pragma once
/// \file
/// What the parts of Graphics share: its state and the helpers more than one part uses.
/// Internal to Graphics.cpp (registry and state), GraphicsPasses.cpp (the camera passes),
/// GraphicsTargets.cpp (temporary targets, blits and image effects) and GraphicsPresent.cpp
/// (present and capture).
#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Backend.h"
#include "engine/render/Frustum.h"
#include "engine/render/Graphics.h"
#include "engine/render/NullBackend.h"

namespace Engine {

class Atmosphere;
class Light;
class Mesh;

namespace GraphicsDetail {

struct TransparentKey {
  int sortingOrder;
  float distance;
  size_t index;  // in the queue; keeps equal keys as collected
};

struct GraphicsState {
  std::unique_ptr<Backend> backend = std::make_unique<NullBackend>();
  bool attached = false;
  int generation = 0;
  glm::ivec2 screen{540, 960};
  float renderScale = 1;
  std::function<void()> present;
  std::vector<Renderer*> renderers;
  std::vector<Camera*> cameras;
  std::vector<Light*> lights;
  std::vector<Atmosphere*> atmospheres;
  RenderQuality quality;
  // The light's depth map, made on first use by this backend.
  GpuId shadowTarget = 0, shadowTexture = 0;
  BackendStats frameStats;
  bool captureNext = false;
  PixelImage captured;
  std::vector<Draw2DCommand> capturedDrawList;
  bool drawing = true;
  std::filesystem::path capturePath;  // empty: the capture stays in memory
  std::vector<std::unique_ptr<RenderTexture>> temporaries;
  std::vector<RenderTexture*> freeTemporaries;
  std::map<std::string, GpuId> programs;
  RenderCuts cuts;
  Frustum frustum;
  std::vector<QueueItem> queue;
  // Kept between frames so that collecting and ordering a frame allocates nothing.
  std::vector<Renderer*> collecting;
  std::vector<TransparentKey> transparentOrder;
  std::vector<size_t> drawOrder;
  // This frame's scene image when the scene resolution is below the screen's, else null.
  RenderTexture* sceneTarget = nullptr;
  Rect drawnRect;  // of the last camera drawn
  // The image effects' copy of a camera's image while it is still owed: the texture, and the
  // target whose pixels it is to hold, which nothing has drawn over since.
  RenderTexture* owedCopy = nullptr;
  GpuId owedFrom = 0;
};

template <class T>
void Remove(std::vector<T*>& list, T* item) {
  list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

template <class T>
void AddOnce(std::vector<T*>& list, T* item) {
  if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}

// Never destroyed: static meshes and textures ask it for the generation at exit.
GraphicsState& Gfx();

// A quad covering clip space at depth `z`, made once by each caller.
const Mesh* NewClipQuad(float z);

// The program of a full-screen pass, compiled once per backend.
GpuId ProgramFor(const std::string& fragment);

}  // namespace GraphicsDetail

}  // namespace Engine
