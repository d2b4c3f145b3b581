#pragma once
/// \file
/// Plays an AnimatorController on its object: one layer of states with bool,
/// int, float and trigger parameters, transitions, cross-fades, clip events
/// (passed to the IAnimatorListener components of the object in the update
/// that crosses them) and state behaviours. Animators advance in Runtime's
/// onAnimate slot, after LateUpdate, on game time or, with UnscaledTime, on
/// real time (dialogs that animate while the game is paused at time scale 0).
///
/// During a cross-fade the current state is still the source; the destination
/// is the "next" state and becomes current when the fade ends.
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimatorController.h"
#include "engine/animation/StateMachineBehaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"

namespace Engine {

class Loop;

enum class AnimatorUpdateMode { Normal = 0, UnscaledTime = 1 };

struct AnimatorStateInfo {
  int shortNameHash = 0;
  int fullPathHash = 0;  // hash of "Base Layer." + the name
  // Seconds played over the clip's length: 1 at the end of the first pass,
  // and still growing after it (the whole part counts loops).
  float normalizedTime = 0;
  float length = 0;  // seconds of the state's clip
  float speed = 1;
  bool loop = false;
  bool IsName(const std::string& name) const;
};

class Animator : public Behaviour {
 public:
  static constexpr float KeepTime = -std::numeric_limits<float>::infinity();

  float speed = 1;
  AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
  // Off: re-enabling starts over from the default state with default parameters.
  bool keepAnimatorStateOnDisable = false;

  Event<const std::string&> onStateEnter;  // a state became current or the fade's destination
  Event<const std::string&> onClipEvent;   // the event's name, before the listeners hear it

  AnimatorController* runtimeAnimatorController() const { return _controller; }
  void SetController(AnimatorController* controller);

  static int StringToHash(const std::string& name) { return AnimatorHash(name); }

  // Switches at once. With KeepTime, a state that is already playing goes on;
  // otherwise it starts at `normalizedTime`.
  void Play(const std::string& state, int layer = 0, float normalizedTime = KeepTime);
  // By a state's short or full path hash.
  void Play(int stateHash, int layer = 0, float normalizedTime = KeepTime);
  void CrossFadeInFixedTime(const std::string& state, float seconds, int layer = 0,
                            float fixedTimeOffset = 0);
  // Duration as a fraction of the current state's length, offset as a fraction of the new one's.
  void CrossFade(const std::string& state, float normalizedDuration, int layer = 0,
                 float normalizedTimeOffset = 0);

  // Parameters by name or by name id (StringToHash). A missing parameter or
  // one of another kind is warned about and reads as zero.
  void SetBool(const std::string& name, bool value) { SetBool(AnimatorHash(name), value); }
  void SetBool(int hash, bool value);
  bool GetBool(const std::string& name) { return GetBool(AnimatorHash(name)); }
  bool GetBool(int hash);
  void SetInteger(const std::string& name, int value) { SetInteger(AnimatorHash(name), value); }
  void SetInteger(int hash, int value);
  int GetInteger(const std::string& name) { return GetInteger(AnimatorHash(name)); }
  int GetInteger(int hash);
  void SetFloat(const std::string& name, float value) { SetFloat(AnimatorHash(name), value); }
  void SetFloat(int hash, float value);
  float GetFloat(const std::string& name) { return GetFloat(AnimatorHash(name)); }
  float GetFloat(int hash);
  void SetTrigger(const std::string& name) { SetTrigger(AnimatorHash(name)); }
  void SetTrigger(int hash);
  void ResetTrigger(const std::string& name) { ResetTrigger(AnimatorHash(name)); }
  void ResetTrigger(int hash);
  int layerCount() const { return 1; }

  // This animator's copy of the first state behaviour of type T, or null.
  template <class T>
  T* GetBehaviour() {
    Bind();
    for (auto& list : _behaviours)
      for (auto& b : list)
        if (auto* t = dynamic_cast<T*>(b.get())) return t;
    return nullptr;
  }

  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer);
  AnimatorStateInfo GetNextAnimatorStateInfo(int layer);
  bool IsInTransition(int layer) const { return _fading; }

  // Advances by `dt` seconds of animator time and applies the pose.
  void Advance(float dt);

  void OnEnable() override;
  void OnDisable() override;

  static void Reflect(Fields<Animator>& f);
  // Hooks the per-frame update of every enabled animator into the runtime.
  static void Attach(Loop& runtime);

 private:
  struct Playing {
    int state = -1;
    float time = 0;     // seconds into the state
    bool fresh = true;  // events at the start time have not fired yet
  };
  enum class NoteKind { Enter, Exit, Update, ClipEvent };
  struct Note {
    NoteKind kind;
    int state;
    const ClipEvent* event;
  };
  void Bind();
  int FindState(const std::string& name, int layer);
  AnimatorValue* Param(int hash, AnimatorControllerParameterType type);
  AnimatorValue* BoolParam(int hash);
  void Queue(NoteKind kind, int state, const ClipEvent* event = nullptr);
  void NotifyState(const Note& n);
  void NotifyEvent(const ClipEvent& e);
  void Enter(int state, float seconds);
  void StartFade(int state, float seconds, float offsetSeconds);
  void Step(Playing& p, float dt);
  void CheckTransitions();
  bool ConditionsHold(const AnimatorTransition& t) const;
  void ApplyPose();
  void Notify();
  // The object each curve of `clip` drives, by curve: found again only when the clip or the
  // structure under this object (an object joining, leaving or moving among its siblings)
  // changed. Two clips are kept, the fade's two, until the controller changes.
  const std::vector<Transform*>& TargetsOf(const AnimationClip& clip);
  AnimatorStateInfo Info(const Playing& p) const;
  float LocalTime(const Playing& p) const;

  AnimatorController* _controller = nullptr;
  AnimatorController* _bound = nullptr;
  std::vector<AnimatorValue> _params;
  std::vector<std::vector<std::unique_ptr<StateMachineBehaviour>>> _behaviours;  // per state
  Playing _current, _next;
  bool _fading = false;
  float _fadeElapsed = 0, _fadeDuration = 0;
  bool _resetOnEnable = false;
  std::vector<Note> _pending;
  struct CurveTargets {
    const AnimationClip* clip = nullptr;
    std::uint64_t structure = 0;  // the transform's structure stamp they were found at
    std::vector<Transform*> targets;
  };
  std::array<CurveTargets, 2> _targets;  // the latest used first
};

}  // namespace Engine
