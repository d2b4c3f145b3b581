// The game screen's moving UI, through the real game: the typed start guide, PLAY greyed under
// a dialog, the run's progress gauge, touch ripples and the how-to pages of the settings dialog.
#include "engine/core/Time.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "framework/components/Gauges.h"
#include "framework/components/ScrollViews.h"
#include "framework/components/TextEffects.h"
#include "framework/components/TouchEffects.h"
#include "game/scene/GameSceneFixture.h"

using namespace Engine;

// Boots the real game scene, drives it with injected taps, pointer moves and keys, and steps it
// frame by frame before reading back what the UI shows. Objects are looked up by name in the live
// scene, so every test calls Boot() first. The helpers turn a name into a label or a screen point,
// and OpenSettings() brings up the dialog that the PLAY and how-to tests build on.
class GameUiEffectsTest : public GameSceneTesting::GameSceneFixture {
 protected:
  static Text* LabelOf(const std::string& button) {
    return GameObject::Find(button)->transform()->Find("Label")->gameObject()->GetComponent<Text>();
  }
  // The object must exist and have a RectTransform, as neither lookup is checked. The result is in
  // the screen coordinates that the injected pointer takes: x 100 and width 40 give 120.
  static glm::vec2 CentreOf(const std::string& name) {
    const Rect r = dynamic_cast<RectTransform*>(GameObject::Find(name)->transform())->ScreenRect();
    return {r.x + r.width / 2, r.y + r.height / 2};
  }
  // True only if the dialog's button appeared within the wait; the && skips the 60 further frames
  // when it did not, and the comma expression turns them into true.
  bool OpenSettings() {
    Tap("SetupButton");
    return runtime->RunUntil([] { return GameObject::Find("HowToPlayButton") != nullptr; }, 240) &&
           (Frames(60), true);
  }
};

TEST_F(GameUiEffectsTest, TheStartGuideTypesOutFrameByFrame) {
  Boot();
  auto* guide = GameObject::Find("StartGuide")->GetComponent<RichTextWithCaptionSpeed>();
  ASSERT_TRUE(guide);
  EXPECT_TRUE(guide->IsChangingCaption());
  std::vector<size_t> hiddenAt;
  while (guide->IsChangingCaption() && hiddenAt.size() < 200) {
    // The tag stands where the still hidden part begins, so its position in the text measures how
    // far the typing has come.
    if (size_t at = guide->text.find(RichTextWithCaptionSpeed::HiddenTag); at != std::string::npos)
      hiddenAt.push_back(at);
    Frames(1);
  }
  EXPECT_FALSE(guide->IsChangingCaption());
  ASSERT_GT(hiddenAt.size(), 10u);
  // Equal neighbours pass, since a frame may add no character; the next check demands that the tag
  // moved at all.
  EXPECT_TRUE(std::is_sorted(hiddenAt.begin(), hiddenAt.end()));
  EXPECT_LT(hiddenAt.front(), hiddenAt.back());
  EXPECT_EQ(guide->text.find("DRAG TO STEER"), guide->text.find("DRAG"));
  EXPECT_EQ(guide->text.find(RichTextWithCaptionSpeed::HiddenTag) + 25, guide->text.size());
}

TEST_F(GameUiEffectsTest, PlaysLabelIsGreyWhileADialogHoldsItAndWhiteAfter) {
  Boot();
  Text* label = LabelOf("PlayButton");
  // A copy taken before the dialog opens, since the label's own colour changes afterwards.
  const glm::vec4 white = label->color;
  ASSERT_TRUE(OpenSettings());
  auto* play = GameObject::Find("PlayButton")->GetComponent<Button>();
  EXPECT_FALSE(play->interactable);
  // The product is taken per component, alpha included: 1 times a disabled 0.5 would give 0.5.
  EXPECT_EQ(label->color, white * play->colors.disabledColor);
  Input::InjectKeyPress(KeyCode::Escape);  // closes the settings
  ASSERT_TRUE(runtime->RunUntil([] { return Time::TimeScale() == 1.0f; }, 240));
  Frames(30);
  EXPECT_TRUE(play->interactable);
  EXPECT_EQ(label->color, white);
}

