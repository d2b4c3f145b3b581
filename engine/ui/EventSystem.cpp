/*
 * Turns the state of mouse button 0 into pointer events by running press, move and release steps
 * from Process. The steps share one PointerEventData, which Press starts anew and which carries
 * the pressed object and the drag candidate until Release or Cancel. Handlers are looked up from
 * the hit object towards the root, and Hover keeps the list of entered objects so that it can send
 * only the differences. Enabled event systems register in a static list, whose last active entry
 * is the current one.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/ui/UI.h"

namespace Engine {

namespace {

std::vector<EventSystem*>& Enabled() {
  static std::vector<EventSystem*> list;
  return list;
}

// A component that is not a Behaviour has no enabled state to check, so it receives unless it is
// being destroyed.
bool Receives(const Component* c) {
  auto* b = dynamic_cast<const Behaviour*>(c);
  return !c->IsDestroying() && (!b || b->isActiveAndEnabled());
}

// Sends an event to every receiving component of `go` with the interface.
template <class I>
bool Execute(GameObject* go, PointerEventData& e, void (I::*method)(PointerEventData&)) {
  if (!go || !go->activeInHierarchy()) return false;
  // The targets are collected before the first call because a handler may add or remove
  // components, which would upset a loop over components().
  std::vector<I*> targets;
  for (auto& c : go->components())
    if (auto* h = dynamic_cast<I*>(c.get()); h && Receives(c.get())) targets.push_back(h);
  for (I* h : targets) (h->*method)(e);
  return !targets.empty();
}

// The first object from `go` upwards with a receiving component of the interface.
template <class I>
GameObject* FindHandler(GameObject* go) {
  for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent())
    for (auto& c : t->gameObject()->components())
      if (dynamic_cast<I*>(c.get()) && Receives(c.get())) return t->gameObject();
  return nullptr;
}

std::vector<GameObject*> Chain(GameObject* go) {
  std::vector<GameObject*> out;
  for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent())
    out.push_back(t->gameObject());
  return out;
}

}  // namespace

void EventSystem::ClearRegistry() {
  Enabled().clear();
}

EventSystem* EventSystem::current() {
  auto& list = Enabled();
  for (auto it = list.rbegin(); it != list.rend(); ++it)
    if ((*it)->isActiveAndEnabled() && !(*it)->IsDestroying()) return *it;
  return nullptr;
}

void EventSystem::OnEnable() {
  Enabled().push_back(this);
}

void EventSystem::OnDisable() {
  std::erase(Enabled(), this);
  Cancel();
}

bool EventSystem::IsPointerOverGameObject() const {
  return UI::Raycast(Input::mousePosition()) != nullptr;
}

void EventSystem::Process() {
  const glm::vec2 p = Input::mousePosition();
  // The order lets a press and its release in the same frame both be handled: Press sets _pressed,
  // and Release then sees the button up.
  if (Input::GetMouseButtonDown(0)) Press(p);
  if (_pressed) Move(p);
  if (_pressed && !Input::GetMouseButton(0)) Release(p);
}

// Compares the old chain of objects with the new one. Going from one button to its sibling under a
// panel sends exit to the first and enter to the second, while the panel, in both chains, gets
// neither. Exits go out before enters, and objects destroyed meanwhile drop out through their weak
// references.
void EventSystem::Hover(GameObject* hit) {
  const std::vector<GameObject*> now = Chain(hit);
  std::vector<WeakRef<GameObject>> before;
  before.swap(_hovered);
  for (auto& old : before)
    if (GameObject* go = old.Get(); go && std::find(now.begin(), now.end(), go) == now.end())
      Execute<IPointerExitHandler>(go, _data, &IPointerExitHandler::OnPointerExit);
  for (GameObject* go : now) {
    const bool was =
        std::any_of(before.begin(), before.end(), [go](auto& w) { return w.Get() == go; });
    if (!was) Execute<IPointerEnterHandler>(go, _data, &IPointerEnterHandler::OnPointerEnter);
    _hovered.emplace_back(go);
  }
}

void EventSystem::Press(glm::vec2 p) {
  _data = PointerEventData{};
  _data.position = _data.pressPosition = p;
  _data.eligibleForClick = true;
  GameObject* hit = UI::Raycast(p);
  _data.pointerCurrentRaycast = hit;
  _pressed = true;
  Hover(hit);
  // Without a down handler in the chain, the nearest click handler becomes the pressed object, so
  // that Release can still click it.
  GameObject* press = FindHandler<IPointerDownHandler>(hit);
  if (press)
    Execute<IPointerDownHandler>(press, _data, &IPointerDownHandler::OnPointerDown);
  else
    press = FindHandler<IPointerClickHandler>(hit);
  _data.pointerPress = press;
  // Only a candidate: the drag begins in Move.
  _data.pointerDrag = FindHandler<IDragHandler>(hit);
}

void EventSystem::Move(glm::vec2 p) {
  _data.delta = p - _data.position;
  _data.position = p;
  // A still pointer casts no ray, so hover stays as it was even if the UI moves beneath it.
  if (_data.delta != glm::vec2(0.0f)) {
    GameObject* hit = UI::Raycast(p);
    _data.pointerCurrentRaycast = hit;
    Hover(hit);
  }
  GameObject* drag = _data.pointerDrag.Get();
  if (!drag) return;
  if (!_data.dragging) {
    const float moved = glm::length(p - _data.pressPosition);
    // The distance counts from the press position, not from the last frame: with a threshold of
    // 10, moving 6 pixels and then 5 more the same way starts the drag at 11. With
    // useDragThreshold off it starts on the first Move, even in the frame of the press.
    if (_data.useDragThreshold && moved < static_cast<float>(pixelDragThreshold)) return;
    _data.dragging = true;
    Execute<IBeginDragHandler>(drag, _data, &IBeginDragHandler::OnBeginDrag);
    // An object that is both pressed and dragged keeps its press and its click.
    if (GameObject* press = _data.pointerPress.Get(); press && press != drag) {
      Execute<IPointerUpHandler>(press, _data, &IPointerUpHandler::OnPointerUp);
      _data.eligibleForClick = false;
      _data.pointerPress = nullptr;
    }
  }
  if (_data.delta != glm::vec2(0.0f)) Execute<IDragHandler>(drag, _data, &IDragHandler::OnDrag);
}

void EventSystem::Release(glm::vec2 p) {
  _pressed = false;
  _data.position = p;
  GameObject* hit = UI::Raycast(p);
  _data.pointerCurrentRaycast = hit;
  GameObject* press = _data.pointerPress.Get();
  if (press) Execute<IPointerUpHandler>(press, _data, &IPointerUpHandler::OnPointerUp);
  // Pressing on one child of a button and releasing on another still clicks, when both lead up to
  // the same handler.
  if (press && _data.eligibleForClick && press == FindHandler<IPointerClickHandler>(hit))
    Execute<IPointerClickHandler>(press, _data, &IPointerClickHandler::OnPointerClick);
  if (GameObject* drag = _data.pointerDrag.Get(); drag && _data.dragging)
    Execute<IEndDragHandler>(drag, _data, &IEndDragHandler::OnEndDrag);
  _data.pointerPress = nullptr;
  _data.pointerDrag = nullptr;
  _data.dragging = false;
  // Last, so exit follows up, click and end drag.
  Hover(nullptr);
}

void EventSystem::Cancel() {
  const bool wasPressed = _pressed;
  _pressed = false;
  // Runs before the data is reset, so exit handlers still see the data of the dropped press.
  if (wasPressed || !_hovered.empty()) Hover(nullptr);
  _data = PointerEventData{};
}

}  // namespace Engine
