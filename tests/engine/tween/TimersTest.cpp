/*
 * Callbacks are scheduled by seconds, by frames or for each frame, and the tests then step the
 * runtime and count the calls. The counters are captured by reference, so they show when each tick
 * ran a callback. Dropping the returned Subscription doesn't cancel a timer; disposing it or
 * destroying the linked owner does.
 */
#include "engine/tween/Timers.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "support/EngineFixture.h"

using namespace Engine;

namespace {

using TimersTest = TestSupport::EngineFixture;

TEST_F(TimersTest, AfterFiresOnceWhenGameTimeIsUp) {
  int fired = 0;
  Subscription s = Timers::After(0.5f, [&] { ++fired; });
  EXPECT_EQ(fired, 0);
  runtime->Frame(0.25f);
  EXPECT_EQ(fired, 0);
  // 0.25 + 0.25 is exact in binary, so the timer is due on this very frame and not one later.
  runtime->Frame(0.25f);
  EXPECT_EQ(fired, 1);
  runtime->Frame(0.25f);
  EXPECT_EQ(fired, 1);
  EXPECT_TRUE(s.IsDisposed());
  EXPECT_EQ(Timers::ActiveCount(), 0);
}

TEST_F(TimersTest, GameTimeTimerWaitsWhilePausedButRealTimeTimerDoesNot) {
  int game = 0, real = 0;
  Timers::After(0.5f, [&] { ++game; });
  // The null owner links the timer to nothing, and the last argument puts it on real time.
  Timers::After(
      0.5f, [&] { ++real; }, nullptr, true);
  Time::SetTimeScale(0);
  runtime->RunFrames(60);
  EXPECT_EQ(game, 0);
  EXPECT_EQ(real, 1);
  Time::SetTimeScale(1);
  // Half a second is 30 frames; the one extra absorbs rounding in the summed frame times.
  runtime->RunFrames(31);
  EXPECT_EQ(game, 1);
}

TEST_F(TimersTest, NothingFiresInsideTheCreatingCall) {
  int fired = 0;
  Timers::After(0, [&] { ++fired; });
  Timers::After(-1, [&] { ++fired; });
  Timers::AfterFrames(0, [&] { ++fired; });
  Timers::EveryFrame([&] { ++fired; });
  EXPECT_EQ(fired, 0);
  runtime->RunFrames(1);
  // One call from each timer: zero and negative delays wait for the next tick too, and count as
  // due there.
  EXPECT_EQ(fired, 4);
}

TEST_F(TimersTest, TimerMadeDuringATickStartsOnTheNextTick) {
  int inner = 0;
  Timers::After(0, [&] {
    Timers::After(0, [&] { ++inner; });
    Timers::EveryFrame([&] { ++inner; });
  });
  runtime->RunFrames(1);
  EXPECT_EQ(inner, 0);
  runtime->RunFrames(1);
  // Both inner timers run on the second tick, the zero delay and the first of the repeating calls.
  EXPECT_EQ(inner, 2);
}

TEST_F(TimersTest, AfterFramesCountsFrames) {
  int fired = 0;
  Timers::AfterFrames(3, [&] { ++fired; });
  runtime->RunFrames(2);
  EXPECT_EQ(fired, 0);
  runtime->RunFrames(1);
  EXPECT_EQ(fired, 1);
  runtime->RunFrames(5);
  EXPECT_EQ(fired, 1);
}

TEST_F(TimersTest, DisposedTimerNeverFires) {
  int fired = 0;
  Subscription once = Timers::After(0.1f, [&] { ++fired; });
  Subscription every = Timers::EveryFrame([&] { ++fired; });
  runtime->RunFrames(2);
  // Two frames are about 0.03 s, so both calls come from the repeating timer and the 0.1 s one is
  // still pending when disposed.
  EXPECT_EQ(fired, 2);
  once.Dispose();
  every.Dispose();
  EXPECT_TRUE(once.IsDisposed());
  EXPECT_FALSE(every);
  runtime->RunFrames(20);
  EXPECT_EQ(fired, 2);
  EXPECT_EQ(Timers::ActiveCount(), 0);
}

TEST_F(TimersTest, DisposeDuringATickTakesEffectAtOnce) {
  int second = 0;
  Subscription b;
  // b is still empty here. The lambda holds it by reference and reads it at the tick, when it
  // names the second timer, which would otherwise run later in that same tick.
  Timers::EveryFrame([&] { b.Dispose(); });
  b = Timers::EveryFrame([&] { ++second; });
  runtime->RunFrames(3);
  EXPECT_EQ(second, 0);
}

TEST_F(TimersTest, EverySubscriptionDisposesItself) {
  int calls = 0;
  Subscription s;
  s = Timers::EveryFrame([&] {
    // Disposing from inside its own callback must leave the running call intact and stop the
    // fourth.
    if (++calls == 3) s.Dispose();
  });
  runtime->RunFrames(10);
  EXPECT_EQ(calls, 3);
}

TEST_F(TimersTest, TimersLinkedToADestroyedObjectNeverFire) {
  GameObject* owner = GameObject::Create("owner");
  int fired = 0;
  Subscription once = Timers::After(
      0.1f, [&] { ++fired; }, owner);
  Timers::AfterFrames(
      2, [&] { ++fired; }, owner);
  // Each kind of timer is linked to the owner, so none of them may skip the check for a destroyed
  // object.
  Timers::EveryFrame([&] { ++fired; }, owner);
  Destroy(owner);  // deferred: the object is still there during this frame's tick
  runtime->RunFrames(30);
  EXPECT_EQ(fired, 0);
  EXPECT_TRUE(once.IsDisposed());
  EXPECT_EQ(Timers::ActiveCount(), 0);
}

TEST_F(TimersTest, DefaultSubscriptionIsDisposed) {
  Subscription s;
  EXPECT_TRUE(s.IsDisposed());
  s.Dispose();  // harmless
}

}  // namespace