TEST_F(GameUiEffectsTest, TheProgressGaugeRisesFromZeroToOneOverARun) {
  Boot();
  auto* gauge = GameObject::Find("ProgressGauge")->GetComponent<GaugeX>();
  ASSERT_TRUE(gauge);
  EXPECT_FLOAT_EQ(gauge->Percentage(), 0);
  Tap("PlayButton");
  std::vector<float> seen;
  // The condition doubles as the sampler: each time it is evaluated it records the gauge, then
  // tests for the result state.
  runtime->RunUntil(
      [&] {
        seen.push_back(gauge->Percentage());
        return Game()->State == Project::Game::GameState::Result;
      },
      60 * 120);
  Frames(60);
  EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
  // The middle sample rules out a gauge that stays near zero and jumps to full at the end.
  EXPECT_GT(seen[seen.size() / 2], 0.2f);
  EXPECT_FLOAT_EQ(gauge->Percentage(), 1);
  // Drawn full: the fill is as wide as the bar.
  auto* fill = dynamic_cast<RectTransform*>(gauge->transform()->Find("Fill"));
  EXPECT_FLOAT_EQ(fill->ScreenRect().width,
                  dynamic_cast<RectTransform*>(gauge->transform())->ScreenRect().width);
}

TEST_F(GameUiEffectsTest, ATouchMakesARippleThatGoesAway) {
  Boot();
  Transform* effects = GameObject::Find("TouchEffectManager")->transform();
  Input::InjectPointerDown({270, 300});
  Frames(1);
  // Ripples are children of the manager, so the child count is the ripple count; the assert also
  // guards the index below.
  ASSERT_EQ(effects->children().size(), 1u);
  EXPECT_EQ(effects->children()[0]->gameObject()->name, "TouchRipple");
  Input::InjectPointerUp({270, 300});
  Frames(60);
  EXPECT_TRUE(effects->children().empty());
  // Nothing under a marker that asks for none...
  GameObject::Find("StageLabel")->AddComponent<NoTouchEffect>();
  // The press has to hit the label for its marker to count, so the text must take raycasts.
  GameObject::Find("StageLabel")->GetComponent<Text>()->raycastTarget = true;
  Input::InjectPointerDown(CentreOf("StageLabel"));
  Frames(1);
  EXPECT_TRUE(effects->children().empty());
  Input::InjectPointerUp(CentreOf("StageLabel"));
  Frames(1);
  // ...nor over the result screen's share button (its name holds "shareButton"), so no ripple
  // can be in the picture it takes.
  Tap("PlayButton");
  Game()->GameOver(true);
  Frames(60);
  Input::InjectPointerDown(CentreOf("shareButton"));
  Frames(1);
  EXPECT_TRUE(effects->children().empty());
  Input::InjectPointerUp(CentreOf("shareButton"));
  Frames(1);
  // Checked again because the release must not make a ripple either.
  EXPECT_TRUE(effects->children().empty());
}

TEST_F(GameUiEffectsTest, HowToPlayOpensFromSettingsPagesByFlickAndClosesByBack) {
  Boot();
  ASSERT_TRUE(OpenSettings());
  Tap("HowToPlayButton");
  Frames(2);
  ASSERT_TRUE(GameObject::Find("HowToPlay"));
  auto* pages = GameObject::Find("Pages")->GetComponent<PageScrollRect>();
  EXPECT_EQ(pages->PageCount(), 4);
  auto* number = GameObject::Find("PageNumber")->GetComponent<Text>();
  EXPECT_EQ(number->text, "1 / 4");
  auto* title = GameObject::Find("HowToPanel")
                    ->transform()
                    ->Find("Title")
                    ->gameObject()
                    ->GetComponent<TextWithCaptionSpeed>();
  EXPECT_TRUE(title->IsChangingCaption());  // typed while the game is paused
  // A quick flick left of 60 px turns one page even though the content moved less than half.
  const glm::vec2 c = CentreOf("Pages");
  Input::InjectPointerDown(c);
  Frames(1);
  // Moves of 20, 40 and 60 px, one per frame, so the drag spans several frames; the release
  // repeats the last point and adds no movement.
  for (int i = 1; i <= 3; ++i) {
    Input::InjectPointerMove(c - glm::vec2(20.0f * static_cast<float>(i), 0));
    Frames(1);
  }
  Input::InjectPointerUp(c - glm::vec2(60, 0));
  Frames(40);
  EXPECT_EQ(pages->ReachedPageIndex(), 1);
  EXPECT_EQ(number->text, "2 / 4");
  Tap("NextButton");
  Frames(40);
  Tap("NextButton");
  Frames(40);
  // Indices start at zero: the flick reached 1 and two taps lead to 3, the last of four pages.
  EXPECT_EQ(pages->ReachedPageIndex(), 3);
  EXPECT_FALSE(GameObject::Find("NextButton"));  // none after the last page
  EXPECT_EQ(GameObject::Find("HowToPanel")
                ->transform()
                ->Find("CloseButton/Label")
                ->gameObject()
                ->GetComponent<Text>()
                ->text,
            "GOT IT");
  Input::InjectKeyPress(KeyCode::Escape);
  Frames(5);
  EXPECT_FALSE(GameObject::Find("HowToPlay"));
  EXPECT_TRUE(GameObject::Find("HowToPlayButton"));  // the settings are still open
}
