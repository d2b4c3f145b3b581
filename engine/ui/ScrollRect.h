#pragma once
/// \file
/// Drags its content inside its viewport, clamped so the content never leaves
/// a gap at an edge; an axis whose content is smaller than the view stays put.
/// Released while moving, the content glides on and slows down (inertia), on
/// unscaled time so it also glides while the game is paused.
#include "engine/core/Event.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UIBehaviour.h"

namespace Engine {

class ScrollRect : public UIBehaviour,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
 public:
  RectTransform* content = nullptr;
  RectTransform* viewport = nullptr;  // null: the scroll rect itself
  bool horizontal = true;
  bool vertical = true;
  bool inertia = true;
  float decelerationRate = 0.135f;  // the share of the speed kept after one second
  Event<glm::vec2> onValueChanged;

  // 0 at the left/bottom end of the scroll range, 1 at the right/top; 0 where there is no range.
  glm::vec2 normalizedPosition() const;
  // Moves the content to a place in its range (axis 0 horizontal, 1 vertical), clamped to 0..1.
  void SetNormalizedPosition(int axis, float value);
  void SetNormalizedPosition(glm::vec2 value);
  // Content units per second.
  glm::vec2 velocity() const { return _velocity; }
  void StopMovement() { _velocity = glm::vec2(0.0f); }
  bool dragging() const { return _dragging; }

  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;
  void LateUpdate() override;

  static void Reflect(Fields<ScrollRect>& f);

 private:
  Rect ViewRect() const;
  glm::vec2 ContentScale() const;
  // Puts the content at `pos`, clamped; true on an axis where the clamp moved it.
  glm::bvec2 MoveContent(glm::vec2 pos);
  glm::vec2 _startContent{0.0f};
  glm::vec2 _startPointer{0.0f};
  glm::vec2 _velocity{0.0f};
  glm::vec2 _lastPosition{0.0f};
  bool _dragging = false;
};

}  // namespace Engine
