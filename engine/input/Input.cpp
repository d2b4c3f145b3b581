/*
 * Folds queued input events into one frame's pointer, button and key state, which the getters
 * read. Poll drives it: BeginFrame drops what lasted one frame, Apply plays the queued events in
 * order, then the delta and reported position are taken from the first pointer. All of it lives in
 * the single State behind S(), queue included, so an injected event shows in the getters only
 * after a later Poll.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <bitset>

#include "engine/core/Loop.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Window.h"

namespace Engine {

namespace {

struct Pointer {
  int id = 0;
  glm::vec2 position{0.0f};
  // Position when this frame began, or the press position for a pointer that went down this frame.
  glm::vec2 previous{0.0f};
  TouchPhase phase = TouchPhase::Began;
};

constexpr int MouseButtons = 3;
constexpr size_t KeyCount = static_cast<size_t>(KeyCode::Count);

struct State {
  InputQueue queue;
  std::vector<Pointer> pointers;  // tracked pointers in press order; [0] is primary
  glm::vec2 lastPosition{0.0f};
  glm::vec2 delta{0.0f};
  bool primaryPressed = false;
  bool primaryReleased = false;
  // Held bits last across frames, while the Down and Up sets keep one frame's edges; a press and
  // release in one poll set both edges and leave the held bit false.
  std::bitset<MouseButtons> buttons, buttonsDown, buttonsUp;  // [0] unused: the pointer
  std::bitset<KeyCount> keys, keysDown, keysUp;
  Window* window = nullptr;  // the window whose events we hear
};

State& S() {
  static State s;
  return s;
}

bool IsLive(const Pointer& p) {
  return p.phase != TouchPhase::Ended && p.phase != TouchPhase::Canceled;
}

// Skips ended entries, so an id can be pressed again while its old entry is still listed. The
// result points into the vector and is invalid once a pointer is added or erased.
Pointer* FindPointer(int id) {
  for (auto& p : S().pointers)
    if (p.id == id && IsLive(p)) return &p;
  return nullptr;
}

void BeginFrame() {
  State& s = S();
  s.primaryPressed = s.primaryReleased = false;
  s.buttonsDown.reset();
  s.buttonsUp.reset();
  s.keysDown.reset();
  s.keysUp.reset();
  // A lifted pointer stays listed through the frame it ended in, so GetTouch can report its last
  // phase.
  std::erase_if(s.pointers, [](const Pointer& p) { return !IsLive(p); });
  for (auto& p : s.pointers) {
    p.phase = TouchPhase::Stationary;
    p.previous = p.position;
  }
}

void PointerDown(const InputEvent& e) {
  State& s = S();
  if (FindPointer(e.pointerId)) return;
  // One finger at a time without multi-touch: the others are ignored until it lifts.
  if (!Input::multiTouchEnabled && !s.pointers.empty()) return;
  s.pointers.push_back({e.pointerId, e.position, e.position, TouchPhase::Began});
  // Only a press into an empty list counts as primary; a second finger that later moves to the
  // front raises no press.
  if (s.pointers.size() == 1) {
    s.primaryPressed = true;
    s.lastPosition = e.position;
  }
}

void PointerMove(const InputEvent& e) {
  State& s = S();
  Pointer* p = FindPointer(e.pointerId);
  if (!p) {
    // A hovering mouse still moves the reported position.
    if (e.pointerId == Input::MousePointerId && s.pointers.empty()) s.lastPosition = e.position;
    return;
  }
  p->position = e.position;
  // Began outlasts moves in the same frame, otherwise a press followed by a quick drag would never
  // be seen as one.
  if (p->phase != TouchPhase::Began) p->phase = TouchPhase::Moved;
}

void PointerUp(const InputEvent& e) {
  State& s = S();
  Pointer* p = FindPointer(e.pointerId);
  if (!p) return;
  p->position = e.position;
  p->phase = TouchPhase::Ended;
  if (p == &s.pointers.front()) s.primaryReleased = true;
}

void Apply(const InputEvent& e) {
  State& s = S();
  const auto key = static_cast<size_t>(e.key);
  // Lets through 1 and 2 only, which also keeps the bitset indices in range.
  const bool button = e.pointerId > 0 && e.pointerId < MouseButtons;
  switch (e.kind) {
    case InputEvent::Kind::PointerDown:
      PointerDown(e);
      break;
    case InputEvent::Kind::PointerMove:
      PointerMove(e);
      break;
    case InputEvent::Kind::PointerUp:
      PointerUp(e);
      break;
    case InputEvent::Kind::MouseButtonDown:
      if (button && !s.buttons[e.pointerId])
        s.buttons[e.pointerId] = s.buttonsDown[e.pointerId] = true;
      break;
    case InputEvent::Kind::MouseButtonUp:
      if (button && s.buttons[e.pointerId]) {
        s.buttons[e.pointerId] = false;
        s.buttonsUp[e.pointerId] = true;
      }
      break;
    case InputEvent::Kind::KeyDown:
      // A repeated down for a held key gives no second edge.
      if (key < KeyCount && !s.keys[key]) s.keys[key] = s.keysDown[key] = true;
      break;
    case InputEvent::Kind::KeyUp:
      if (key < KeyCount && s.keys[key]) {
        s.keys[key] = false;
        s.keysUp[key] = true;
      }
      break;
  }
}

}  // namespace

std::vector<InputEvent> InputQueue::TakeFrame() {
  std::vector<InputEvent> out;
  out.swap(_events);
  // Held-back events become the next poll's batch, and `_later` receives the emptied vector.
  _events.swap(_later);
  return out;
}

void InputQueue::Clear() {
  _events.clear();
  _later.clear();
}

void Input::Poll() {
  State& s = S();
  // Connects once per window, when the current one differs from the last.
  if (Window* w = Window::Current(); w && w != s.window) {
    s.window = w;
    ConnectWindow(*w);
  }
  BeginFrame();
  for (const InputEvent& e : s.queue.TakeFrame()) Apply(e);
  s.delta = glm::vec2(0.0f);
  if (!s.pointers.empty()) {
    const Pointer& p = s.pointers.front();
    // Spans the whole frame: from x 10 through 14 to 20 gives 10, however many moves arrived.
    s.delta = p.position - p.previous;
    s.lastPosition = p.position;
  }
}

void Input::Attach(Loop& runtime) {
  runtime.onPollInput.Add([] { Poll(); });
}

void Input::Reset() {
  // Also forgets the window, so the next Poll connects it again.
  S() = State{};
  multiTouchEnabled = true;
}

bool Input::GetMouseButton(int button) {
  // The front pointer may have ended this frame and still be listed, hence the live check.
  if (button == 0) return !S().pointers.empty() && IsLive(S().pointers.front());
  return button > 0 && button < MouseButtons && S().buttons[button];
}
bool Input::GetMouseButtonDown(int button) {
  if (button == 0) return S().primaryPressed;
  return button > 0 && button < MouseButtons && S().buttonsDown[button];
}
bool Input::GetMouseButtonUp(int button) {
  if (button == 0) return S().primaryReleased;
  return button > 0 && button < MouseButtons && S().buttonsUp[button];
}
glm::vec2 Input::mousePosition() {
  return S().lastPosition;
}
glm::vec2 Input::mouseDelta() {
  return S().delta;
}

int Input::touchCount() {
  return static_cast<int>(S().pointers.size());
}

Touch Input::GetTouch(int index) {
  const auto& list = S().pointers;
  if (index < 0 || index >= static_cast<int>(list.size())) return Touch{};
  const Pointer& p = list[static_cast<size_t>(index)];
  return Touch{p.id, p.position, p.position - p.previous, p.phase};
}

bool Input::GetKey(KeyCode key) {
  // The bitset's operator[] does no bounds check, so Count and above are refused first.
  return key < KeyCode::Count && S().keys[static_cast<size_t>(key)];
}
bool Input::GetKeyDown(KeyCode key) {
  return key < KeyCode::Count && S().keysDown[static_cast<size_t>(key)];
}
bool Input::GetKeyUp(KeyCode key) {
  return key < KeyCode::Count && S().keysUp[static_cast<size_t>(key)];
}

InputQueue& Input::queue() {
  return S().queue;
}

void Input::InjectPointerDown(glm::vec2 position, int pointerId) {
  queue().Push({InputEvent::Kind::PointerDown, pointerId, position});
}
void Input::InjectPointerMove(glm::vec2 position, int pointerId) {
  queue().Push({InputEvent::Kind::PointerMove, pointerId, position});
}
void Input::InjectPointerUp(glm::vec2 position, int pointerId) {
  queue().Push({InputEvent::Kind::PointerUp, pointerId, position});
}
void Input::InjectKeyDown(KeyCode key) {
  queue().Push({InputEvent::Kind::KeyDown, 0, {}, key});
}
void Input::InjectKeyUp(KeyCode key) {
  queue().Push({InputEvent::Kind::KeyUp, 0, {}, key});
}
void Input::InjectKeyPress(KeyCode key) {
  InjectKeyDown(key);
  // With both events in one poll, GetKey would never return true for this tap.
  queue().PushNextFrame({InputEvent::Kind::KeyUp, 0, {}, key});
}

}  // namespace Engine
