/*
 * Chooses one virtual camera and drives the real one from it. Enabled cameras register themselves
 * in a shared list, which Live searches for the winner. CameraBrain::Apply moves that winner
 * before copying its pose, so the real camera shows this step's position and not the last one's.
 */
#include "engine/render/VirtualCamera.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace Engine {

namespace {

std::vector<VirtualCamera*>& Enabled() {
  static std::vector<VirtualCamera*> cameras;
  return cameras;
}

long NextOrder() {
  static long order = 0;
  return ++order;
}

float Approach(float from, float to, float damping, float dt) {
  // Also keeps the division below away from zero.
  if (damping <= 0) return to;
  // Exponential decay makes the result independent of frame rate for a fixed goal: two half steps
  // land where one whole step does. From 0 to 10 with damping 1 and dt 1 gives about 6.3.
  return from + (to - from) * (1.0f - std::exp(-dt / damping));
}

}  // namespace

void VirtualCamera::Reflect(Fields<VirtualCamera>& f) {
  f.Field("follow", &VirtualCamera::follow);
  f.Field("followOffset", &VirtualCamera::followOffset);
  f.Field("damping", &VirtualCamera::damping);
  f.Field("priority", &VirtualCamera::priority);
  f.Field("fieldOfView", &VirtualCamera::fieldOfView);
  f.Field("orthographicSize", &VirtualCamera::orthographicSize);
}

void VirtualCamera::OnEnable() {
  // Enabling again takes a new, higher number, so the camera then wins ties.
  _enabledOrder = NextOrder();
  Enabled().push_back(this);
}

void VirtualCamera::OnDisable() {
  // The list holds raw pointers, so a camera must leave it before it is destroyed.
  std::erase(Enabled(), this);
}

VirtualCamera* VirtualCamera::Live() {
  VirtualCamera* best = nullptr;
  for (VirtualCamera* v : Enabled()) {
    if (!best || v->priority > best->priority ||
        (v->priority == best->priority && v->_enabledOrder > best->_enabledOrder))
      best = v;
  }
  return best;
}

void VirtualCamera::UpdateFollow(float dt, bool cut) {
  if (!follow) return;
  const glm::vec3 goal = follow->position() + followOffset;
  if (cut) {
    transform()->SetPosition(goal);
    return;
  }
  const glm::vec3 p = transform()->position();
  transform()->SetPosition({Approach(p.x, goal.x, damping.x, dt),
                            Approach(p.y, goal.y, damping.y, dt),
                            Approach(p.z, goal.z, damping.z, dt)});
}

void CameraBrain::LateUpdate() {
  Apply(Time::DeltaTime());
}

void CameraBrain::Apply(float dt) {
  VirtualCamera* live = VirtualCamera::Live();
  auto* camera = gameObject()->GetComponent<Camera>();
  if (!live || !camera) return;
  // Compared before _last is updated, or no change would ever be seen. An empty _last, as on the
  // first call, counts as a cut.
  live->UpdateFollow(dt, _last.Get() != live);
  _last = live;
  transform()->SetPositionAndRotation(live->transform()->position(), live->transform()->rotation());
  camera->fieldOfView = live->fieldOfView;
  camera->orthographicSize = live->orthographicSize;
}

}  // namespace Engine
