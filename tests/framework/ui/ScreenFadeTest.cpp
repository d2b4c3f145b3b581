// Fades driven by frames, on real time, with the game paused or not.
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/ui/UiFixture.h"
#include "framework/FrameworkTypes.h"
#include "framework/ui/ScreenFade.h"

using namespace Engine;
using MyLib::UI::ScreenFade;

// Puts the fade on an image that covers the whole canvas and reads the results from the image
// itself, its alpha and whether its object is active, not from any state of the fade.
class ScreenFadeTest : public TestSupport::UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    RegisterFrameworkTypes();
    image = MakeImage("Fade", canvas->transform(), {1080, 1920});
    fade = image->gameObject()->AddComponent<ScreenFade>();
  }
  float Alpha() const { return image->color.a; }
  bool Shown() const { return image->gameObject()->activeSelf(); }

  Image* image = nullptr;
  ScreenFade* fade = nullptr;
  std::vector<std::string> done;
};

TEST_F(ScreenFadeTest, InitCoversOrClearsAtOnce) {
  fade->Init(true);
  EXPECT_EQ(Alpha(), 1.0f);
  EXPECT_TRUE(Shown());
  fade->Init(false);
  EXPECT_EQ(Alpha(), 0.0f);
  EXPECT_FALSE(Shown());
}

TEST_F(ScreenFadeTest, FadeInRunsWhilePausedAndEndsInactive) {
  // Starts covered, because a fade-in runs from alpha 1 down to 0.
  fade->Init(true);
  Time::SetTimeScale(0);
  fade->PlayFadeIn(0.5f, 0, [this] { done.push_back("in"); });
  Frames(15);  // a quarter second of real time
  // About half of the 0.5 s has passed, so the alpha should be near 0.5; the wide bounds leave
  // room for easing and for the frame on which the fade starts.
  EXPECT_GT(Alpha(), 0.3f);
  EXPECT_LT(Alpha(), 0.7f);
  EXPECT_TRUE(Shown());
  Frames(20);
  EXPECT_EQ(Alpha(), 0.0f);
  EXPECT_FALSE(Shown());
  EXPECT_EQ(done, std::vector<std::string>{"in"});
}

TEST_F(ScreenFadeTest, FadeOutEndsCoveredAndActive) {
  fade->Init(false);
  fade->PlayFadeOut({1, 1, 1, 1}, 0.3f, 0, [this] { done.push_back("out"); });
  // Init(false) had switched the object off, so the fade has to activate it at once or nothing
  // would be seen.
  EXPECT_TRUE(Shown());
  Frames(25);
  EXPECT_EQ(image->color, glm::vec4(1, 1, 1, 1));
  EXPECT_TRUE(Shown());
  EXPECT_EQ(done, std::vector<std::string>{"out"});
}

TEST_F(ScreenFadeTest, ZeroLengthFadeOutCompletesAfterItsDelay) {
  fade->Init(false);
  fade->PlayFadeOut(0, 0.2f, [this] { done.push_back("out"); });
  // Six frames are about 0.1 s, half of the 0.2 s delay. A zero length must not skip the delay, so
  // neither the alpha nor the callback may have changed yet.
  Frames(6);
  EXPECT_TRUE(done.empty());
  EXPECT_EQ(Alpha(), 0.0f);
  Frames(10);
  EXPECT_EQ(done, std::vector<std::string>{"out"});
  EXPECT_EQ(Alpha(), 1.0f);
}

TEST_F(ScreenFadeTest, FadeOutDuringFadeInRestartsAndRunsOnlyItsOwnCallback) {
  fade->Init(true);
  fade->PlayFadeIn(0.5f, 0, [this] { done.push_back("in"); });
  Frames(15);
  // Makes sure the fade-in was really under way when the fade-out replaces it.
  ASSERT_LT(Alpha(), 0.9f);
  fade->PlayFadeOut(0.3f, 0, [this] { done.push_back("out"); });
  EXPECT_EQ(Alpha(), 0.0f);  // the visible jump
  // One second, long enough for both fades, so a fade-in that was not killed would have added
  // "in".
  Frames(60);
  EXPECT_EQ(done, std::vector<std::string>{"out"});
  EXPECT_EQ(Alpha(), 1.0f);
  EXPECT_TRUE(Shown());
}

TEST_F(ScreenFadeTest, StopFreezesTheAlphaAndDropsTheCallback) {
  fade->Init(true);
  fade->PlayFadeIn(0.5f, 0, [this] { done.push_back("in"); });
  Frames(15);
  fade->StopFade();
  const float frozen = Alpha();
  // Twice the fade's full length, so a tween still running would have changed the alpha.
  Frames(60);
  EXPECT_EQ(Alpha(), frozen);
  EXPECT_TRUE(Shown());
  EXPECT_TRUE(done.empty());
  fade->KillTween();  // killing again is harmless
}

TEST_F(ScreenFadeTest, DestroyingTheObjectKillsTheFade) {
  fade->Init(true);
  fade->PlayFadeIn(0.2f, 0, [this] { done.push_back("in"); });
  Engine::Destroy(image->gameObject());
  // Half a second against a fade of 0.2 s: had the fade outlived its object, its callback would
  // have run by now.
  Frames(30);
  EXPECT_TRUE(done.empty());
}
