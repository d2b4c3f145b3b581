/*
 * Tracks one pointer over a rectangle and reports down, drag and up through callbacks. UpdateTouch
 * does the work on each call; IsDown carries the press from one call to the next, and MoveValue
 * holds the latest step.
 */
#include "framework/ui/InputPanel.h"

#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"

namespace MyLib::UI {

void InputPanel::Init(Engine::Camera* uiCamera) {
  IsDown = false;
  MoveValue = glm::vec2(0.0f);
  _uiCamera = uiCamera;
  _rectTransform = rectTransform();
}

void InputPanel::SetEnable(bool value) {
  // Hiding the panel mid-press makes IsInside false, so the next UpdateTouch ends the press and
  // reports it up.
  gameObject()->SetActive(value);
}

bool InputPanel::IsInside(glm::vec2 pointer) const {
  if (!gameObject()->activeInHierarchy() || !_rectTransform) return false;
  // A released button counts as outside, so lifting and sliding off share one path in UpdateTouch.
  if (!Engine::Input::GetMouseButton(0)) return false;
  const glm::vec2 local = GetLocalPosition(_uiCamera, _rectTransform, pointer);
  const Engine::Rect r = _rectTransform->rect();
  // Both edges count, unlike Rect::Contains.
  return local.x >= r.x && local.x <= r.xMax() && local.y >= r.y && local.y <= r.yMax();
}

void InputPanel::UpdateTouch() {
  const glm::vec2 pointer = Engine::Input::mousePosition();
  if (!IsInside(pointer)) {
    if (!IsDown) return;
    IsDown = false;
    MoveValue = glm::vec2(0.0f);
    // The last position seen inside, not where the finger is now.
    if (OnInputUp) OnInputUp(CurrentTouchPosition);
    return;
  }
  OldTouchPosition = CurrentTouchPosition;
  CurrentTouchPosition = pointer;
  if (IsDown) {
    // The step since the previous call: from (120, 80) to (126, 77) gives (6, -3).
    MoveValue = CurrentTouchPosition - OldTouchPosition;
    if (OnInputDrag) OnInputDrag(CurrentTouchPosition);
    return;
  }
  // A finger already held when it came inside must be lifted and pressed again.
  if (!Engine::Input::GetMouseButtonDown(0)) return;
  IsDown = true;
  // Old and start positions are set to the press point, so the first drag step is measured from
  // there.
  StartTouchPosition = OldTouchPosition = CurrentTouchPosition;
  MoveValue = glm::vec2(0.0f);
  if (OnInputDown) OnInputDown(CurrentTouchPosition);
}

glm::vec3 InputPanel::GetWorldPosition(Engine::Camera* worldCamera, glm::vec3 position) {
  return worldCamera->ScreenToWorldPoint(position);
}

glm::vec2 InputPanel::GetLocalPosition(Engine::Camera*, Engine::RectTransform* rectTransform,
                                       glm::vec2 position) {
  const Engine::RectTransform::Layout layout = rectTransform->ComputeLayout();
  // Undoes the layout's offset and scale: x 250 with origin 50 and scale 2 becomes 100. The camera
  // argument is unused.
  return (position - layout.origin) / layout.scale;
}

Engine::GameObject* InputPanel::Raycast(Engine::Camera* worldCamera, glm::vec2 screenPoint,
                                        float distance, int layerIndex) {
  const Engine::Ray ray = worldCamera->ScreenPointToRay(screenPoint);
  Engine::RaycastHit hit;
  // One bit per layer: layer 5 gives mask 32. Masking with 31 keeps the shift within the width of
  // the integer, so layer 33 wraps to layer 1.
  const int mask = static_cast<int>(1u << (static_cast<unsigned>(layerIndex) & 31u));
  if (!Engine::Physics::Raycast(ray.origin, ray.direction, hit, distance, mask)) return nullptr;
  return hit.collider ? hit.collider->gameObject() : nullptr;
}

}  // namespace MyLib::UI
