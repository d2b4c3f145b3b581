#pragma once
/// \file
/// A sequencer asset, played by a PlayableDirector. It is a data asset file:
///
///   {"type": "TimelineAsset", "fields": {"duration": 1.2, "tracks": [
///     {"type": 0, "name": "Flash", "clips": [{"start": 0.1, "duration": 0.05}]},
///     {"type": 1, "name": "Title", "clips": [{"start": 0, "duration": 0.4,
///                                             "animation": "Animations/TitlePop.anim"}]},
///     {"type": 2, "name": "Sound", "clips": [{"start": 0.3, "asset": "Timelines/Click.asset"}]},
///     {"type": 3, "name": "Signals", "markers": [{"time": 0.3, "signal": "Jingle"}]}]}}
///
/// Track types (TimelineTrackType): 0 activation (the bound object is active
/// while a clip covers the time), 1 animation (the clip's curves drive the
/// bound object, relative paths as in an animator), 2 playable (each clip runs
/// the behaviour its asset makes, such as a sound; no binding needed), 3 signal
/// (each marker raises the director's onSignal with its name). A track is bound
/// to the director's child of the track's name unless bound otherwise.
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/core/Fields.h"
#include "engine/core/Registry.h"

namespace Engine {

// The run-time part of one use of a playable clip.
class PlayableBehaviour {
 public:
  virtual ~PlayableBehaviour() = default;
  virtual void OnBehaviourPlay() {}   // the timeline entered the clip
  virtual void OnBehaviourPause() {}  // it left the clip, or stopped inside it
  virtual void ProcessFrame(float /*clipTime*/) {}
};

// A clip asset of a playable track (a data asset type of its own).
class PlayableAsset : public DataAsset {
 public:
  virtual std::unique_ptr<PlayableBehaviour> CreatePlayable() const = 0;
};

enum class TimelineTrackType { Activation = 0, Animation = 1, Playable = 2, Signal = 3 };

struct TimelineClip {
  float start = 0;
  float duration = 0;
  AnimationClip* animation = nullptr;  // animation tracks
  PlayableAsset* asset = nullptr;      // playable tracks
  float End() const { return start + duration; }
  static void Reflect(Fields<TimelineClip>& f) {
    f.Field("start", &TimelineClip::start);
    f.Field("duration", &TimelineClip::duration);
    f.Field("animation", &TimelineClip::animation);
    f.Field("asset", &TimelineClip::asset);
  }
};

struct TimelineMarker {
  float time = 0;
  std::string signal;
  static void Reflect(Fields<TimelineMarker>& f) {
    f.Field("time", &TimelineMarker::time);
    f.Field("signal", &TimelineMarker::signal);
  }
};

struct TimelineTrack {
  TimelineTrackType type = TimelineTrackType::Activation;
  std::string name;  // the stream name bindings use
  std::vector<TimelineClip> clips;
  std::vector<TimelineMarker> markers;
  static void Reflect(Fields<TimelineTrack>& f) {
    f.Field("type", &TimelineTrack::type);
    f.Field("name", &TimelineTrack::name);
    f.Field("clips", &TimelineTrack::clips);
    f.Field("markers", &TimelineTrack::markers);
  }
};

class TimelineAsset : public DataAsset {
 public:
  float duration = 0;  // 0: the end of the last clip or marker
  std::vector<TimelineTrack> tracks;

  float Duration() const;
  int FindTrack(const std::string& name) const;  // -1 if none

  static void Reflect(Fields<TimelineAsset>& f) {
    f.Field("duration", &TimelineAsset::duration);
    f.Field("tracks", &TimelineAsset::tracks);
  }
};

}  // namespace Engine
