#pragma once
/// \file
/// Components that take one property of their own object from a start value to
/// a target over a given time on game time: world position, local scale,
/// rotation, rotation about the forward axis, a UI image's colour. A new change
/// replaces the running one; its callback runs once when it completes.
#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/animation/AnimationClip.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "framework/util/ActionExtensions.h"

namespace Engine {
class Image;
}

enum class EasingType : int32_t { Linear = 0, Smooth = 1 };

// Ease curves and key bounds of curves.
class AnimationCurveExtensions {
 public:
  static const Engine::ClipCurve& Smooth01();           // 0 to 1, flat at both ends
  static const Engine::ClipCurve& Smooth10();           // 1 to 0, flat at both ends
  static float GetMax(const Engine::ClipCurve& curve);  // never below 0
  static float GetMin(const Engine::ClipCurve& curve);
};

class SomethingTo : public Engine::Behaviour {
 public:
  using Action = std::function<void()>;
  using FloatAction = std::function<void(float)>;

  // A change of `interval` <= 0 completes inside this call.
  void Begin(FloatAction update, float interval, Action callback, EasingType easingType);
  void SetUpdate(FloatAction update, EasingType easingType);
  void Stop() { lerp = 1; }
  bool IsRunning() const { return lerp < 1; }
  void Update() override;

 protected:
  float lerp = 1;
  float speed = 1;
  FloatAction update = ActionExtensions::EmptyActionFloat;
  Action callback = ActionExtensions::EmptyAction;
};

class MoveTo : public SomethingTo {
 public:
  const glm::vec3& InitializePosition() const { return initializePosition; }
  void ChangePosition(glm::vec3 target, float interval, EasingType e = EasingType::Linear);
  void ChangePosition(glm::vec3 target, float interval, Action callback, EasingType e);
  void ChangePosition(glm::vec3 from, glm::vec3 target, float interval, EasingType e);
  void ChangePosition(glm::vec3 from, glm::vec3 target, float interval, Action callback,
                      EasingType e);
  void Awake() override;

 private:
  glm::vec3 fromPosition{0.0f}, targetPosition{0.0f}, initializePosition{0.0f};
};

class LocalScaleTo : public SomethingTo {
 public:
  void ChangeLocalScale(glm::vec3 target, float interval, EasingType e = EasingType::Linear);
  void ChangeLocalScale(glm::vec3 target, float interval, Action callback, EasingType e);
  void ChangeLocalScale(glm::vec3 from, glm::vec3 target, float interval, EasingType e);
  void ChangeLocalScale(glm::vec3 from, glm::vec3 target, float interval, Action callback,
                        EasingType e);

 private:
  glm::vec3 fromLocalScale{1.0f}, targetLocalScale{1.0f};
};

// Turns along the shorter way: q and -q are the same rotation.
class RotateTo : public SomethingTo {
 public:
  void ChangeRotation(glm::quat target, float interval, EasingType e = EasingType::Linear);
  void ChangeRotation(glm::quat target, float interval, Action callback, EasingType e);

 private:
  glm::quat fromQuaternion{1, 0, 0, 0}, targetQuaternion{1, 0, 0, 0};
};

// Turns by `targetAngle` degrees about the object's own forward axis.
class RotateToZ : public SomethingTo {
 public:
  void ChangeRotation(float targetAngle, float interval, EasingType e = EasingType::Linear);
  void ChangeRotation(float targetAngle, float interval, Action callback, EasingType e);

 private:
  glm::quat fromQuaternion{1, 0, 0, 0};
  float targetAngle = 0;
};

class ImageColorTo : public SomethingTo {
 public:
  void ChangeColor(glm::vec4 target);
  void ChangeColor(glm::vec4 target, float interval,
                   Action callback = ActionExtensions::EmptyAction);
  void ChangeColor(glm::vec4 from, glm::vec4 target, float interval,
                   Action callback = ActionExtensions::EmptyAction);
  void Awake() override;

 private:
  glm::vec4 fromColor{1.0f}, targetColor{1.0f};
  Engine::Image* image = nullptr;
};
