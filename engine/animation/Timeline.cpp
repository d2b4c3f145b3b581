/*
 * Works out how long a timeline runs, from a positive set duration or else its latest clip end or
 * marker, and finds tracks by name, the first of duplicates winning.
 */
#include "engine/animation/Timeline.h"

#include <algorithm>

namespace Engine {

float TimelineAsset::Duration() const {
  if (duration > 0) return duration;
  float end = 0;
  for (const TimelineTrack& t : tracks) {
    for (const TimelineClip& c : t.clips) end = std::max(end, c.End());
    for (const TimelineMarker& m : t.markers) end = std::max(end, m.time);
  }
  return end;
}

int TimelineAsset::FindTrack(const std::string& name) const {
  for (size_t i = 0; i < tracks.size(); ++i)
    if (tracks[i].name == name) return static_cast<int>(i);
  return -1;
}

}  // namespace Engine
