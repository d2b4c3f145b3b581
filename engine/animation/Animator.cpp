/*
 * Steps a state machine through time, poses the bound objects and reports what happened. Playback
 * changes, whether from Play, CrossFade or a transition, end in Enter or StartFade, which alter
 * the playing states at once but only queue notes for the callbacks. Advance then runs the frame
 * in a fixed order: move the clocks, finish a fade, test transitions, apply the pose, and last
 * deliver the queued notes, so user code never runs halfway through an update. Public calls that
 * need controller data go through Bind first, which makes the parameters, behaviours and default
 * state match the controller.
 */
#include "engine/animation/Animator.h"

#include <algorithm>

#include "engine/animation/AnimationTargets.h"
#include "engine/core/Loop.h"
#include "engine/core/Time.h"
#include "engine/platform/Log.h"

namespace Engine {

namespace {
// The enabled animators, in the order they were enabled. A function-local static is built on first
// use, so it does not depend on the initialisation order of other globals.
std::vector<Animator*>& Running() {
  static std::vector<Animator*> list;
  return list;
}
}  // namespace

// Takes the short name or the path form: "Base Layer.Open" is cut to "Open" before hashing, so
// both match the same state.
bool AnimatorStateInfo::IsName(const std::string& name) const {
  const std::string prefix = "Base Layer.";
  return AnimatorHash(name.rfind(prefix, 0) == 0 ? name.substr(prefix.size()) : name) ==
         shortNameHash;
}

// A controller set through its field does not pass SetController; Bind notices it at the next use
// because _controller then differs from _bound.
void Animator::Reflect(Fields<Animator>& f) {
  f.Field("_controller", &Animator::_controller);
  f.Field("speed", &Animator::speed);
  f.Field("updateMode", &Animator::updateMode);
  f.Field("keepAnimatorStateOnDisable", &Animator::keepAnimatorStateOnDisable);
}

// The list empties itself: every animator leaves it when it is disabled or destroyed.
void Animator::Attach(Loop& runtime) {
  runtime.onAnimate.Add([] {
    const std::vector<Animator*> list = Running();  // callbacks may enable or disable animators
    for (Animator* a : list) {
      // The copy may still hold an animator that an earlier one's callback disabled during this
      // same frame, so the state is asked again here.
      if (!a->isActiveAndEnabled() || a->IsDestroying()) continue;
      const bool unscaled = a->updateMode == AnimatorUpdateMode::UnscaledTime;
      a->Advance(unscaled ? Time::UnscaledDeltaTime() : Time::DeltaTime());
    }
  });
}

void Animator::OnEnable() {
  Running().push_back(this);
  Bind();
}

// Only marks the reset. The first call that reaches Bind carries it out, even a GetBool on the
// disabled animator, and parameters set after that survive the next enabling.
void Animator::OnDisable() {
  std::erase(Running(), this);
  _resetOnEnable = !keepAnimatorStateOnDisable;
}

void Animator::SetController(AnimatorController* controller) {
  _controller = controller;
  // Without this, setting the controller already in use would make Bind return early and leave
  // playback where it was.
  _bound = nullptr;
  Bind();
}

// Takes the controller's defaults the first time it is seen (or after a reset).
// A reset due from a deactivation happens at the first use after it, so a
// component enabled before the animator (ResumeAnimator) can play into it.
void Animator::Bind() {
  if (_resetOnEnable) _bound = nullptr;
  _resetOnEnable = false;
  if (_bound == _controller) return;
  _bound = _controller;
  _params.clear();
  _behaviours.clear();
  _pending.clear();
  // Cleared before Enter below; otherwise Enter would queue an Exit with a state index that
  // belongs to the previous controller.
  _current = _next = {};
  _fading = false;
  _targets = {};
  if (!_controller) return;
  for (auto& p : _controller->parameters) _params.push_back(p.defaultValue);
  // One list for each state, empty ones included, because NotifyState indexes _behaviours by state
  // number.
  for (const AnimatorState& st : _controller->states) {
    auto& list = _behaviours.emplace_back();
    for (const std::string& type : st.behaviours) list.push_back(StateMachineBehaviour::Make(type));
  }
  Enter(_controller->defaultState, 0);
}

// Returns -1 after a warning if there is no controller, the layer is not 0 or the name is unknown.
// Binding first matters to callers: a later reset would throw away the state they are about to
// start.
int Animator::FindState(const std::string& name, int layer) {
  Bind();
  if (!_controller) {
    Log::Warning("Animator on '{}' has no controller; cannot play '{}'.", gameObject()->name, name);
    return -1;
  }
  const int index = layer == 0 ? _controller->FindState(name) : -1;
  if (index < 0) Log::Warning("Animator on '{}' has no state '{}'.", gameObject()->name, name);
  return index;
}

// Notes wait in _pending until the next Notify, so a state started by Play between frames is
// announced at the end of the following Advance. The event pointer refers to the clip's own event,
// not a copy.
void Animator::Queue(NoteKind kind, int state, const ClipEvent* event) {
  _pending.push_back({kind, state, event});
}

// What was playing is left first, then the new state is entered.
void Animator::Enter(int state, float seconds) {
  if (_current.state >= 0) Queue(NoteKind::Exit, _current.state);
  if (_fading) Queue(NoteKind::Exit, _next.state);
  _current = {state, seconds, true};
  _fading = false;
  Queue(NoteKind::Enter, state);
}

// Without a source state or a positive duration there is nothing to blend, so the switch is
// immediate. That also keeps _fadeDuration above zero, which ApplyPose divides by.
void Animator::StartFade(int state, float seconds, float offsetSeconds) {
  if (_current.state < 0 || seconds <= 0) return Enter(state, offsetSeconds);
  // The source stays current when a fade is interrupted; only the destination is replaced, and the
  // progress starts again from 0.
  if (_fading) Queue(NoteKind::Exit, _next.state);  // an interrupted fade's destination
  _next = {state, offsetSeconds, true};
  _fading = true;
  _fadeElapsed = 0;
  _fadeDuration = seconds;
  Queue(NoteKind::Enter, state);
}

void Animator::Play(const std::string& state, int layer, float normalizedTime) {
  const int index = FindState(state, layer);
  if (index < 0) return;
  // Asking for the current state during a fade does not return here: it drops the fade and
  // restarts that state from 0.
  if (normalizedTime == KeepTime && index == _current.state && !_fading) return;
  const float start = normalizedTime == KeepTime ? 0 : normalizedTime;
  // The start is a fraction of the clip: 0.5 in a state of 2 seconds starts at 1 second.
  Enter(index, start * _controller->states[static_cast<size_t>(index)].Length());
}

void Animator::Play(int stateHash, int layer, float normalizedTime) {
  Bind();
  const int index = _controller && layer == 0 ? _controller->FindStateByHash(stateHash) : -1;
  if (index < 0)
    return Log::Warning("Animator on '{}' has no state {}.", gameObject()->name, stateHash);
  Play(_controller->states[static_cast<size_t>(index)].name, layer, normalizedTime);
}

void Animator::CrossFadeInFixedTime(const std::string& state, float seconds, int layer,
                                    float fixedTimeOffset) {
  const int index = FindState(state, layer);
  if (index >= 0) StartFade(index, seconds, fixedTimeOffset);
}

// The two fractions use different lengths. Going from a 2 second state to a 4 second one, a
// duration of 0.25 fades for 0.5 seconds and an offset of 0.25 starts at 1 second. With no current
// state the duration becomes 0 and StartFade enters at once.
void Animator::CrossFade(const std::string& state, float normalizedDuration, int layer,
                         float normalizedTimeOffset) {
  const int index = FindState(state, layer);
  if (index < 0) return;
  const auto& states = _controller->states;
  const float from = _current.state >= 0 ? states[static_cast<size_t>(_current.state)].Length() : 0;
  StartFade(index, normalizedDuration * from,
            normalizedTimeOffset * states[static_cast<size_t>(index)].Length());
}

// Gives a pointer into _params, which runs parallel to the controller's parameters. Bind refills
// that vector, so the pointer is for immediate use, not for keeping.
AnimatorValue* Animator::Param(int hash, AnimatorControllerParameterType type) {
  Bind();
  const int i = _controller ? _controller->FindParameter(hash) : -1;
  if (i >= 0 && _controller->parameters[static_cast<size_t>(i)].type == type)
    return &_params[static_cast<size_t>(i)];
  // Indexed by the enum's values (1, 3, 4 and 9), hence the blanks; a new parameter type needs its
  // word at its own value.
  static const char* const kinds[] = {"", "float", "", "int", "bool", "", "", "", "", "trigger"};
  Log::Warning("Animator on '{}' has no {} parameter {}.", gameObject()->name,
               kinds[static_cast<int>(type)], hash);
  return nullptr;
}

using ParamType = AnimatorControllerParameterType;

// A trigger reads and writes as a bool too.
AnimatorValue* Animator::BoolParam(int hash) {
  Bind();
  const int i = _controller ? _controller->FindParameter(hash) : -1;
  if (i >= 0 && _controller->parameters[static_cast<size_t>(i)].type == ParamType::Trigger)
    return &_params[static_cast<size_t>(i)];
  return Param(hash, ParamType::Bool);
}
void Animator::SetBool(int hash, bool value) {
  if (auto* p = BoolParam(hash)) p->b = value;
}
bool Animator::GetBool(int hash) {
  auto* p = BoolParam(hash);
  return p && p->b;
}
void Animator::SetInteger(int hash, int value) {
  if (auto* p = Param(hash, ParamType::Int)) p->i = value;
}
int Animator::GetInteger(int hash) {
  auto* p = Param(hash, ParamType::Int);
  return p ? p->i : 0;
}
void Animator::SetFloat(int hash, float value) {
  if (auto* p = Param(hash, ParamType::Float)) p->f = value;
}
float Animator::GetFloat(int hash) {
  auto* p = Param(hash, ParamType::Float);
  return p ? p->f : 0;
}
// The trigger stays set until a transition that tests it is taken, ResetTrigger or SetBool clears
// it, or Bind restores the defaults.
void Animator::SetTrigger(int hash) {
  if (auto* p = Param(hash, ParamType::Trigger)) p->b = true;
}
void Animator::ResetTrigger(int hash) {
  if (auto* p = Param(hash, ParamType::Trigger)) p->b = false;
}

AnimatorStateInfo Animator::Info(const Playing& p) const {
  AnimatorStateInfo info;
  if (!_controller || p.state < 0) return info;
  const AnimatorState& s = _controller->states[static_cast<size_t>(p.state)];
  info.shortNameHash = s.hash;
  info.fullPathHash = s.fullPathHash;
  info.length = s.Length();
  // Length() gives 1 for a missing or empty clip, so this never divides by zero.
  info.normalizedTime = p.time / info.length;
  info.speed = s.speed;
  info.loop = s.loop;
  return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int) {
  Bind();
  return Info(_current);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int) {
  Bind();
  return _fading ? Info(_next) : AnimatorStateInfo{};
}

// Turns the ever-growing state time into a time within the clip. With a length of 2, time 5
// samples at 1 when looping and holds at 2 when not; negative times sample at 0.
float Animator::LocalTime(const Playing& p) const {
  const AnimatorState& s = _controller->states[static_cast<size_t>(p.state)];
  const float len = s.Length();
  if (s.loop) return std::fmod(std::max(p.time, 0.0f), len);
  return std::clamp(p.time, 0.0f, len);
}

// Moves one playing state on and queues the clip events it passed.
void Animator::Step(Playing& p, float dt) {
  const AnimatorState& s = _controller->states[static_cast<size_t>(p.state)];
  const float from = p.time;
  p.time += dt * s.speed;
  const bool fresh = p.fresh;
  p.fresh = false;
  // A step that runs backwards moves the time but queues no events.
  if (!s.clip || s.clip->events.empty() || p.time < from) return;
  const float len = s.Length();
  // Looping events are tested once for each pass the step touches, nine passes at most, so a huge
  // step cannot flood the queue.
  const int firstLoop = s.loop ? static_cast<int>(std::floor(from / len)) : 0;
  const int lastLoop =
      s.loop ? std::min(static_cast<int>(std::floor(p.time / len)), firstLoop + 8) : 0;
  for (int k = firstLoop; k <= lastLoop; ++k)
    for (const ClipEvent& e : s.clip->events) {
      // With length 1, a step from 0.9 to 2.5 and an event at 0.25, the candidates are 0.25, 1.25
      // and 2.25, and the last two fire. The start is exclusive and the end inclusive, so an event
      // on the border of two steps fires once; a fresh state includes its start, or an event at
      // time 0 would be missed.
      const float t = e.time + static_cast<float>(k) * len;
      if ((t > from || (fresh && t >= from)) && t <= p.time)
        Queue(NoteKind::ClipEvent, p.state, &e);
    }
}

// Every condition must hold, and an empty list does. The exit time is compared with the unwrapped
// normalised time: 0.75 in a 2 second state is reached at 1.5 seconds and stays reached in later
// loops.
bool Animator::ConditionsHold(const AnimatorTransition& t) const {
  for (const auto& c : t.conditions) {
    const AnimatorValue& v = _params[static_cast<size_t>(c.parameter)];
    const bool isInt =
        _controller->parameters[static_cast<size_t>(c.parameter)].type == ParamType::Int;
    const float x = isInt ? static_cast<float>(v.i) : v.f;
    bool holds = false;
    switch (c.mode) {
      case AnimatorConditionMode::If:
        holds = v.b;
        break;
      case AnimatorConditionMode::IfNot:
        holds = !v.b;
        break;
      case AnimatorConditionMode::Greater:
        holds = x > c.threshold;
        break;
      case AnimatorConditionMode::Less:
        holds = x < c.threshold;
        break;
      case AnimatorConditionMode::Equals:
        holds = x == c.threshold;
        break;
      case AnimatorConditionMode::NotEqual:
        holds = x != c.threshold;
        break;
    }
    if (!holds) return false;
  }
  if (t.hasExitTime && Info(_current).normalizedTime < t.exitTime) return false;
  return true;
}

// Any-state transitions first, then the current state's, in file order; one per update.
void Animator::CheckTransitions() {
  for (int pass = 0; pass < 2; ++pass)
    for (const AnimatorTransition& t : _controller->transitions) {
      const bool fromAny = t.from < 0;
      if ((pass == 0) != fromAny) continue;
      // An any-state transition into the current state is skipped; otherwise a condition that
      // stays true would restart the state at each update.
      if (fromAny ? t.to == _current.state : t.from != _current.state) continue;
      if (!ConditionsHold(t)) continue;
      const auto& states = _controller->states;
      const float seconds = t.fixedDuration
                                ? t.duration
                                : t.duration * states[static_cast<size_t>(_current.state)].Length();
      for (const auto& c : t.conditions)  // a trigger is used up by the transition it fires
        if (_controller->parameters[static_cast<size_t>(c.parameter)].type == ParamType::Trigger)
          _params[static_cast<size_t>(c.parameter)].b = false;
      StartFade(t.to, seconds, t.offset * states[static_cast<size_t>(t.to)].Length());
      return;
    }
}

void Animator::Advance(float dt) {
  Bind();
  if (!_controller || _current.state < 0) return Notify();
  // The animator's speed scales the fade as well: at speed 2, a fade of 0.4 lasts 0.2 seconds. A
  // state's own speed affects only its clock, in Step.
  dt *= speed;
  Step(_current, dt);
  if (_fading) {
    Step(_next, dt);
    _fadeElapsed += dt;
    if (_fadeElapsed >= _fadeDuration) {
      Queue(NoteKind::Exit, _current.state);
      // The destination keeps the time it gathered while fading in, so its clip goes on without a
      // jump.
      _current = _next;
      _fading = false;
    }
  }
  // Transitions wait for a running fade to end, but are tested in the same update that ends it.
  // Only direct calls such as Play or CrossFade cut a fade short.
  if (!_fading) CheckTransitions();
  ApplyPose();
  Queue(NoteKind::Update, _current.state);
  if (_fading) Queue(NoteKind::Update, _next.state);
  Notify();
}

// Blends the destination over the source by the fade's progress; a property
// that only one of them animates takes that one's value.
void Animator::ApplyPose() {
  const auto& states = _controller->states;
  const AnimationClip* from = states[static_cast<size_t>(_current.state)].clip;
  const AnimationClip* to = _fading ? states[static_cast<size_t>(_next.state)].clip : nullptr;
  // After 0.1 seconds of a 0.4 second fade the weight is 0.25.
  const float w = _fading ? std::clamp(_fadeElapsed / _fadeDuration, 0.0f, 1.0f) : 0.0f;
  auto same = [](const ClipCurve& a, const ClipCurve& b) {
    return a.property == b.property && a.path == b.path;
  };
  auto match = [&](const AnimationClip* clip, const ClipCurve& c) -> const ClipCurve* {
    if (!clip) return nullptr;
    for (const ClipCurve& o : clip->curves)
      if (same(o, c)) return &o;
    return nullptr;
  };
  if (from) {
    const float tf = LocalTime(_current);
    const std::vector<Transform*>& targets = TargetsOf(*from);
    for (size_t i = 0; i < from->curves.size(); ++i) {
      const ClipCurve& c = from->curves[i];
      glm::vec4 v = c.Sample(tf);
      if (const ClipCurve* o = match(to, c)) v = c.Mix(v, o->Sample(LocalTime(_next)), w);
      AnimationClip::ApplyTo(targets[i], c, v);
    }
  }
  // Curves shared with the source were already mixed above, so only the destination's own are
  // applied here, at full value from the fade's first frame.
  if (to) {
    const float tn = LocalTime(_next);
    const std::vector<Transform*>& targets = TargetsOf(*to);
    for (size_t i = 0; i < to->curves.size(); ++i)
      if (!match(from, to->curves[i]))
        AnimationClip::ApplyTo(targets[i], to->curves[i], to->curves[i].Sample(tn));
  }
}

// Slot 0 holds the clip used last. If another clip is asked for, the slots swap, so a fade's two
// clips alternate without a new search and a third replaces the one used longer ago. The returned
// reference is to slot 0, so its contents change at the next call with a different clip.
const std::vector<Transform*>& Animator::TargetsOf(const AnimationClip& clip) {
  if (_targets[0].clip != &clip) std::swap(_targets[0], _targets[1]);
  CurveTargets& kept = _targets[0];
  Transform* root = transform();
  if (kept.clip == &clip && kept.structure == root->structureStamp()) return kept.targets;
  kept.clip = &clip;
  kept.structure = root->structureStamp();
  kept.targets.clear();
  for (const ClipCurve& c : clip.curves) kept.targets.push_back(AnimationClip::Target(root, c));
  return kept.targets;
}

void Animator::Notify() {
  if (_pending.empty()) return;
  std::vector<Note> list;
  // Taking the queue first lets callbacks call Play or CrossFade: their notes gather in the
  // emptied _pending and are delivered by the next Advance.
  list.swap(_pending);
  const AnimatorController* controller = _controller;
  for (const Note& n : list) {
    // The remaining notes hold state indices and event pointers of the old controller, so they are
    // dropped.
    if (_controller != controller || IsDestroying()) return;  // a callback changed the animator
    if (n.kind == NoteKind::ClipEvent)
      NotifyEvent(*n.event);
    else
      NotifyState(n);
  }
}

void Animator::NotifyState(const Note& n) {
  const AnimatorState& s = _controller->states[static_cast<size_t>(n.state)];
  // Notes arrive after the states have moved on. A state that was left is usually neither current
  // nor next by now, and its Exit then reports a normalised time of 0.
  const AnimatorStateInfo info = n.state == _current.state           ? Info(_current)
                                 : _fading && n.state == _next.state ? Info(_next)
                                                                     : Info({n.state, 0, false});
  if (n.kind == NoteKind::Enter) {
    onStateEnter.Invoke(s.name);
    for (auto* l : gameObject()->GetComponents<IAnimatorListener>())
      l->OnAnimatorStateEnter(s.name);
  }
  for (auto& b : _behaviours[static_cast<size_t>(n.state)]) {
    if (n.kind == NoteKind::Enter) b->OnStateEnter(this, info, 0);
    if (n.kind == NoteKind::Update) b->OnStateUpdate(this, info, 0);
    if (n.kind == NoteKind::Exit) b->OnStateExit(this, info, 0);
  }
}

// The event's method runs on every listener of the object that has it.
void Animator::NotifyEvent(const ClipEvent& e) {
  onClipEvent.Invoke(e.name);
  // A subscriber to onClipEvent counts as a receiver, which prevents the warning. The listener
  // call below stands left of the ||, so it runs even when the event was already heard.
  bool heard = !onClipEvent.Empty();
  for (auto* l : gameObject()->GetComponents<IAnimatorListener>())
    heard = l->OnAnimationEvent(e) || heard;
  if (!heard)
    Log::Warning("Animation event '{}' on '{}' has no receiver.", e.name, gameObject()->name);
}

}  // namespace Engine
