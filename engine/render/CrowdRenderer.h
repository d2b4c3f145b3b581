#pragma once
/// \file
/// Many copies of one animated mesh in one draw call per batch. Each instance
/// has its own world matrix and clip time. With a primitive mesh, the vertex
/// stage swings the limbs of the humanoid by that time (a walk cycle of
/// `clipLength` seconds). With a skinned model, each instance plays one of the
/// crowd's clips, baked into a texture the vertex stage reads (see CrowdClips).
/// Instances are added and removed at any time through handles; a handle that
/// was removed (or never existed) is ignored.
#include <cstdint>

#include "engine/render/CrowdClips.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

namespace Engine {

struct CrowdHandle {
  uint32_t slot = UINT32_MAX;
  uint32_t generation = 0;
  bool valid() const { return slot != UINT32_MAX; }
  bool operator==(const CrowdHandle&) const = default;
};

class CrowdRenderer : public Renderer {
 public:
  static constexpr int BatchSize = 1024;

  glm::vec4 color{1, 1, 1, 1};
  float clipLength = 1;  // seconds of one walk cycle
  PrimitiveType mesh = PrimitiveType::Humanoid;
  // Humanoid walkers further than this from the camera draw as the far humanoid (or the far
  // model), and each walker the camera cannot see is left out (0: all in full detail, culled
  // by batch).
  float lodDistance = 0;

  // Draws `near` (and `far` beyond lodDistance; null: `near` again) instead of the primitive,
  // playing `clips` of `near`; the far model has the same skeleton. False with a reason.
  bool UseModel(const Model* near, const Model* far, const std::vector<CrowdClipEntry>& clips,
                std::string& error);
  // The index of the clip of that name among the model's crowd clips, -1 for none.
  int FindClip(const std::string& name) const;
  // Starts clip `clip` (an index from FindClip) `clipTime` seconds in.
  void Play(CrowdHandle h, int clip, float clipTime, float clipSpeed = 1);
  int PlayingClip(CrowdHandle h) const;

  CrowdHandle Add(const glm::mat4& world, float clipTime = 0, float clipSpeed = 1);
  void Remove(CrowdHandle h);
  bool Contains(CrowdHandle h) const;
  void SetTransform(CrowdHandle h, const glm::mat4& world);
  void SetClip(CrowdHandle h, float clipTime, float clipSpeed = 1);
  float ClipTime(CrowdHandle h) const;
  int Count() const { return static_cast<int>(_instances.size()); }
  void Clear();

  // Advances every instance's clip time by its speed.
  void Update() override;
  void Collect(std::vector<QueueItem>& queue, const Camera& camera) override;

  static void Reflect(Fields<CrowdRenderer>& f);

 private:
  struct Slot {
    uint32_t generation = 0;
    int dense = -1;  // index into _instances, -1 when free
  };
  int DenseOf(CrowdHandle h) const;
  // Fills _near and _far with the instances the camera can see.
  void SplitForCamera(glm::vec3 eye);
  void CollectBatches(std::vector<QueueItem>& queue, const Mesh& mesh,
                      std::span<const InstanceData> instances) const;
  // The box round the mesh in every pose it takes.
  Bounds LocalPoseBounds() const;
  // Moves a model crowd's instance `i` on by `dt` through its clips.
  void StepClip(size_t i, float dt);
  const Model* _model = nullptr;
  const Model* _farModel = nullptr;
  std::vector<CrowdClipEntry> _clipEntries;
  BakedCrowdClips _baked;
  std::vector<int> _clipOf;  // per dense instance: its clip in _baked
  // Dense arrays drawn as they are; removal swaps the last instance in.
  std::vector<InstanceData> _instances;
  std::vector<float> _speeds;
  std::vector<uint32_t> _slotOf;
  std::vector<Slot> _slots;
  std::vector<uint32_t> _freeSlots;
  // This camera's instances by level of detail; the draws read them until the camera is done.
  std::vector<InstanceData> _near, _far;
};

// Puts an object into a crowd while the component is enabled: the crowd
// draws it from the object's transform and the object's own renderers rest.
// Disabling (or destroying) hands drawing back to them.
class CrowdInstance : public Behaviour {
 public:
  CrowdRenderer* crowd = nullptr;
  float clipSpeed = 1;

  // Registers with `target` (or the field's crowd) at a clip start time.
  void Register(CrowdRenderer* target, float clipTime = 0);
  void Unregister();
  bool registered() const { return _handle.valid(); }
  CrowdHandle handle() const { return _handle; }

  void LateUpdate() override;
  void OnDisable() override { Unregister(); }
  void OnDestroy() override { Unregister(); }

  static void Reflect(Fields<CrowdInstance>& f) {
    f.Field("_crowd", &CrowdInstance::crowd);
    f.Field("_clipSpeed", &CrowdInstance::clipSpeed);
  }

 private:
  void SetOwnRenderers(bool enabled);
  WeakRef<CrowdRenderer> _registeredWith;
  CrowdHandle _handle;
};

}  // namespace Engine
