/*
 * Each enabled entry waits out its delay, then either plays once or starts a timer of plays, all
 * through SoundEvents; the timeline clip copies its address into a new behaviour that plays it on
 * entry.
 */
#include "framework/sound/PlaySE.h"

#include "framework/sound/SoundEvents.h"
#include "framework/util/BehaviourExtensions.h"

void PlaySE::OnEnable() {
  for (const SEInfo& info : seInfoArray) Schedule(info);
}

// Routines end with the object, so a deactivation drops the waits it started.
void PlaySE::Schedule(const SEInfo& info) {
  BehaviourExtensions::CallWaitForSeconds(this, info.Delay(), [this, &info] {
    if (isDestroyed) return;
    // With time 0 the effect plays once and interval is ignored; time 3 with interval 0.5 starts a
    // timer, and time 3 with interval 0 plays nothing.
    if (info.Time() <= 0) return SoundEvents::PlaySE(info.Filename(), info.MaxCount());
    if (info.Interval() <= 0) return;  // a timer needs a period
    BehaviourExtensions::CallTimer(this, info.Time(), info.Interval(), [&info](int) {
      SoundEvents::PlaySE(info.Filename(), info.MaxCount());
    });
  });
}

void PlaySETimelineBehaviour::OnBehaviourPlay() {
  SoundEvents::PlaySE(playSEFilename);
}

std::unique_ptr<Engine::PlayableBehaviour> PlaySETimelineClip::CreatePlayable() const {
  auto b = std::make_unique<PlaySETimelineBehaviour>();
  b->PlaySEFilename(playSEFilename);
  return b;
}
