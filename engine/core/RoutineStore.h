#pragma once
/// \file
/// Internal: running routines, resumed by the frame loop at its routine points.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Loop.h"
#include "engine/core/Routine.h"

namespace Engine {

struct Loop::RoutineStore {
  struct Entry {
    RoutineId id;
    Routine::Handle handle;
    WeakRef<Behaviour> owner;
    bool stopped = false;
  };
  std::vector<Entry> entries;
  RoutineId nextId = 1;
  RoutineId running = 0;

  enum class Point { Fixed, Frame };
  void Tick(Point point);
  void Compact();
  void DestroyAll();
};

}  // namespace Engine
