// Window events into the input queue. SDL reports positions from the top-left
// corner in window coordinates; the queue wants pixels from the bottom-left.
#include <SDL.h>

#include <map>

#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Window.h"

namespace Engine {

namespace {

// Scales window units to drawable pixels and flips y. With an 800x600 window and a 1600x1200
// drawable, (100, 50) becomes (200, 1100). If the window id is unknown, the screen size stands in
// and the scale is 1.
glm::vec2 FromWindow(Uint32 windowId, int x, int y) {
  int w = Screen::width(), h = Screen::height();
  if (SDL_Window* window = SDL_GetWindowFromID(windowId)) SDL_GetWindowSize(window, &w, &h);
  const float sx = w > 0 ? static_cast<float>(Screen::width()) / static_cast<float>(w) : 1.0f;
  const float sy = h > 0 ? static_cast<float>(Screen::height()) / static_cast<float>(h) : 1.0f;
  return {static_cast<float>(x) * sx,
          static_cast<float>(Screen::height()) - static_cast<float>(y) * sy};
}

// SDL gives finger positions as fractions of the window, so no window size is needed: (0.25, 0.25)
// on a 1000x2000 screen becomes (250, 1500).
glm::vec2 FromFinger(const SDL_TouchFingerEvent& f) {
  return {f.x * static_cast<float>(Screen::width()),
          (1.0f - f.y) * static_cast<float>(Screen::height())};
}

// SDL finger ids are large and arbitrary; the game sees small ones, reused once free.
class FingerSlots {
 public:
  // Returns the slot a finger already has, or gives it the lowest free one. If fingers A and B
  // hold 0 and 1 and A lifts, the next new finger gets 0.
  int Acquire(SDL_FingerID id) {
    if (auto it = _slots.find(id); it != _slots.end()) return it->second;
    int slot = 0;
    while (Taken(slot)) ++slot;
    return _slots[id] = slot;
  }
  // Answers -1 for a finger without a slot and never assigns one, unlike Acquire.
  int Find(SDL_FingerID id) const {
    auto it = _slots.find(id);
    return it == _slots.end() ? -1 : it->second;
  }
  void Release(SDL_FingerID id) { _slots.erase(id); }

