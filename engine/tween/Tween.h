#pragma once
/// \file
/// The tweening facility: values, positions and shakes driven over time, on the
/// frame clock, the fixed step or unscaled time, optionally linked to an object
/// so they die with it.
///
///   Tweens::Move(t, {0, 0, 10}, 0.5f)->SetEase(Ease::OutSine)->OnComplete([]{...});
#include <functional>
#include <glm/glm.hpp>
#include <memory>

#include "engine/core/Object.h"

namespace Engine {

class GameObject;
class Transform;

enum class TweenUpdate { Normal, Fixed, Unscaled };

enum class Ease {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InBack,
  OutBack,
  InOutBack,
};
float Evaluate(Ease ease, float t);  // t in [0, 1]

class Tween : public std::enable_shared_from_this<Tween> {
 public:
  using Ptr = std::shared_ptr<Tween>;
  virtual ~Tween() = default;

  Ptr SetEase(Ease e);
  Ptr SetUpdate(TweenUpdate u);
  Ptr SetUpdate(bool unscaled) {
    return SetUpdate(unscaled ? TweenUpdate::Unscaled : TweenUpdate::Normal);
  }
  // The tween is killed (without completing) when `go` is destroyed.
  Ptr SetLink(GameObject* go);
  Ptr SetDelay(float seconds);
  Ptr OnUpdate(std::function<void()> f);
  Ptr OnComplete(std::function<void()> f);

  // Stops the tween; with complete = true it jumps to its end and fires OnComplete.
  void Kill(bool complete = false);
  bool IsActive() const { return !_killed; }
  float Elapsed() const { return _elapsed; }
  float Duration() const { return _duration; }

  // Advances by dt seconds; returns false once the tween is over.
  bool Step(float dt);
  TweenUpdate updateKind() const { return _update; }

 protected:
  explicit Tween(float duration) : _duration(duration) {}
  // Applies the eased progress p (0..1) to the target.
  virtual void Apply(float p) = 0;
  // Called once when the tween starts running (after any delay): captures start values.
  virtual void Begin() {}
  // A tween that writes into an object dies quietly with it, linked or not.
  void GuardTarget(const Object* target) { _target = target ? target->Life() : nullptr; }
  float _duration;

 private:
  bool LinkOrTargetGone() const;
  void Finish();

  Ease _ease = Ease::OutQuad;
  TweenUpdate _update = TweenUpdate::Normal;
  std::shared_ptr<detail::Life> _link;  // life block of the linked object
  std::shared_ptr<detail::Life> _target;
  float _delay = 0;
  float _elapsed = 0;
  bool _begun = false;
  bool _killed = false;
  std::function<void()> _onUpdate;
  std::function<void()> _onComplete;
};

using TweenPtr = Tween::Ptr;

namespace Tweens {

TweenPtr To(std::function<float()> get, std::function<void(float)> set, float end, float duration);
TweenPtr To(std::function<glm::vec3()> get, std::function<void(glm::vec3)> set, glm::vec3 end,
            float duration);
// Integer tween: the value moves through whole numbers, rounded from the eased progress.
TweenPtr ToInt(std::function<int()> get, std::function<void(int)> set, int end, float duration);
// A plain value from `from` to `to`, reported to `onValue`.
TweenPtr Value(float from, float to, float duration, std::function<void(float)> onValue);

TweenPtr Move(Transform* t, glm::vec3 end, float duration);
TweenPtr MoveX(Transform* t, float end, float duration);
TweenPtr MoveZ(Transform* t, float end, float duration);
TweenPtr LocalMove(Transform* t, glm::vec3 end, float duration);
TweenPtr Scale(Transform* t, glm::vec3 end, float duration);
// Shakes the local position around where it was, then puts it back.
// vibrato: shakes per second; randomness: degrees of direction change (0..180);
// fadeOut: the strength falls to 0 over the duration.
TweenPtr ShakePosition(Transform* t, float duration, glm::vec3 strength, int vibrato = 10,
                       float randomness = 90, bool fadeOut = true);
TweenPtr ShakeRotation(Transform* t, float duration, glm::vec3 strength, int vibrato = 10,
                       float randomness = 90, bool fadeOut = true);

// Called by the frame loop.
void Tick(TweenUpdate kind, float dt);
void KillAll();
int ActiveCount();

}  // namespace Tweens
}  // namespace Engine
