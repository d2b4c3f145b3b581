// CutInButton's moves around its home, and the immediate-mode FadeManager on real time.
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiFixture.h"
#include "framework/FrameworkTypes.h"
#include "framework/ui/CutInButton.h"
#include "framework/ui/FadeManager.h"

using namespace Engine;
using MyLib::UI::CutInButton;

namespace {

class CutInAndFadeManagerTest : public TestSupport::UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    RegisterFrameworkTypes();
  }
  CutInButton* MakeButton() {
    GameObject* go = MakeImage("Button", canvas->transform(), {200, 100})->gameObject();
    go->AddComponent<Button>();
    go->transform()->SetLocalPosition({30, -40, 0});
    return go->AddComponent<CutInButton>();
  }
};

// Whatever moves came between, CutIn returns exactly to the home taken before the first one.
TEST_F(CutInAndFadeManagerTest, CutOutThenCutInReturnsHome) {
  CutInButton* b = MakeButton();
  b->Init([] {}, true);
  int done = 0;
  b->SetOutPosition({0, -500});
  EXPECT_EQ(b->transform()->localPosition(), glm::vec3(30, -540, 0));
  EXPECT_FALSE(b->IsEnabled);
  b->CutIn(0.2f, Ease::OutBack, [&done] { ++done; });
  Frames(5);
  b->CutOut({400, 0}, 0.2f, Ease::Linear, [&done] { done += 10; });  // kills the running move
  Frames(20);
  EXPECT_EQ(done, 10);
  EXPECT_EQ(b->transform()->localPosition(), glm::vec3(430, -40, 0));
  b->CutIn(0.3f, Ease::InOutQuad, [&done] { ++done; });
  Frames(25);
  EXPECT_EQ(b->transform()->localPosition(), glm::vec3(30, -40, 0));
  EXPECT_EQ(done, 11);
  EXPECT_FALSE(b->IsEnabled);  // the caller enables it
}

TEST_F(CutInAndFadeManagerTest, FadeManagerCoversFromTheFirstFrameAndClearsOnRealTime) {
  auto* fade = GameObject::Create("Fade")->AddComponent<FadeManager>();
  EXPECT_TRUE(fade->IsFading());
  EXPECT_EQ(fade->FadeAlpha(), 1);
  int ended = 0;
  fade->onFadeInEnd.Add([&ended] { ++ended; });
  Time::SetTimeScale(0);  // the fade does not care
  Frames(1);
  EXPECT_EQ(fade->FadeAlpha(), 1);
  Frames(15);  // the fade-in began on the second frame
  EXPECT_GT(fade->FadeAlpha(), 0.4f);
  EXPECT_LT(fade->FadeAlpha(), 0.6f);
  fade->Hide();  // overridden by the next step of the running fade
  Frames(1);
  EXPECT_GT(fade->FadeAlpha(), 0.4f);
  Frames(30);
  Time::SetTimeScale(1);
  EXPECT_EQ(fade->FadeAlpha(), 0);
  EXPECT_FALSE(fade->IsFading());
  EXPECT_EQ(ended, 1);
}

// A zero interval ends the fade inside the call, with no division by zero.
TEST_F(CutInAndFadeManagerTest, AZeroIntervalFadeEndsAtOnce) {
  auto* fade = GameObject::Create("Fade")->AddComponent<FadeManager>();
  int out = 0;
  fade->FadeOut(0, [&out] { ++out; }, {1, 1, 1, 1});
  EXPECT_EQ(out, 1);
  EXPECT_EQ(fade->FadeAlpha(), 1);
  EXPECT_FALSE(fade->IsFading());
  fade->FadeIn(0);
  EXPECT_EQ(fade->FadeAlpha(), 0);
}

TEST_F(CutInAndFadeManagerTest, ADuplicateFadeManagerRemovesItself) {
  auto* first = GameObject::Create("Fade")->AddComponent<FadeManager>();
  GameObject::Create("Fade2")->AddComponent<FadeManager>();
  Frames(1);
  EXPECT_EQ(FindObjectsOfType<FadeManager>().size(), 1u);
  EXPECT_EQ(FadeManager::Instance(), first);
}

}  // namespace