 private:
  // A linear search is enough, as the map holds only the fingers now down.
  bool Taken(int slot) const {
    for (auto& [_, s] : _slots)
      if (s == slot) return true;
    return false;
  }
  std::map<SDL_FingerID, int> _slots;
};

// One table for the whole process, because a finger's slot must last from its down event to its up
// event.
FingerSlots& Fingers() {
  static FingerSlots f;
  return f;
}

KeyCode ToKey(SDL_Keycode k) {
  switch (k) {
    case SDLK_ESCAPE:
    // Android's back button arrives as this key, so the game handles it like Escape.
    case SDLK_AC_BACK:
      return KeyCode::Escape;
    case SDLK_RETURN:
      return KeyCode::Return;
    case SDLK_SPACE:
      return KeyCode::Space;
    case SDLK_BACKSPACE:
      return KeyCode::Backspace;
    case SDLK_TAB:
      return KeyCode::Tab;
    case SDLK_LEFT:
      return KeyCode::LeftArrow;
    case SDLK_RIGHT:
      return KeyCode::RightArrow;
    case SDLK_UP:
      return KeyCode::UpArrow;
    case SDLK_DOWN:
      return KeyCode::DownArrow;
    case SDLK_a:
      return KeyCode::A;
    case SDLK_d:
      return KeyCode::D;
    case SDLK_s:
      return KeyCode::S;
    case SDLK_w:
      return KeyCode::W;
    case SDLK_F1:
      return KeyCode::F1;
    case SDLK_F12:
      return KeyCode::F12;
    default:
      // Keys without a mapping end here, and HandleSdlEvent then drops them.
      return KeyCode::None;
  }
}

using Kind = InputEvent::Kind;

void MouseButton(const SDL_MouseButtonEvent& b, bool down) {
  // SDL mirrors touches as mouse events; the finger events already cover them.
  if (b.which == SDL_TOUCH_MOUSEID) return;
  const glm::vec2 p = FromWindow(b.windowID, b.x, b.y);
  // The left button joins the pointer family, while right and middle become numbered buttons 1 and
  // 2. Further buttons get -1 and are dropped.
  if (b.button == SDL_BUTTON_LEFT) {
    Input::queue().Push({down ? Kind::PointerDown : Kind::PointerUp, Input::MousePointerId, p});
  } else {
    const int button = b.button == SDL_BUTTON_RIGHT ? 1 : b.button == SDL_BUTTON_MIDDLE ? 2 : -1;
    if (button > 0)
      Input::queue().Push({down ? Kind::MouseButtonDown : Kind::MouseButtonUp, button, p});
  }
}

void Finger(const SDL_TouchFingerEvent& f) {
  // And the mouse as touches, when SDL is asked to; the mouse events cover it.
  if (f.touchId == SDL_MOUSE_TOUCHID) return;
  const glm::vec2 p = FromFinger(f);
  if (f.type == SDL_FINGERDOWN) {
    Input::queue().Push({Kind::PointerDown, Fingers().Acquire(f.fingerId), p});
    return;
  }
  // Motion or lift from a finger with no recorded down is ignored; pushing it would need a slot
  // that was never given.
  const int slot = Fingers().Find(f.fingerId);
  if (slot < 0) return;
  if (f.type == SDL_FINGERMOTION) {
    Input::queue().Push({Kind::PointerMove, slot, p});
  } else {
    Input::queue().Push({Kind::PointerUp, slot, p});
    // The slot is freed as soon as the lift is queued, so a finger landing later in the same batch
    // may reuse the number. Queue order keeps the lift ahead of that new press.
    Fingers().Release(f.fingerId);
  }
}

// The drawable can have more pixels than the window has units on high-density displays, so the
// screen size comes from the drawable. The DPI is left alone when SDL cannot report a positive
// value.
void FollowDrawableSize(SDL_Window* window) {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window, &w, &h);
  Screen::SetSize(w, h);
  float dpi = 0;
  if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(window), &dpi, nullptr, nullptr) == 0 && dpi > 0)
    Screen::SetDpi(dpi);
}

}  // namespace

void Input::ConnectWindow(Window& window) {
  SDL_Window* handle = window.handle();
  // Sets the size before any event arrives, since the position conversions depend on it.
  FollowDrawableSize(handle);
  window.AddEventListener([handle](const SDL_Event& e) {
    // The size is updated before the event is passed on, so later positions are scaled with the
    // new values. Resizes of other windows are skipped by the id test.
    if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED &&
        e.window.windowID == SDL_GetWindowID(handle))
      FollowDrawableSize(handle);
    HandleSdlEvent(e);
  });
}

void Input::HandleSdlEvent(const SDL_Event& e) {
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      MouseButton(e.button, e.type == SDL_MOUSEBUTTONDOWN);
      break;
    case SDL_MOUSEMOTION:
      // Motion that SDL makes up from a touch is dropped, as the finger event already moves that
      // pointer.
      if (e.motion.which != SDL_TOUCH_MOUSEID)
        queue().Push({Kind::PointerMove, MousePointerId,
                      FromWindow(e.motion.windowID, e.motion.x, e.motion.y)});
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      Finger(e.tfinger);
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // Auto-repeat is filtered here, so holding a key queues one down event.
      if (e.key.repeat) break;
      const KeyCode k = ToKey(e.key.keysym.sym);
      if (k != KeyCode::None)
        queue().Push({e.type == SDL_KEYDOWN ? Kind::KeyDown : Kind::KeyUp, 0, {}, k});
      break;
    }
    default:
      break;
  }
}

}  // namespace Engine
