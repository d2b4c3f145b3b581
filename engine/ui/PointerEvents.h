#pragma once
/// \file
/// The pointer events the event system sends, and the small interfaces that
/// components implement to receive them. An event goes to every enabled
/// component on one object that implements its interface; which object is
/// found by walking up from the object hit.
#include <glm/glm.hpp>

#include "engine/core/Object.h"

namespace Engine {

class GameObject;

struct PointerEventData {
  int pointerId = 0;
  glm::vec2 position{0.0f};                   // screen pixels, origin bottom-left
  glm::vec2 delta{0.0f};                      // since the last event of this press
  glm::vec2 pressPosition{0.0f};              // where the press began
  WeakRef<GameObject> pointerPress;           // receives up and click
  WeakRef<GameObject> pointerDrag;            // receives the drag events
  WeakRef<GameObject> pointerCurrentRaycast;  // what is under the pointer now
  bool eligibleForClick = false;
  bool dragging = false;
  // Handlers that drag from the first pixel (sliders) clear it on pointer down.
  bool useDragThreshold = true;
};

class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& e) = 0;
};
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& e) = 0;
};
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& e) = 0;
};
class IPointerEnterHandler {
 public:
  virtual ~IPointerEnterHandler() = default;
  virtual void OnPointerEnter(PointerEventData& e) = 0;
};
class IPointerExitHandler {
 public:
  virtual ~IPointerExitHandler() = default;
  virtual void OnPointerExit(PointerEventData& e) = 0;
};
class IBeginDragHandler {
 public:
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& e) = 0;
};
class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(PointerEventData& e) = 0;
};
class IEndDragHandler {
 public:
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& e) = 0;
};

}  // namespace Engine
