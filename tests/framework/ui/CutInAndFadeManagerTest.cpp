// CutInButton's moves around its home, and the immediate-mode FadeManager on real time.
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Screen.h"
#include "engine/render/Draw2D.h"
#include "engine/runtime/Runtime.h"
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

// The alpha moves fade the button's canvas group along with the move, on the same eased progress.
TEST_F(CutInAndFadeManagerTest, AlphaMovesFadeTheGroupWithTheMove) {
  CutInButton* b = MakeButton();
  auto* group = b->gameObject()->AddComponent<CanvasGroup>();
  const auto* setter = FieldTableOf<CutInButton>().Find("_fadeCanvasGroup");
  ASSERT_TRUE(setter);
  struct Self : LoadContext {
    CanvasGroup* group;
    explicit Self(CanvasGroup* g) : group(g) {}
    Object* Lookup(const std::string&, const std::string&) override { return group; }
    void Defer(std::function<bool(std::string&)> fixup) override {
      std::string e;
      fixup(e);
    }
    Asset* LoadAsset(const std::string&, std::string&) override { return nullptr; }
  } ctx(group);
  std::string error;
  ASSERT_TRUE((*setter)(*b, nlohmann::json{{"ref", "group"}}, ctx, error)) << error;
  b->Init([] {}, true);
  b->SetOutPosition({0, -500});
  group->alpha = 0;
  int done = 0;
  b->CutInAlpha(0.5f, Ease::Linear, [&done] { ++done; });
  Frames(15);  // half way
  EXPECT_NEAR(group->alpha, 0.5f, 0.05f);
  EXPECT_NEAR(b->transform()->localPosition().y, -290, 25);
  Frames(20);
  EXPECT_EQ(group->alpha, 1);
  EXPECT_EQ(b->transform()->localPosition(), glm::vec3(30, -40, 0));
  EXPECT_EQ(done, 1);
  b->CutOutAlpha({400, 0}, 0.5f, Ease::Linear, [&done] { done += 10; });
  Frames(15);
  EXPECT_NEAR(group->alpha, 0.5f, 0.05f);
  Frames(20);
  EXPECT_EQ(group->alpha, 0);
  EXPECT_EQ(b->transform()->localPosition(), glm::vec3(430, -40, 0));
  EXPECT_EQ(done, 11);
  b->CutIn(0.2f, Ease::Linear, nullptr);  // the plain move leaves the group alone
  Frames(20);
  EXPECT_EQ(group->alpha, 0);
  EXPECT_FALSE(b->IsEnabled);
}

// A fade-out covers in the colour it is given and keeps it for the next; each end raises the
// component's event before the caller's callback.
TEST_F(CutInAndFadeManagerTest, FadeManagerDrawsItsColourAndRaisesItsEventBeforeTheCallback) {
  auto* fade = GameObject::Create("Fade")->AddComponent<FadeManager>();
  Frames(40);                    // the automatic fade-in is over
  std::vector<glm::vec4> drawn;  // the cover of each frame, read after the fade's pass
  Runtime::Current().onRender.Add([&drawn] {
    for (const Draw2DCommand& c : Renderer2D::DrawList())
      if (c.kind == Draw2DCommand::Kind::Quad && c.rect.width == Screen::width()) {
        drawn.push_back(c.colour);
      }
  });
  std::string order;
  fade->onFadeOutEnd.Add([&order] { order += "event "; });
  fade->onFadeInEnd.Add([&order] { order += "event "; });
  const glm::vec4 red{1, 0, 0, 1};
  fade->FadeOut(
      0.5f, [&order] { order += "callback"; }, red);
  Frames(15);
  ASSERT_FALSE(drawn.empty());
  EXPECT_EQ(glm::vec3(drawn.back()), glm::vec3(red));
  EXPECT_NEAR(drawn.back().a, 0.5f, 0.05f);
  Frames(20);
  EXPECT_EQ(order, "event callback");
  EXPECT_EQ(drawn.back(), red);
  order.clear();
  fade->FadeIn(0.5f, [&order] { order += "callback"; });
  Frames(15);
  EXPECT_EQ(glm::vec3(drawn.back()), glm::vec3(red)) << "the colour stays for the fade-in";
  Frames(20);
  EXPECT_EQ(order, "event callback");
  drawn.clear();
  fade->FadeOut(0.2f, [] {});  // no colour given: the last one
  Frames(15);
  ASSERT_FALSE(drawn.empty());
  EXPECT_EQ(drawn.back(), red);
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
