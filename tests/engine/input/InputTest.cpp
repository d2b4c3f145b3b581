// The pointer, touches and keys as a frame sees them, fed through the same
// queue by injection and by window events.
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "support/EngineFixture.h"

using Engine::Input;
using Engine::KeyCode;
using Engine::TouchPhase;

class InputTest : public TestSupport::EngineFixture {};

// Injected events wait until the next frame takes them in, so each step injects first and then
// runs one frame. The down and up edges last for that single frame, while the held state lasts
// from press to release.
TEST_F(InputTest, PointerGoesThroughDownHeldMovedAndUp) {
  Input::InjectPointerDown({100, 200});
  Frames(1);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_EQ(Input::mousePosition(), glm::vec2(100, 200));
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);

  // With no new event the touch stays but turns Stationary, and the press edge is gone.
  Frames(1);
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);

  // The delta is the new position minus that of the frame before: (130 - 100, 190 - 200) = (30,
  // -10).
  Input::InjectPointerMove({130, 190});
  Frames(1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, glm::vec2(30, -10));
  EXPECT_EQ(Input::mouseDelta(), glm::vec2(30, -10));

  Input::InjectPointerUp({130, 190});
  Frames(1);
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::GetMouseButton(0));
  // A lifted touch is still listed for the frame that reports Ended and leaves the list on the
  // next, so code that polls once a frame can see the end.
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);

  Frames(1);
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_FALSE(Input::GetMouseButtonUp(0));
  EXPECT_EQ(Input::mousePosition(), glm::vec2(130, 190));  // the last place it was seen
}

// A tap shorter than a frame must not get lost: both edges are reported together, though the
// button is no longer held when the frame reads it.
TEST_F(InputTest, PressAndReleaseInOneFrameReportBoth) {
  Input::InjectPointerDown({10, 10});
  Input::InjectPointerUp({10, 10});
  Frames(1);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::GetMouseButton(0));
}

// Expected touch counts for one setting of the multi-touch switch.
struct MultiTouchCase {
  bool multiTouch;
  int touchesWithTwoFingers;
  int touchesAfterFirstLifts;  // the second finger is still down
};

class MultiTouchTest : public InputTest, public ::testing::WithParamInterface<MultiTouchCase> {};

TEST_P(MultiTouchTest, SecondFingerCountsOnlyWithMultiTouch) {
  const MultiTouchCase c = GetParam();
  Input::multiTouchEnabled = c.multiTouch;
  Input::InjectPointerDown({10, 10}, 0);
  Input::InjectPointerDown({300, 300}, 1);
  Frames(1);
  EXPECT_EQ(Input::touchCount(), c.touchesWithTwoFingers);
  EXPECT_EQ(Input::mousePosition(), glm::vec2(10, 10));  // the first finger is the primary pointer

  Input::InjectPointerMove({320, 300}, 1);
  Input::InjectPointerUp({10, 10}, 0);
  // Two frames are needed: in the first the lifted finger still counts as Ended, in the second it
  // is gone. That leaves 1 touch with the switch on and 0 with it off, where the second finger
  // stays ignored even after the first has lifted.
  Frames(2);
  EXPECT_EQ(Input::touchCount(), c.touchesAfterFirstLifts);
  EXPECT_FALSE(Input::GetMouseButtonDown(0));  // a finger already down never presses anew
}

INSTANTIATE_TEST_SUITE_P(Switch, MultiTouchTest,
                         ::testing::Values(MultiTouchCase{true, 2, 1}, MultiTouchCase{false, 1, 0}),
                         [](const auto& info) { return info.param.multiTouch ? "On" : "Off"; });

// One injected press spans two frames without a separate release: down and held in the first, up
// in the second, nothing in the third.
TEST_F(InputTest, BackKeyPressIsDownForOneFrameThenUp) {
  Input::InjectKeyPress(KeyCode::Escape);
  Frames(1);
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
  EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
  Frames(1);
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
  Frames(1);
  EXPECT_FALSE(Input::GetKeyUp(KeyCode::Escape));
  EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
}

// Builds a keyboard event with the other fields zeroed, so that it carries only type, key and
// repeat flag.
SDL_Event KeyEvent(Uint32 type, SDL_Keycode key, bool repeat = false) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = key;
  e.key.repeat = repeat ? 1 : 0;
  return e;
}

TEST_F(InputTest, AndroidBackAndEscapeAreTheSameKey) {
  // Each key goes through press, repeat and release, so the second starts from a released state
  // and its press is a new edge.
  for (SDL_Keycode key : {SDLK_ESCAPE, SDLK_AC_BACK}) {
    Input::HandleSdlEvent(KeyEvent(SDL_KEYDOWN, key));
    Frames(1);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape)) << key;
    Input::HandleSdlEvent(KeyEvent(SDL_KEYDOWN, key, true));  // auto-repeat is not a press
    Frames(1);
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape)) << key;
    Input::HandleSdlEvent(KeyEvent(SDL_KEYUP, key));
    Frames(1);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape)) << key;
  }
}

// SDL gives finger positions as fractions of the window. On the 540 by 960 screen x is 0.25 * 540
// = 135, and y is flipped to (1 - 0.25) * 960 = 720. The large SDL finger id comes out as 0.
TEST_F(InputTest, FingerEventsArriveInPixelsFromTheBottomLeft) {
  SDL_Event e{};
  e.type = SDL_FINGERDOWN;
  e.tfinger.touchId = 7;
  e.tfinger.fingerId = 123456789;
  e.tfinger.x = 0.25f;
  e.tfinger.y = 0.25f;  // SDL: from the top
  Input::HandleSdlEvent(e);
  Frames(1);
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
  EXPECT_EQ(Input::mousePosition(), glm::vec2(135, 720));

  // The same event is reused so that its touch and finger ids match the finger that went down.
  e.type = SDL_FINGERUP;
  Input::HandleSdlEvent(e);
  Frames(1);
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
}

// SDL can also send a touch as a mouse event marked with this id. Taking both would count one tap
// twice.
TEST_F(InputTest, MouseMirroredFromTouchIsIgnored) {
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.which = SDL_TOUCH_MOUSEID;
  e.button.button = SDL_BUTTON_LEFT;
  Input::HandleSdlEvent(e);
  Frames(1);
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
}

TEST_F(InputTest, ScreenStartsPortraitAndIsSettable) {
  EXPECT_EQ(Engine::Screen::width(), 540);
  EXPECT_EQ(Engine::Screen::height(), 960);
  Engine::Screen::SetSize(1080, 1920);
  // Setting the size also makes the safe area the full screen, so a custom safe area has to be set
  // after the size. Its top edge is then 60 + 1800 = 1860.
  EXPECT_EQ(Engine::Screen::safeArea(), (Engine::Rect{0, 0, 1080, 1920}));
  Engine::Screen::SetSafeArea({0, 60, 1080, 1800});
  EXPECT_EQ(Engine::Screen::safeArea().yMax(), 1860);
}
