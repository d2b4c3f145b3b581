#pragma once
#include <cstdint>

#include "engine/core/Fields.h"

namespace Project::Game::Stage {

enum class StageEventType : int32_t { Start = 0, Goal = 1 };

// A course point (start or goal); only its world position is used.
class EventPoint : public Engine::Behaviour {
 public:
  StageEventType EventType() const { return _eventType; }

  virtual void Init() {}

  template <class T>
  static void Reflect(Engine::Fields<T>& f) {
    f.template Field<StageEventType>("_eventType", &EventPoint::_eventType);
  }

 private:
  StageEventType _eventType = StageEventType::Start;
};

// The goal point of a stage: an EventPoint typed Goal.
class EventPointGoal : public EventPoint {
 public:
  void Init() override {}
};

}  // namespace Project::Game::Stage
