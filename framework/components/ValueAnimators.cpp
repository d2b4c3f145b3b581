/*
 * Runs one timed change per component. The Change functions store a start and a target in members
 * and pass Begin a lambda that blends between them. SomethingTo::Update then advances lerp from 0
 * to 1 on game time, calls that lambda with it, and runs the callback at the end. A lerp below 1
 * is the only mark of a running change. Since the lambdas read the members through `this`, a new
 * change overwrites both the function and the values of the old one.
 */
#include "framework/components/ValueAnimators.h"

#include <algorithm>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Graphic.h"

namespace {

// Keys at times 0 and 1. The number fills all four components of each value, and readers here use
// x.
Engine::ClipCurve SmoothCurve(float from, float to) {
  Engine::ClipCurve c;
  c.interpolation = Engine::ClipCurve::Interpolation::Smooth;
  c.property = Engine::ClipProperty::Alpha;
  c.times = {0, 1};
  c.values = {glm::vec4(from), glm::vec4(to)};
  return c;
}

float Clamp01(float t) {
  return std::clamp(t, 0.0f, 1.0f);
}

}  // namespace

const Engine::ClipCurve& AnimationCurveExtensions::Smooth01() {
  // Built on the first call and kept, so the returned reference stays valid for later calls.
  static const Engine::ClipCurve c = SmoothCurve(0, 1);
  return c;
}

const Engine::ClipCurve& AnimationCurveExtensions::Smooth10() {
  static const Engine::ClipCurve c = SmoothCurve(1, 0);
  return c;
}

float AnimationCurveExtensions::GetMax(const Engine::ClipCurve& curve) {
  // Starts from 0, so keys of -3 and -1 give 0. Only the keys are compared, not the curve between
  // them.
  float m = 0;
  for (const glm::vec4& v : curve.values) m = std::max(m, v.x);
  return m;
}

float AnimationCurveExtensions::GetMin(const Engine::ClipCurve& curve) {
  // Without keys the result is the largest float.
  float m = std::numeric_limits<float>::max();
  for (const glm::vec4& v : curve.values) m = std::min(m, v.x);
  return m;
}

void SomethingTo::SetUpdate(FloatAction u, EasingType easingType) {
  // Only the value passed on is eased; lerp itself keeps growing evenly, so the duration is
  // unchanged.
  if (easingType == EasingType::Smooth)
    update = [u = std::move(u)](float t) { u(AnimationCurveExtensions::Smooth01().Sample(t).x); };
  else
    update = std::move(u);
}

void SomethingTo::Begin(FloatAction u, float interval, Action cb, EasingType easingType) {
  SetUpdate(std::move(u), easingType);
  callback = std::move(cb);
  if (interval <= 0) {  // an infinite speed would give 0 x inf while the time scale is 0
    // Set before the callback, so IsRunning is already false inside it.
    lerp = 1;
    update(1);
    callback();
    return;
  }
  // Progress per second: 0.5 s gives 2, and a frame of 0.1 s then adds 0.2.
  speed = 1 / interval;
  lerp = 0;
}

void SomethingTo::Update() {
  // Also the way out after Stop, which sets lerp to 1: the value stays where it is and the
  // callback does not run.
  if (lerp >= 1) return;
  lerp += Engine::Time::DeltaTime() * speed;
  if (lerp >= 1) {
    // Cut back to exactly 1, so a long last frame lands on the target and not beyond it.
    lerp = 1;
    update(1);
    callback();
  } else {
    update(lerp);
  }
}

void MoveTo::Awake() {
  // Kept for InitializePosition alone; the moves start from the current or the given position.
  initializePosition = transform()->position();
}

void MoveTo::ChangePosition(glm::vec3 target, float interval, EasingType e) {
  ChangePosition(transform()->position(), target, interval, ActionExtensions::EmptyAction, e);
}
void MoveTo::ChangePosition(glm::vec3 target, float interval, Action cb, EasingType e) {
  ChangePosition(transform()->position(), target, interval, std::move(cb), e);
}
void MoveTo::ChangePosition(glm::vec3 from, glm::vec3 target, float interval, EasingType e) {
  ChangePosition(from, target, interval, ActionExtensions::EmptyAction, e);
}
void MoveTo::ChangePosition(glm::vec3 from, glm::vec3 target, float interval, Action cb,
                            EasingType e) {
  fromPosition = from;
  targetPosition = target;
  Begin(
      [this](float t) {
        // glm::mix extrapolates outside 0 to 1, so the clamp keeps the position between the two
        // ends.
        transform()->SetPosition(glm::mix(fromPosition, targetPosition, Clamp01(t)));
      },
      interval, std::move(cb), e);
}

