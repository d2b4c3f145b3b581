/*
 * Keeps a crowd's instances in dense arrays, advances their animation clocks and queues them for
 * drawing in batches. Handles name slots, and a slot holds the index of its instance in
 * _instances, _speeds, _clipOf and _slotOf, which must keep the same length and order. Update
 * moves the clip times on, and Collect queues the instances, sorted into near and far when a
 * detail distance is set. An instance's clip holds time and length, then a limb swing for a
 * primitive or a row for a baked model. CrowdInstance ties an object's transform and renderers to
 * one such instance.
 */
#include "engine/render/CrowdRenderer.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Frustum.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Model.h"

namespace Engine {

namespace {

constexpr float Swing = 0.6f;  // radians either way at the height of a step

// The limbs' swing for the clip time: one full step back and forth per clip length.
void Pose(glm::vec4& clip) {
  // The floor on the length avoids a division by zero. A quarter of the way through a clip the
  // angle is 0.6, so z and w become about 0.825 and 0.565.
  const float angle = std::sin(clip.x / std::max(clip.y, 1e-4f) * glm::two_pi<float>()) * Swing;
  clip.z = std::cos(angle);
  clip.w = std::sin(angle);
}

}  // namespace

// Reuses the last freed slot before growing _slots. The slot keeps the generation that Remove
// raised, so handles from its earlier use do not match the new one.
CrowdHandle CrowdRenderer::Add(const glm::mat4& world, float clipTime, float clipSpeed) {
  uint32_t slot;
  if (!_freeSlots.empty()) {
    slot = _freeSlots.back();
    _freeSlots.pop_back();
  } else {
    slot = static_cast<uint32_t>(_slots.size());
    _slots.emplace_back();
  }
  _slots[slot].dense = static_cast<int>(_instances.size());
  _instances.push_back({world, {clipTime, clipLength, 1, 0}});
  _speeds.push_back(clipSpeed);
  _clipOf.push_back(0);
  // StepClip reads the instance, its speed and its clip index, so those arrays must be filled
  // first. The zero step fits the start time to the clip and sets the row.
  if (_model)
    StepClip(_instances.size() - 1, 0);
  else
    Pose(_instances.back().clip);
  _slotOf.push_back(slot);
  return {slot, _slots[slot].generation};
}

int CrowdRenderer::DenseOf(CrowdHandle h) const {
  if (h.slot >= _slots.size() || _slots[h.slot].generation != h.generation) return -1;
  return _slots[h.slot].dense;
}

bool CrowdRenderer::Contains(CrowdHandle h) const {
  return DenseOf(h) >= 0;
}

void CrowdRenderer::Remove(CrowdHandle h) {
  const int d = DenseOf(h);
  if (d < 0) return;
  const auto i = static_cast<size_t>(d);
  const size_t last = _instances.size() - 1;
  // The last instance fills the gap and its slot is redirected: with three instances, removing
  // index 0 moves index 2 there. Another dense array would need the same move and pop.
  _instances[i] = _instances[last];
  _speeds[i] = _speeds[last];
  _slotOf[i] = _slotOf[last];
  _clipOf[i] = _clipOf[last];
  _slots[_slotOf[i]].dense = d;
  _instances.pop_back();
  _speeds.pop_back();
  _clipOf.pop_back();
  _slotOf.pop_back();
  // Must come after the redirection above: if the removed instance is itself the last, that line
  // has just written its old index into this slot.
  _slots[h.slot].dense = -1;
  _slots[h.slot].generation += 1;  // old handles to this slot go stale
  _freeSlots.push_back(h.slot);
}

void CrowdRenderer::Clear() {
  // Removing from the back moves no other instance, and going through Remove makes outstanding
  // handles stale.
  while (!_instances.empty()) {
    const uint32_t slot = _slotOf.back();
    Remove({slot, _slots[slot].generation});
  }
}

void CrowdRenderer::SetTransform(CrowdHandle h, const glm::mat4& world) {
  if (const int d = DenseOf(h); d >= 0) _instances[static_cast<size_t>(d)].model = world;
}

void CrowdRenderer::SetClip(CrowdHandle h, float clipTime, float clipSpeed) {
  const int d = DenseOf(h);
  if (d < 0) return;
  _instances[static_cast<size_t>(d)].clip.x = clipTime;
  _speeds[static_cast<size_t>(d)] = clipSpeed;
  if (_model)
    StepClip(static_cast<size_t>(d), 0);
  else
    Pose(_instances[static_cast<size_t>(d)].clip);
}

bool CrowdRenderer::UseModel(const Model* near, const Model* far,
                             const std::vector<CrowdClipEntry>& clips, std::string& error) {
  if (!near) return error = "the crowd has no model", false;
  if (!_baked.Bake(*near, clips, error)) return false;
  // Near and far batches read the same baked texture, so the joint counts must match.
  if (far && (far->skin.joints.size() != near->skin.joints.size() || !BindsOneJointPerVertex(*far)))
    return error = "the far model's skeleton differs from the model's", false;
  _model = near;
  _farModel = far;
  _clipEntries = clips;
  // The old clip indices belonged to the former list, so each instance restarts from clip 0 with
  // its time fitted to it.
  for (size_t i = 0; i < _instances.size(); ++i) {
    _clipOf[i] = 0;
    StepClip(i, 0);
  }
  return true;
}

int CrowdRenderer::FindClip(const std::string& name) const {
  for (size_t i = 0; i < _clipEntries.size(); ++i)
    if (_clipEntries[i].name == name) return static_cast<int>(i);
  return -1;
}

void CrowdRenderer::Play(CrowdHandle h, int clip, float clipTime, float clipSpeed) {
  const int d = DenseOf(h);
  if (d < 0 || clip < 0 || clip >= static_cast<int>(_baked.clips.size())) return;
  // Must be set before SetClip, whose zero step reads _clipOf to choose the row.
  _clipOf[static_cast<size_t>(d)] = clip;
  SetClip(h, clipTime, clipSpeed);
}

int CrowdRenderer::PlayingClip(CrowdHandle h) const {
  const int d = DenseOf(h);
  return d < 0 || !_model ? -1 : _clipOf[static_cast<size_t>(d)];
}

// With a one-second clip and t = 2.3, a looping clip goes to 0.3, a clip with a successor carries
// 1.3 into it, and a clip with neither stays at 1.0.
void CrowdRenderer::StepClip(size_t i, float dt) {
  float& t = _instances[i].clip.x;
  t += dt * _speeds[i];
  for (int guard = 0; guard < 4; ++guard) {  // a clip may end into another within one step
    const BakedCrowdClip& c = _baked.clips[static_cast<size_t>(_clipOf[i])];
    if (t < c.length) break;
    if (c.loop) {
      t = std::fmod(t, c.length);
    } else if (c.next >= 0) {
      t -= c.length;
      _clipOf[i] = c.next;
    } else {
      t = c.length;
      break;
    }
  }
  // Looked up again because the loop may have moved the instance to another clip.
  const BakedCrowdClip& c = _baked.clips[static_cast<size_t>(_clipOf[i])];
  _instances[i].clip = {t, c.length, static_cast<float>(c.Row(t)), 0};
}

float CrowdRenderer::ClipTime(CrowdHandle h) const {
  const int d = DenseOf(h);
  return d < 0 ? 0 : _instances[static_cast<size_t>(d)].clip.x;
}

void CrowdRenderer::Update() {
  const float dt = Time::DeltaTime();
  if (_model) {
    for (size_t i = 0; i < _instances.size(); ++i) StepClip(i, dt);
    return;
  }
  // The floor keeps fmod from turning times into NaN at length zero. Writing the length back each
  // frame lets a changed clipLength reach existing instances. In a one-second cycle, 0.95 stepped
  // by 0.1 becomes 0.05.
  const float length = std::max(clipLength, 1e-4f);
  for (size_t i = 0; i < _instances.size(); ++i) {
    float& t = _instances[i].clip.x;
    t = std::fmod(t + dt * _speeds[i], length);
    _instances[i].clip.y = length;
    Pose(_instances[i].clip);
  }
}

namespace {

// A swung limb's point moves along an arc of at most (its distance from the joint) × (the
// swing), and that distance is below the mesh's diagonal: the rest box grown by that holds
// every pose.
Bounds PoseBounds(const Bounds& rest) {
  // The size is a full extent, so the reach counts once for each side. A 1 × 2 × 2 box has a
  // diagonal of 3 and a reach of 1.8, giving 4.6 × 5.6 × 5.6.
  return {rest.center, rest.size + glm::vec3(2 * glm::length(rest.size) * Swing)};
}

// The box around every instance of a batch: each placed pose box, merged.
Bounds BatchBounds(std::span<const InstanceData> batch, const Bounds& local) {
  // Starts inside out so that the first box sets both corners. The batch must not be empty, which
  // the loop in CollectBatches ensures.
  glm::vec3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
  for (const InstanceData& d : batch) {
    const Bounds b = WorldBounds(local, d.model);
    lo = glm::min(lo, b.min());
    hi = glm::max(hi, b.max());
  }
  return {(lo + hi) * 0.5f, hi - lo};
}

}  // namespace

Bounds CrowdRenderer::LocalPoseBounds() const {
  if (!_model) return PoseBounds(Primitives::Get(mesh).bounds());
  // A clip may lay the model down about its feet: a box as wide and deep as the rest box's
  // diagonal, round its centre, holds every pose.
  const Bounds rest = _model->mesh->bounds();
  return {rest.center, rest.size + glm::vec3(glm::length(rest.size))};
}

void CrowdRenderer::Collect(std::vector<QueueItem>& queue, const Camera& camera) {
  if (_instances.empty()) return;
  std::span<const InstanceData> near(_instances), far;
  // Other primitives have no far version and stay in one span over _instances. The queued items
  // view these arrays, so instances must not be added or removed before the draws have read them.
  if (lodDistance > 0 && (_model || mesh == PrimitiveType::Humanoid)) {
    SplitForCamera(camera.transform()->position());
    near = _near;
    far = _far;
  }
  if (_model) {
    CollectBatches(queue, *_model->mesh, near);
    CollectBatches(queue, *(_farModel ? _farModel : _model)->mesh, far);
    return;
  }
  CollectBatches(queue, Primitives::Get(mesh), near);
  CollectBatches(queue, Primitives::Get(PrimitiveType::FarHumanoid), far);
}

void CrowdRenderer::SplitForCamera(glm::vec3 eye) {
  _near.clear();
  _far.clear();
  // Compares squared distances. With lodDistance 20 the limit is 400, and an offset of (12, 0, 16)
  // gives exactly 400, which still counts as near.
  const float limit = lodDistance * lodDistance;
  const Bounds local = LocalPoseBounds();
  const Frustum& view = Graphics::CullingFrustum();
  for (const InstanceData& d : _instances) {
    const Bounds b = WorldBounds(local, d.model);
    if (!view.Sees(b.min(), b.max())) continue;
    const glm::vec3 offset = glm::vec3(d.model[3]) - eye;
    (glm::dot(offset, offset) > limit ? _far : _near).push_back(d);
  }
}

void CrowdRenderer::CollectBatches(std::vector<QueueItem>& queue, const Mesh& m,
                                   std::span<const InstanceData> all) const {
  const Frustum& view = Graphics::CullingFrustum();
  for (size_t start = 0; start < all.size(); start += BatchSize) {
    const auto batch = all.subspan(start, std::min<size_t>(BatchSize, all.size() - start));
    const Bounds b = BatchBounds(batch, LocalPoseBounds());
    if (Graphics::Cuts().cull && !view.Sees(b.min(), b.max())) continue;
    QueueItem q;
    q.bounded = true;
    q.bounds = b;
    q.item.mesh = m.GpuHandle();
    q.item.colour = color;
    q.item.shading = Shading::Lambert;
    q.item.instances = batch;
    if (_model) q.item.clipTexture = _baked.texture->GpuHandle();
    queue.push_back(q);
  }
}

void CrowdRenderer::Reflect(Fields<CrowdRenderer>& f) {
  ReflectRenderer(f);
  f.Field("_color", &CrowdRenderer::color);
  f.Field("_clipLength", &CrowdRenderer::clipLength);
  f.Field("_lodDistance", &CrowdRenderer::lodDistance);
  f.Custom("_mesh", [](CrowdRenderer& c, const nlohmann::json& v, std::string& err) {
    if (!v.is_string() || !Primitives::Parse(v.get<std::string>(), c.mesh))
      return err = "expected a primitive name", false;
    return true;
  });
  // "_model": "Models/Zombie.glb", "_farModel": "Models/ZombieFar.glb",
  // "_clips": [{"name": "Walk", "loop": true}, {"name": "Hit", "next": "Walk"}, {"name": "Die"}]
  f.CustomWithContext(
      "_model", [](CrowdRenderer& c, const nlohmann::json& v, LoadContext& ctx, std::string& err) {
        if (!v.is_string()) return err = "expected a model address", false;
        auto* model = dynamic_cast<Model*>(ctx.LoadAssetOrNothing(v.get<std::string>()));
        // An absent model, or an asset of another type, is no error here: the crowd goes on
        // drawing its primitive.
        if (!model) return true;
        // Taken up with the far model and the clips once every field is read.
        ctx.Defer([&c, model](std::string& error) {
          return c.UseModel(model, c._farModel, c._clipEntries, error);
        });
        return true;
      });
  f.CustomWithContext("_farModel", [](CrowdRenderer& c, const nlohmann::json& v, LoadContext& ctx,
                                      std::string& err) {
    if (!v.is_string()) return err = "expected a model address", false;
    c._farModel = dynamic_cast<Model*>(ctx.LoadAssetOrNothing(v.get<std::string>()));
    return true;
  });
  f.Custom("_clips", [](CrowdRenderer& c, const nlohmann::json& v, std::string& err) {
    if (!v.is_array()) return err = "expected a list of clips", false;
    c._clipEntries.clear();
    for (const auto& e : v) {
      if (!e.is_object() || !e.contains("name")) return err = "each clip has a name", false;
      c._clipEntries.push_back(
          {e["name"].get<std::string>(), e.value("loop", false), e.value("next", std::string())});
    }
    return true;
  });
}

void CrowdInstance::Register(CrowdRenderer* target, float clipTime) {
  Unregister();
  if (target) crowd = target;
  if (!crowd) return;
  // Kept apart from the public field, so that Unregister reaches the right crowd even if the field
  // has changed since.
  _registeredWith = crowd;
  _handle = crowd->Add(transform()->localToWorldMatrix(), clipTime, clipSpeed);
  SetOwnRenderers(false);
}

void CrowdInstance::Unregister() {
  // The handle is cleared on the first call, so disabling and then destroying restores the
  // renderers once. The crowd itself may already be gone by then.
  if (!_handle.valid()) return;
  if (CrowdRenderer* c = _registeredWith.Get()) c->Remove(_handle);
  _handle = {};
  _registeredWith = nullptr;
  SetOwnRenderers(true);
}

void CrowdInstance::LateUpdate() {
  if (CrowdRenderer* c = _registeredWith.Get())
    c->SetTransform(_handle, transform()->localToWorldMatrix());
}

void CrowdInstance::SetOwnRenderers(bool enabled) {
  for (MeshRenderer* r : gameObject()->GetComponentsInChildren<MeshRenderer>(true))
    r->SetEnabled(enabled);
}

}  // namespace Engine
