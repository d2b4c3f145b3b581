/*
 * Steps a timeline's clock and plays what each step covers. Play readies the run state through
 * Prepare, makes new clip behaviours and rewinds; Update then feeds a delta time to Advance, which
 * cuts the step at the timeline's end, has Evaluate play it track by track, then holds, loops or
 * stops. Entries in _tracks match the asset's tracks and clips by index, so Prepare must run
 * before they are indexed. A signal handler can stop the director in mid-step, so _playing is
 * tested again along the way.
 */
#include "engine/animation/PlayableDirector.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Log.h"

namespace Engine {

// Fresh run state for the asset; tracks not bound explicitly take the child of their name.
void PlayableDirector::Prepare() {
  // The same asset and track count mean the run state still fits, which keeps bindings made before
  // Play. Otherwise everything is rebuilt and explicit bindings are lost.
  if (_prepared == playableAsset &&
      _tracks.size() == (playableAsset ? playableAsset->tracks.size() : 0))
    return;
  _prepared = playableAsset;
  std::vector<TrackRun> old;
  old.swap(_tracks);
  if (!playableAsset) return;
  for (const TimelineTrack& t : playableAsset->tracks) {
    TrackRun run;
    if (Transform* child = transform()->Find(t.name)) run.binding = child->gameObject();
    run.clips.resize(t.clips.size());
    _tracks.push_back(std::move(run));
  }
}

// A null target clears the binding and still returns true; false means there is no asset or no
// such track.
bool PlayableDirector::SetGenericBinding(const std::string& trackName, Object* target) {
  Prepare();
  const int i = playableAsset ? playableAsset->FindTrack(trackName) : -1;
  if (i < 0) return false;
  GameObject* go = dynamic_cast<GameObject*>(target);
  if (auto* c = dynamic_cast<Component*>(target)) go = c->gameObject();
  _tracks[static_cast<size_t>(i)].binding = go;
  _tracks[static_cast<size_t>(i)].bound = true;
  return true;
}

GameObject* PlayableDirector::GetGenericBinding(const std::string& trackName) {
  Prepare();
  const int i = playableAsset ? playableAsset->FindTrack(trackName) : -1;
  return i < 0 ? nullptr : _tracks[static_cast<size_t>(i)].binding.Get();
}

void PlayableDirector::OnEnable() {
  if (playOnAwake) Play();
}

void PlayableDirector::Play() {
  if (!playableAsset)
    return Log::Warning("PlayableDirector on '{}' has no timeline.", gameObject()->name);
  Prepare();
  // Clips still open from an earlier run get their pause call before the loop below replaces their
  // behaviours.
  LeaveAll();
  for (size_t i = 0; i < _tracks.size(); ++i)
    for (size_t k = 0; k < _tracks[i].clips.size(); ++k) {
      const PlayableAsset* a = playableAsset->tracks[i].clips[k].asset;
      _tracks[i].clips[k].behaviour = a ? a->CreatePlayable() : nullptr;
    }
  _time = 0;
  _playing = true;
  _fresh = true;
}

void PlayableDirector::Stop() {
  const bool was = _playing;
  LeaveAll();
  _playing = false;
  _time = 0;
  // Raised after the reset, so a handler may call Play again without being overwritten; a paused
  // or already stopped director raises nothing.
  if (was) stopped.Invoke(this);
}

// Entered clips stay open and their behaviours are not told, so Resume carries on from the same
// point.
void PlayableDirector::Pause() {
  _playing = false;
}
void PlayableDirector::Resume() {
  _playing = playableAsset != nullptr;
}

void PlayableDirector::LeaveAll() {
  for (TrackRun& t : _tracks)
    for (ClipRun& c : t.clips) {
      if (c.inside && c.behaviour) c.behaviour->OnBehaviourPause();
      c.inside = false;
    }
}

void PlayableDirector::Update() {
  if (!_playing) return;
  Advance(timeUpdateMode == DirectorUpdateMode::UnscaledGameTime ? Time::UnscaledDeltaTime()
                                                                 : Time::DeltaTime());
}

void PlayableDirector::Advance(float dt) {
  if (!_playing || !playableAsset) return;
  Prepare();
  const float end = static_cast<float>(duration());
  const float from = static_cast<float>(_time);
  float to = from + std::max(dt, 0.0f);
  const bool inclusive = _fresh;
  _fresh = false;
  if (to < end || (to == end && extrapolationMode == DirectorWrapMode::Hold)) {
    _time = to;
    return Evaluate(from, to, inclusive);
  }
  Evaluate(from, end, inclusive);
  if (extrapolationMode == DirectorWrapMode::Hold) {
    _time = end;
  } else if (extrapolationMode == DirectorWrapMode::Loop && end > 0) {
    LeaveAll();
    // With an end of 2, a step from 1.5 to 2.5 plays 1.5 to 2 above, then wraps to 0.5 and plays 0
    // to 0.5.
    _time = std::fmod(to - end, end);
    Evaluate(0, static_cast<float>(_time), true);
  } else {
    Stop();
  }
}

void PlayableDirector::Evaluate(float from, float to, bool inclusive) {
  for (size_t i = 0; i < _tracks.size() && _playing; ++i)
    EvaluateTrack(playableAsset->tracks[i], _tracks[i], from, to, inclusive);
}

void PlayableDirector::EvaluateTrack(const TimelineTrack& track, TrackRun& run, float from,
                                     float to, bool inclusive) {
  // A step leaves out its start and takes in its end: after 0 to 0.5 and 0.5 to 1, a marker at 0.5
  // fires only in the first. An inclusive step adds its start, or a marker at 0 would be missed.
  auto crossed = [&](float t) { return (t > from || (inclusive && t >= from)) && t <= to; };
  GameObject* target = run.binding.Get();
  switch (track.type) {
    case TimelineTrackType::Activation: {
      if (!target) return;
      bool active = false;
      for (const TimelineClip& c : track.clips) active = active || (to >= c.start && to < c.End());
      if (target->activeSelf() != active) target->SetActive(active);
      return;
    }
    case TimelineTrackType::Animation:
      if (!target) return;
      for (const TimelineClip& c : track.clips) {
        if (!c.animation || to < c.start || (from > c.End() && !inclusive)) continue;
        // Clamped so that a step past the end still sets the last pose: for a clip from 0 to 0.5,
        // a step from 0.25 to 0.75 samples at 0.5, and the next one skips the clip.
        const float local = std::min(to, c.End()) - c.start;
        for (const ClipCurve& curve : c.animation->curves)
          AnimationClip::Apply(target->transform(), curve, curve.Sample(local));
      }
      return;
    case TimelineTrackType::Playable:
      for (size_t k = 0; k < track.clips.size(); ++k) {
        const TimelineClip& c = track.clips[k];
        ClipRun& r = run.clips[k];
        if (!r.behaviour) continue;
        if (!r.inside && crossed(c.start)) {
          r.inside = true;
          r.behaviour->OnBehaviourPlay();
        }
        if (r.inside) r.behaviour->ProcessFrame(std::min(to, c.End()) - c.start);
        if (r.inside && to >= c.End()) {
          r.inside = false;
          r.behaviour->OnBehaviourPause();
        }
      }
      return;
    case TimelineTrackType::Signal:
      for (const TimelineMarker& m : track.markers)
        if (crossed(m.time) && _playing) onSignal.Invoke(m.signal);
      return;
  }
}

}  // namespace Engine
