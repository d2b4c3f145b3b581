#pragma once
/// \file
/// A virtual camera system in its smallest useful form. A VirtualCamera is a placement and a
/// lens that may follow a target; a CameraBrain on a real camera takes, each LateUpdate, the
/// live virtual camera (enabled, highest priority, the most recently enabled on ties), moves it
/// towards its target and copies its placement and lens onto the camera. A change of live
/// virtual camera is a cut: the new one starts on its target without damping.
#include <glm/glm.hpp>

#include "engine/core/Fields.h"

namespace Engine {

class Camera;

class VirtualCamera : public Behaviour {
 public:
  Transform* follow = nullptr;  // null: the virtual camera stays where it is
  glm::vec3 followOffset{0};    // world offset from the target
  glm::vec3 damping{0};         // per axis, seconds to close about 63% of the gap; 0 is rigid
  int priority = 10;
  float fieldOfView = 60;  // vertical, degrees
  float orthographicSize = 5;

  // Moves towards follow + followOffset over `dt` seconds; `cut` jumps there.
  void UpdateFollow(float dt, bool cut);
  // The live virtual camera, or null.
  static VirtualCamera* Live();

  void OnEnable() override;
  void OnDisable() override;
  static void Reflect(Fields<VirtualCamera>& f);

 private:
  long _enabledOrder = 0;
};

class CameraBrain : public Behaviour {
 public:
  void LateUpdate() override;
  // Applies the live virtual camera now (the first frame of a scene, tests).
  void Apply(float dt);

 private:
  WeakRef<VirtualCamera> _last;
};

}  // namespace Engine
