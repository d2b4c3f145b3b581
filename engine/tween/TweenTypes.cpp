// Value, vector, integer and transform tweens: each captures its start when it
// begins running (after any delay), so chained tweens start where the last ended.
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/tween/TweenRegistry.h"

namespace Engine {

namespace {

// Reads its start through _get once, in Begin, and writes the blend of start and end through _set
// on each Apply. V needs a default value, addition, subtraction and multiplication by a float,
// which float and glm::vec3 both have.
template <class V>
class ValueTween : public Tween {
 public:
  ValueTween(std::function<V()> get, std::function<void(V)> set, V end, float duration)
      : Tween(duration), _get(std::move(get)), _set(std::move(set)), _end(end) {}

  // Transform tweens write into the transform, so they must not outlive it.
  ValueTween* Guard(const Object* target) {
    // Only the target's life block is kept, not the object itself, and a null target leaves the
    // tween without a guard.
    GuardTarget(target);
    return this;
  }

 protected:
  void Begin() override { _start = _get(); }
  // From 2 to 10, p = 0.25 writes 2 + 8 * 0.25 = 4. At the end _end is written as it is, so float
  // rounding in the blend cannot leave the value slightly off.
  void Apply(float p) override { _set(p >= 1 ? _end : _start + (_end - _start) * p); }

 private:
  std::function<V()> _get;
  std::function<void(V)> _set;
  V _start{};
  V _end;
};

class IntTween : public Tween {
 public:
  IntTween(std::function<int()> get, std::function<void(int)> set, int end, float duration)
      : Tween(duration), _get(std::move(get)), _set(std::move(set)), _end(end) {}

 protected:
  void Begin() override { _start = _get(); }
  void Apply(float p) override {
    // Computed in double so spans near the int limits neither overflow nor lose steps.
    const double span = static_cast<double>(_end) - _start;
    // The step is rounded, not cut off: from 0 to 10 at p = 0.26 the offset 2.6 becomes 3. Halves
    // go away from zero, so from 5 to 2 at p = 0.5 the offset -1.5 becomes -2 and the value is 3.
    _set(p >= 1 ? _end : static_cast<int>(_start + std::lround(span * p)));
  }

 private:
  std::function<int()> _get;
  std::function<void(int)> _set;
  int _start = 0;
  int _end;
};

// Get and Set are pointers to Transform member functions. The tween is built here and not through
// TweenRegistry::Make because Make returns a plain TweenPtr, which has no Guard. The closures hold
// t as a raw pointer and dereference it, so t must not be null, and the guard has to be set before
// the tween is handed to the registry.
template <class Get, class Set>
TweenPtr TransformTween(Transform* t, glm::vec3 end, float duration, Get get, Set set) {
  auto tw = std::make_shared<ValueTween<glm::vec3>>(
      [t, get] { return (t->*get)(); }, [t, set](glm::vec3 v) { (t->*set)(v); }, end, duration);
  tw->Guard(t);
  TweenRegistry::Add(tw);
  return tw;
}

// The axis is an index into glm::vec3: 0 is x, 2 is z.
TweenPtr MoveAxis(Transform* t, int axis, float end, float duration) {
  auto tw = std::make_shared<ValueTween<float>>([t, axis] { return t->position()[axis]; },
                                                [t, axis](float v) {
                                                  // The position is read afresh on every write, so
                                                  // changes made to the other two axes since the last
                                                  // step are kept.
                                                  glm::vec3 p = t->position();
                                                  p[axis] = v;
                                                  t->SetPosition(p);
                                                },
                                                end, duration);
  tw->Guard(t);
  TweenRegistry::Add(tw);
  return tw;
}

}  // namespace

namespace Tweens {

// Nothing is read at this point; get first runs in Begin. No target is guarded here, so if the
// callbacks reach into an object, the caller has to tie the tween to it with SetLink.
TweenPtr To(std::function<float()> get, std::function<void(float)> set, float end, float duration) {
  return TweenRegistry::Make<ValueTween<float>>(std::move(get), std::move(set), end, duration);
}

TweenPtr To(std::function<glm::vec3()> get, std::function<void(glm::vec3)> set, glm::vec3 end,
            float duration) {
  return TweenRegistry::Make<ValueTween<glm::vec3>>(std::move(get), std::move(set), end, duration);
}

// Each Apply calls set, even when the rounded number is the same as before.
TweenPtr ToInt(std::function<int()> get, std::function<void(int)> set, int end, float duration) {
  return TweenRegistry::Make<IntTween>(std::move(get), std::move(set), end, duration);
}

// The getter returns the captured from, so unlike the other factories the start is fixed by the
// call and not read when the tween begins.
TweenPtr Value(float from, float to, float duration, std::function<void(float)> onValue) {
  return TweenRegistry::Make<ValueTween<float>>([from] { return from; }, std::move(onValue), to,
                                                duration);
}

TweenPtr Move(Transform* t, glm::vec3 end, float duration) {
  return TransformTween(t, end, duration, &Transform::position, &Transform::SetPosition);
}

// Only the one axis is driven; the others follow whatever else moves the transform.
TweenPtr MoveX(Transform* t, float end, float duration) {
  return MoveAxis(t, 0, end, duration);
}
TweenPtr MoveZ(Transform* t, float end, float duration) {
  return MoveAxis(t, 2, end, duration);
}

TweenPtr LocalMove(Transform* t, glm::vec3 end, float duration) {
  return TransformTween(t, end, duration, &Transform::localPosition, &Transform::SetLocalPosition);
}

TweenPtr Scale(Transform* t, glm::vec3 end, float duration) {
  return TransformTween(t, end, duration, &Transform::localScale, &Transform::SetLocalScale);
}

}  // namespace Tweens
}  // namespace Engine
