/*
 * Runs coroutines from a list owned by the current Loop: StartRoutine adds an entry and runs it to
 * its first wait, MarkWait notes what it waits for, and Tick resumes those whose wait is over.
 * Stopping only sets a flag; Compact later frees the flagged coroutines, and only while none is
 * executing.
 */
#include "engine/core/Routine.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/RoutineStore.h"
#include "engine/core/Time.h"

namespace Engine {

using RoutineList = Loop::RoutineStore;

// The mark makes a wait last at least until the next frame or step, as Ready asks for a later
// count. Half a second begun at time 2.0 in frame 10 gives until 2.5 and mark 10; even a wait of
// zero seconds cannot end before frame 11.
void detail::MarkWait(Routine::promise_type& p, WaitKind kind, double seconds) {
  p.wait = kind;
  switch (kind) {
    case WaitKind::FixedStep:
      p.mark = Loop::Current().fixedStepCount();
      break;
    case WaitKind::Seconds:
      p.until = Time::time() + seconds;
      p.mark = Time::frameCount();
      break;
    case WaitKind::RealSeconds:
      p.until = Time::unscaledTime() + seconds;
      p.mark = Time::frameCount();
      break;
    default:
      p.mark = Time::frameCount();
      break;
  }
}

static bool OwnerAlive(const RoutineList::Entry& e) {
  Behaviour* b = e.owner.Get();
  return b && !b->IsDestroying() && b->gameObject() && b->gameObject()->activeInHierarchy();
}

// Resumes one routine; returns false once it has finished.
static bool Resume(RoutineList& st, RoutineList::Entry& e) {
  st.running = e.id;
  e.handle.resume();
  st.running = 0;
  return !e.handle.done();
}

RoutineId StartRoutine(Behaviour* owner, Routine routine) {
  RoutineList& st = Loop::Current().routines();
  // Release hands over the coroutine frame, so each path from here must destroy it or store it in
  // entries.
  Routine::Handle h = routine.Release();
  if (!h) return 0;
  if (!owner || !owner->gameObject() || !owner->gameObject()->activeInHierarchy()) {
    h.destroy();  // like the engines we mimic: an inactive object cannot run routines
    return 0;
  }
  const RoutineId id = st.nextId++;
  st.entries.push_back({id, h, owner});
  // A routine may start another; restoring the outer id keeps Compact off while the outer one is
  // still executing.
  const RoutineId outer = st.running;
  st.running = id;
  h.resume();
  st.running = outer;
  // The entry list may have grown while the routine ran; find ours again.
  auto it =
      std::find_if(st.entries.begin(), st.entries.end(), [id](auto& e) { return e.id == id; });
  if (it != st.entries.end() && (h.done() || it->stopped)) {
    it->stopped = true;
  }
  return (it != st.entries.end() && !it->stopped) ? id : 0;
}

void StopRoutine(RoutineId id) {
  if (id == 0 || !Loop::Exists()) return;
  for (auto& e : Loop::Current().routines().entries)
    if (e.id == id) e.stopped = true;
}

void StopAllRoutines(Behaviour* owner) {
  if (!Loop::Exists()) return;
  for (auto& e : Loop::Current().routines().entries)
    if (e.owner.Get() == owner) e.stopped = true;
}

bool IsRoutineRunning(RoutineId id) {
  if (id == 0 || !Loop::Exists()) return false;
  for (auto& e : Loop::Current().routines().entries)
    if (e.id == id) return !e.stopped;
  return false;
}

static bool Ready(const Routine::promise_type& p, RoutineList::Point point, long fixedCount) {
  if (point == RoutineList::Point::Fixed)
    return p.wait == WaitKind::FixedStep && p.mark < fixedCount;
  switch (p.wait) {
    case WaitKind::NextFrame:
      return p.mark < Time::frameCount();
    case WaitKind::Seconds:
      return p.mark < Time::frameCount() && Time::time() >= p.until;
    case WaitKind::RealSeconds:
      return p.mark < Time::frameCount() && Time::unscaledTime() >= p.until;
    default:
      return false;
  }
}

void RoutineList::Tick(Point point) {
  const long fixedCount = Loop::Current().fixedStepCount();
  // Routines started during this pass land past n and wait for a later Tick.
  const size_t n = entries.size();
  for (size_t i = 0; i < n; ++i) {
    if (entries[i].stopped) continue;
    // Checked before the wait, so a routine that is not yet due ends too.
    if (!OwnerAlive(entries[i])) {
      entries[i].stopped = true;
      continue;
    }
    if (!Ready(entries[i].handle.promise(), point, fixedCount)) continue;
    Entry copy = entries[i];  // the vector may grow while the routine runs
    const bool alive = Resume(*this, copy);
    if (!alive) entries[i].stopped = true;
  }
  Compact();
}

void RoutineList::Compact() {
  // Destroying a coroutine that is not suspended is undefined, so a running one postpones the
  // clean-up.
  if (running != 0) return;
  auto dead = std::stable_partition(entries.begin(), entries.end(),
                                    [](const Entry& e) { return !e.stopped; });
  for (auto it = dead; it != entries.end(); ++it) it->handle.destroy();
  entries.erase(dead, entries.end());
}

// Frees stopped entries too, since those not yet compacted still own their coroutine frame.
void RoutineList::DestroyAll() {
  for (auto& e : entries) e.handle.destroy();
  entries.clear();
}

}  // namespace Engine
