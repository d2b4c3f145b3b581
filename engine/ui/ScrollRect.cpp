/*
 * Moves the content by drag, by glide and by request, and all three ways end in MoveContent, which
 * applies the free axes, clamps and raises onValueChanged. OnBeginDrag stores the start of content
 * and pointer, OnDrag places the content relative to them, and LateUpdate measures the speed
 * during the drag and spends it after the release. Edges are compared in screen pixels while
 * positions and speed are in content units, so ContentScale stands between the two.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"

namespace Engine {

namespace {
// Slower than this (units per second) the glide stops.
constexpr float StopSpeed = 1;
}  // namespace

void ScrollRect::Reflect(Fields<ScrollRect>& f) {
  f.Field("content", &ScrollRect::content);
  f.Field("viewport", &ScrollRect::viewport);
  f.Field("horizontal", &ScrollRect::horizontal);
  f.Field("vertical", &ScrollRect::vertical);
  f.Field("inertia", &ScrollRect::inertia);
  f.Field("decelerationRate", &ScrollRect::decelerationRate);
}

Rect ScrollRect::ViewRect() const {
  return (viewport ? viewport : rectTransform())->ScreenRect();
}

// Pixels per content unit, taken from the parent because the anchored position is measured in the
// parent's space. Needs a content; the callers check for null first.
glm::vec2 ScrollRect::ContentScale() const {
  auto* parent = dynamic_cast<RectTransform*>(content->parent());
  return parent ? parent->ScreenScale() : glm::vec2(1.0f);
}

glm::vec2 ScrollRect::normalizedPosition() const {
  if (!content) return glm::vec2(0.0f);
  const Rect c = content->ScreenRect(), v = ViewRect();
  glm::vec2 out(0.0f);
  for (int a = 0; a < 2; ++a) {
    const float range = c.size()[a] - v.size()[a];
    // With content from -50 to 250 and a view from 0 to 100 the range is 200, and (0 + 50) / 200
    // gives 0.25.
    if (range > 0) out[a] = std::clamp((v.min()[a] - c.min()[a]) / range, 0.0f, 1.0f);
  }
  return out;
}

void ScrollRect::SetNormalizedPosition(int axis, float value) {
  if (!content || axis < 0 || axis > 1) return;
  const Rect c = content->ScreenRect(), v = ViewRect();
  const float range = c.size()[axis] - v.size()[axis];
  if (range <= 0) return;
  // The formula of normalizedPosition solved for the content's lower edge: 0.25 of a range of 200
  // puts it 50 pixels below the view's.
  const float wantedMin = v.min()[axis] - std::clamp(value, 0.0f, 1.0f) * range;
  glm::vec2 pos = content->anchoredPosition();
  pos[axis] += (wantedMin - c.min()[axis]) / ContentScale()[axis];
  // A glide left running would carry the content away from the requested place in the next
  // LateUpdate.
  StopMovement();
  MoveContent(pos);
}

void ScrollRect::SetNormalizedPosition(glm::vec2 value) {
  SetNormalizedPosition(0, value.x);
  SetNormalizedPosition(1, value.y);
}

glm::bvec2 ScrollRect::MoveContent(glm::vec2 pos) {
  const glm::vec2 before = content->anchoredPosition();
  const bool free[2] = {horizontal, vertical};
  for (int a = 0; a < 2; ++a)
    if (!free[a]) pos[a] = before[a];
  // Applied before the clamp because the edges are read back from ScreenRect, which has to show
  // the requested place.
  content->SetAnchoredPosition(pos);
  // Clamp in screen pixels, then bring the correction back to content units.
  const glm::vec2 scale = ContentScale();
  const Rect c = content->ScreenRect(), v = ViewRect();
  glm::bvec2 clamped(false);
  for (int a = 0; a < 2; ++a) {
    float shift = 0;
    if (c.size()[a] <= v.size()[a])
      pos[a] = before[a];
    else if (c.min()[a] > v.min()[a])
      shift = v.min()[a] - c.min()[a];
    else if (c.max()[a] < v.max()[a])
      shift = v.max()[a] - c.max()[a];
    pos[a] += shift / scale[a];
    clamped[a] = shift != 0;
  }
  content->SetAnchoredPosition(pos);
  // Compared after the clamp, so pushing against an edge that is already reached raises no event.
  if (pos != before) onValueChanged.Invoke(normalizedPosition());
  return clamped;
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
  if (!content) return;
  _startContent = _lastPosition = content->anchoredPosition();
  _startPointer = e.position;
  _velocity = glm::vec2(0.0f);
  _dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
  if (!content || !_dragging) return;
  // Measured from the start of the drag, not added up per event: a pointer that went past the edge
  // has to come back that far before the content moves again.
  MoveContent(_startContent + (e.position - _startPointer) / ContentScale());
}

void ScrollRect::OnEndDrag(PointerEventData&) {
  _dragging = false;
}

void ScrollRect::LateUpdate() {
  if (!content) return;
  const float dt = Time::UnscaledDeltaTime();
  if (dt <= 0) return;
  const glm::vec2 pos = content->anchoredPosition();
  if (_dragging) {
    // Smoothed over a few frames, so one uneven step does not decide the glide.
    _velocity = glm::mix(_velocity, (pos - _lastPosition) / dt, std::min(dt * 10, 1.0f));
    _lastPosition = pos;
    return;
  }
  if (!inertia || _velocity == glm::vec2(0.0f)) return;
  const glm::bvec2 clamped = MoveContent(pos + _velocity * dt);
  // The power makes the slowdown independent of the frame rate: at 0.135, two steps of half a
  // second keep about 0.37 each, together 0.135.
  _velocity *= std::pow(std::clamp(decelerationRate, 0.0f, 1.0f), dt);
  // Each axis stops by itself, so hitting the side edge does not end a vertical glide.
  for (int a = 0; a < 2; ++a)
    if (clamped[a] || std::abs(_velocity[a]) < StopSpeed) _velocity[a] = 0;
}

}  // namespace Engine
