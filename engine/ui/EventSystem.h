#pragma once
/// \file
/// Turns the primary pointer into UI events, once per frame right after the
/// input is polled. The pointer behaves like a finger: it is over something
/// only while pressed, so lifting it sends exit too.
///
/// Press: enter (to the hit and its parents), down (the first object up the
/// chain with a down handler, else with a click handler).
/// Move while pressed: exit and enter as the hit changes; once the pointer has
/// moved pixelDragThreshold pixels, begin drag, then drag on every move. A
/// drag taken by another object than the pressed one (a scroll view behind a
/// button) sends that object up and takes away its click.
/// Release: up to the pressed object; click when the release is over the same
/// click handler; end drag; exit.
/// Disabling the event system (dialogs do while they animate) drops the press
/// without up or click, after sending exit.
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/ui/PointerEvents.h"

namespace Engine {

class EventSystem : public Behaviour {
 public:
  int pixelDragThreshold = 10;

  // The enabled event system (the last one enabled), or null.
  static EventSystem* current();
  // Is the pointer over a raycast target of the UI?
  bool IsPointerOverGameObject() const;

  // The press in progress: whether there is one, what it pressed and what is under it.
  bool isPointerPressed() const { return _pressed; }
  const PointerEventData& pointerData() const { return _data; }

  // Reads the pointer and sends this frame's events.
  void Process();

  void OnEnable() override;
  void OnDisable() override;
  static void Reflect(Fields<EventSystem>& f) {
    f.Field("pixelDragThreshold", &EventSystem::pixelDragThreshold);
  }
  static void ClearRegistry();

 private:
  void Press(glm::vec2 p);
  void Move(glm::vec2 p);
  void Release(glm::vec2 p);
  void Hover(GameObject* hit);
  void Cancel();

  PointerEventData _data;
  bool _pressed = false;
  std::vector<WeakRef<GameObject>> _hovered;  // the hit and its parents
};

}  // namespace Engine