void LocalScaleTo::ChangeLocalScale(glm::vec3 target, float interval, EasingType e) {
  // Reads the scale at the moment of the call, so a change begun midway through another continues
  // from there.
  ChangeLocalScale(transform()->localScale(), target, interval, ActionExtensions::EmptyAction, e);
}
void LocalScaleTo::ChangeLocalScale(glm::vec3 target, float interval, Action cb, EasingType e) {
  ChangeLocalScale(transform()->localScale(), target, interval, std::move(cb), e);
}
void LocalScaleTo::ChangeLocalScale(glm::vec3 from, glm::vec3 target, float interval,
                                    EasingType e) {
  ChangeLocalScale(from, target, interval, ActionExtensions::EmptyAction, e);
}
void LocalScaleTo::ChangeLocalScale(glm::vec3 from, glm::vec3 target, float interval, Action cb,
                                    EasingType e) {
  fromLocalScale = from;
  targetLocalScale = target;
  Begin(
      [this](float t) {
        transform()->SetLocalScale(glm::mix(fromLocalScale, targetLocalScale, Clamp01(t)));
      },
      interval, std::move(cb), e);
}

void RotateTo::ChangeRotation(glm::quat target, float interval, EasingType e) {
  ChangeRotation(target, interval, ActionExtensions::EmptyAction, e);
}
void RotateTo::ChangeRotation(glm::quat target, float interval, Action cb, EasingType e) {
  fromQuaternion = transform()->rotation();
  // The shorter way round: through -q when the two point into opposite halves.
  targetQuaternion = glm::dot(fromQuaternion, target) < 0 ? -target : target;
  Begin(
      [this](float t) {
        const float k = Clamp01(t);
        // A blend of unit quaternions is shorter than 1, so it is normalized: halfway through a 90
        // degree turn its length is about 0.92. With the sign chosen above, the sum cannot reach
        // zero length.
        transform()->SetRotation(glm::normalize(fromQuaternion * (1 - k) + targetQuaternion * k));
      },
      interval, std::move(cb), e);
}

void RotateToZ::ChangeRotation(float angle, float interval, EasingType e) {
  ChangeRotation(angle, interval, ActionExtensions::EmptyAction, e);
}
void RotateToZ::ChangeRotation(float angle, float interval, Action cb, EasingType e) {
  // The angle is added to this rotation, not measured from zero: starting at 30 degrees, a change
  // of 90 ends at 120.
  fromQuaternion = transform()->rotation();
  targetAngle = angle;
  Begin(
      [this](float t) {
        // Scales the angle rather than blending two quaternions, so 270 degrees really turns
        // through 270 and not 90 the other way.
        const glm::quat turn =
            glm::angleAxis(glm::radians(Clamp01(t) * targetAngle), glm::vec3(0, 0, 1));
        // Multiplying on the right turns about the object's own axis, not the world's.
        transform()->SetRotation(fromQuaternion * turn);
      },
      interval, std::move(cb), e);
}

void ImageColorTo::Awake() {
  // May be null; the colour is then left out, but a timed change still runs its time and its
  // callback.
  image = gameObject()->GetComponent<Engine::Image>();
}

void ImageColorTo::ChangeColor(glm::vec4 target) {
  // Does not stop a running change, whose next step writes its own colour.
  if (image) image->color = target;
}
void ImageColorTo::ChangeColor(glm::vec4 target, float interval, Action cb) {
  ChangeColor(image ? image->color : target, target, interval, std::move(cb));
}
void ImageColorTo::ChangeColor(glm::vec4 from, glm::vec4 target, float interval, Action cb) {
  // Shows the start colour at once, without waiting for the first Update.
  if (image) image->color = from;
  fromColor = from;
  targetColor = target;
  Begin(
      [this](float t) {
        if (image) image->color = glm::mix(fromColor, targetColor, Clamp01(t));
      },
      interval, std::move(cb), EasingType::Linear);
}
