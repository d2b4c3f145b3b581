#pragma once
/// \file
/// Plays a list of effects each time its object becomes active: each entry
/// after its delay (game time), once, or every `interval` for `time` seconds.
#include <string>
#include <vector>

#include "engine/animation/Timeline.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"

class PlaySE : public Engine::Behaviour {
 public:
  class SEInfo {
   public:
    float Delay() const { return delay; }
    float Time() const { return time; }
    float Interval() const { return interval; }
    const std::string& Filename() const { return filename; }
    int MaxCount() const { return maxCount; }
    static void Reflect(Engine::Fields<SEInfo>& f) {
      f.Field("delay", &SEInfo::delay);
      f.Field("time", &SEInfo::time);
      f.Field("interval", &SEInfo::interval);
      f.Field("filename", &SEInfo::filename);
      f.Field("maxCount", &SEInfo::maxCount);
    }

   private:
    float delay = 0;
    float time = 0;
    float interval = 0;
    std::string filename;
    int maxCount = 0;
  };

  std::vector<SEInfo> seInfoArray;

  void OnEnable() override;
  void OnDestroy() override { isDestroyed = true; }

  static void Reflect(Engine::Fields<PlaySE>& f) { f.Field("seInfoArray", &PlaySE::seInfoArray); }

 private:
  void Schedule(const SEInfo& info);  // its delay, then one play or a timer of plays
  bool isDestroyed = false;
};

// A timeline clip that plays one effect each time the timeline enters it.
class PlaySETimelineBehaviour : public Engine::PlayableBehaviour {
 public:
  const std::string& PlaySEFilename() const { return playSEFilename; }
  void PlaySEFilename(const std::string& value) { playSEFilename = value; }
  void OnBehaviourPlay() override;

 private:
  std::string playSEFilename;
};

class PlaySETimelineClip : public Engine::PlayableAsset {
 public:
  std::string playSEFilename;
  std::unique_ptr<Engine::PlayableBehaviour> CreatePlayable() const override;
  static void Reflect(Engine::Fields<PlaySETimelineClip>& f) {
    f.Field("playSEFilename", &PlaySETimelineClip::playSEFilename);
  }
};
