#pragma once
/// \file
/// Pointer, touch and key state for one frame.
///
/// Every source (SDL events from the window, the autoplay bot, tests) feeds the
/// same queue of InputEvents; Runtime's onPollInput turns the queue into this
/// frame's state, so injected input behaves exactly like a real finger.
///
/// Coordinates are screen pixels with the origin at the bottom-left corner and
/// y growing upwards (the UI canvas uses the same space).
///
/// The mouse's left button and the fingers are one family of pointers: the
/// left button is the pointer `MousePointerId`, fingers count from 0. With
/// multi-touch off (the game's setting) only the first pointer to go down is
/// tracked until it is lifted. The primary pointer (the tracked one, or the
/// first when several are tracked) is what GetMouseButton*(0) and
/// mousePosition() report, and each tracked pointer is also a Touch.
#include <glm/glm.hpp>

#include <vector>

#include "engine/input/KeyCode.h"

union SDL_Event;

namespace Engine {

class Loop;
class Window;

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  glm::vec2 position{0.0f};
  glm::vec2 deltaPosition{0.0f};
  TouchPhase phase = TouchPhase::Began;
};

struct InputEvent {
  enum class Kind {
    PointerDown,
    PointerMove,
    PointerUp,
    MouseButtonDown,
    MouseButtonUp,
    KeyDown,
    KeyUp
  };
  Kind kind = Kind::PointerMove;
  int pointerId = 0;  // pointers: MousePointerId or a finger; mouse buttons: the button
  glm::vec2 position{0.0f};
  KeyCode key = KeyCode::None;
};

class InputQueue {
 public:
  void Push(const InputEvent& e) { _events.push_back(e); }
  // Held back until the frame after the next poll (a key tap's release).
  void PushNextFrame(const InputEvent& e) { _later.push_back(e); }
  std::vector<InputEvent> TakeFrame();
  void Clear();

 private:
  std::vector<InputEvent> _events;
  std::vector<InputEvent> _later;
};

class Input {
 public:
  static constexpr int MousePointerId = -1;

  // Off: only one pointer at a time (the game turns it off at start-up).
  static inline bool multiTouchEnabled = true;

  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  static glm::vec2 mousePosition();
  static glm::vec2 mouseDelta();

  static int touchCount();
  static Touch GetTouch(int index);  // index in [0, touchCount())

  static bool GetKey(KeyCode key);
  static bool GetKeyDown(KeyCode key);
  static bool GetKeyUp(KeyCode key);

  // Injection for bots and tests; takes effect at the next frame's poll.
  static void InjectPointerDown(glm::vec2 position, int pointerId = 0);
  static void InjectPointerMove(glm::vec2 position, int pointerId = 0);
  static void InjectPointerUp(glm::vec2 position, int pointerId = 0);
  static void InjectKeyDown(KeyCode key);
  static void InjectKeyUp(KeyCode key);
  // Down in the next frame, up in the one after.
  static void InjectKeyPress(KeyCode key);
  static InputQueue& queue();

  // Translates window events (mouse, finger, key) into the queue.
  static void HandleSdlEvent(const SDL_Event& event);
  // Listens to a window's events and keeps Screen at its drawable size in
  // pixels. Poll connects the open window by itself; events the window pumps
  // after this frame's poll count from the next frame.
  static void ConnectWindow(Window& window);

  // Builds this frame's state from the queue (Runtime's onPollInput).
  static void Poll();
  // Hooks Poll into the runtime.
  static void Attach(Loop& runtime);
  // Clears every state and the queue: the end of a run (engine/runtime/EngineTypes.cpp).
  static void Reset();
};

}  // namespace Engine
