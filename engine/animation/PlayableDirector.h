#pragma once
/// \file
/// Plays a TimelineAsset on its object, each frame after Update on game time
/// or, with UnscaledGameTime, on real time (so a paused game still runs it).
/// Every crossed marker and clip start is seen once, also when one long frame
/// passes several.
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/Timeline.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "engine/core/Object.h"

namespace Engine {

class GameObject;

enum class DirectorUpdateMode { GameTime = 0, UnscaledGameTime = 1 };
// At the end: stay on the last frame, start over, or stop.
enum class DirectorWrapMode { Hold = 0, Loop = 1, None = 2 };
enum class PlayState { Paused = 0, Playing = 1 };

class PlayableDirector : public Behaviour {
 public:
  TimelineAsset* playableAsset = nullptr;
  bool playOnAwake = true;  // plays each time the director is enabled
  DirectorUpdateMode timeUpdateMode = DirectorUpdateMode::GameTime;
  DirectorWrapMode extrapolationMode = DirectorWrapMode::None;

  Event<const std::string&> onSignal;
  Event<PlayableDirector*> stopped;

  void Play();  // from the start
  void Stop();
  void Pause();
  void Resume();
  PlayState state() const { return _playing ? PlayState::Playing : PlayState::Paused; }
  double time() const { return _time; }
  double duration() const { return playableAsset ? playableAsset->Duration() : 0; }

  // Binds the named track to an object (a component binds its object); false if there is none.
  bool SetGenericBinding(const std::string& trackName, Object* target);
  GameObject* GetGenericBinding(const std::string& trackName);

  // Moves the timeline on by `dt` seconds of its clock.
  void Advance(float dt);

  void OnEnable() override;
  void Update() override;

  static void Reflect(Fields<PlayableDirector>& f) {
    f.Field("playableAsset", &PlayableDirector::playableAsset);
    f.Field("playOnAwake", &PlayableDirector::playOnAwake);
    f.Field("timeUpdateMode", &PlayableDirector::timeUpdateMode);
    f.Field("extrapolationMode", &PlayableDirector::extrapolationMode);
  }

 private:
  struct ClipRun {
    bool inside = false;
    std::unique_ptr<PlayableBehaviour> behaviour;
  };
  struct TrackRun {
    WeakRef<GameObject> binding;
    bool bound = false;  // set explicitly, not found by name
    std::vector<ClipRun> clips;
  };
  void Prepare();
  void Evaluate(float from, float to, bool inclusive);
  void EvaluateTrack(const TimelineTrack& track, TrackRun& run, float from, float to,
                     bool inclusive);
  void LeaveAll();

  TimelineAsset* _prepared = nullptr;
  std::vector<TrackRun> _tracks;
  double _time = 0;
  bool _playing = false;
  bool _fresh = false;  // the next step includes the start time
};

}  // namespace Engine
