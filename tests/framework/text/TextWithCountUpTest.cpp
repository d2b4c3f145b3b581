// Counts run frame by frame on a headless engine with a fixed frame time.
#include "framework/text/TextWithCountUp.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "framework/text/CounterText.h"
#include "framework/util/BehaviourExtensions.h"
#include "support/EngineFixture.h"

namespace {

class TextWithCountUpTest : public TestSupport::EngineFixture {
 protected:
  // The engine owns the new object and its component. Tests hold a bare pointer and delete
  // nothing.
  template <class T>
  T* Make() {
    return Engine::GameObject::Create("text")->AddComponent<T>();
  }
  // The text after each of `n` frames of 0.1 s.
  template <class Get>
  std::vector<std::string> Run(int n, Get get) {
    std::vector<std::string> seen;
    for (int i = 0; i < n; ++i) {
      // The text is read after the frame, so what showed before the first frame is not in the
      // result.
      runtime->Frame(0.1f);
      seen.push_back(get());
    }
    return seen;
  }
};

using Texts = std::vector<std::string>;

TEST_F(TextWithCountUpTest, WholeNumbersCountUpAndDownFrameByFrame) {
  auto* text = Make<TextWithCountUpInt>();
  text->CountUpAnimation("{0}", 10, 0.5f);
  // The starting number is written inside the call, before a frame has run.
  EXPECT_EQ(text->text, "0");
  // Five frames fill 0.5 s, each adding a fifth of 10. The sixth shows that the text stays at the
  // target.
  EXPECT_EQ(Run(6, [&] { return text->text; }), (Texts{"2", "4", "6", "8", "10", "10"}));
  // Down again, checked against the progress a plain interpolation reports on the same
  // frames: old + (to - old) * t in single precision, truncated towards zero.
  std::vector<float> progress;
  // Begun on the same object with the same duration as the count, so both advance on the same
  // frames. Five frames give six reports: report 0 comes before the first text, so report k
  // belongs to seen[k - 1].
  BehaviourExtensions::CallLerpSmooth(text, 0.5f, [&](float t) { progress.push_back(t); });
  text->CountUpAnimation("{0}", 0, 0.5f);
  const Texts seen = Run(5, [&] { return text->text; });
  ASSERT_EQ(progress.size(), 6u);
  for (size_t k = 1; k < progress.size(); ++k) {
    const float shown = 10.0f + (0.0f - 10.0f) * progress[k];
    // Progress a hair above 0.2 gives just under 8, which truncates to 7. The texts are therefore
    // computed here, except the last, where the target itself must show.
    EXPECT_EQ(seen[k - 1], std::to_string(k == 5 ? 0 : static_cast<int>(shown))) << k;
  }
  EXPECT_EQ(text->Value(), 0);
}

TEST_F(TextWithCountUpTest, TheLastStepShowsTheTargetExactly) {
  // 999 999 999 is 1 000 000 000 in single precision: the end is set, not stepped to.
  auto* text = Make<TextWithCountUpInt>();
  text->CountUpAnimation("{0:N0}", 999999999, 0.5f);
  const Texts seen = Run(5, [&] { return text->text; });
  EXPECT_EQ(seen.back(), "999,999,999");
  EXPECT_EQ(text->Value(), 999999999);
  // A step rounded up to 1,000,000,000 would take 13 characters, against 11 for the target.
  for (const std::string& s : seen) EXPECT_LE(s.size(), std::string("999,999,999").size());
  auto* plain = Make<TextWithCountUp>();
  // This overload is given its start, 0, as well as its target.
  plain->CountUpAnimation("{0}", 0, 999999999, 0.5f);
  EXPECT_EQ(Run(5, [&] { return plain->text; }).back(), "999999999");
}

TEST_F(TextWithCountUpTest, AnInactiveTextShowsTheTargetAndCallsBackAtOnce) {
  auto* text = Make<TextWithCountUpInt>();
  text->gameObject()->SetActive(false);
  int done = 0;
  // No frame runs in this test, so text, value and callback are all settled inside the call.
  text->CountUpAnimation("L{0}", 42, 1, [&] { ++done; });
  EXPECT_EQ(text->text, "L42");
  EXPECT_EQ(text->Value(), 42);
  EXPECT_EQ(done, 1);
}

TEST_F(TextWithCountUpTest, ANewCountStopsTheOldOneAndGoesOnFromTheShownNumber) {
  auto* text = Make<Tovra::UI::UiMeshTextWithCountUpInt>();
  int first = 0, second = 0;
  text->CountUpAnimation("{0}", 100, 1, [&] { ++first; });
  // The frames matter here, not the texts: 0.3 s of a 1 s count to 100 reaches 30.
  Run(3, [] { return std::string(); });
  EXPECT_EQ(text->Value(), 30);
  text->CountUpAnimation("{0}", 50, 0.2f, [&] { ++second; });
  // From 30 to 50 in two frames, so 40 comes first. The replaced count does not call back, then or
  // later.
  EXPECT_EQ(Run(3, [&] { return text->text; }), (Texts{"40", "50", "50"}));
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
  text->ChangeValue("{0}", 7);
  EXPECT_EQ(text->text, "7");
}

TEST_F(TextWithCountUpTest, FloatBigNumberAndWorldTexts) {
  auto* f = Make<TextWithCountUpFloat>();
  f->CountUpAnimation("{0:F1}", 1.5f, 0.2f);
  // Halfway is 0.75, which one decimal shows as 0.8.
  EXPECT_EQ(Run(2, [&] { return f->text; }), (Texts{"0.8", "1.5"}));
  auto* big = Make<TextWithCountUpInfiniteFloat>();
  big->ChangeValue("T {0}", InfiniteFloat(1, 3));
  EXPECT_EQ(big->text, "T 1.0K");
  big->CountUpAnimation("T {0}", InfiniteFloat(1.5f, 6), 0.2f);
  // The arguments are a mantissa and a power of ten: halfway between 1,000 and 1,500,000 is
  // 750,500.
  EXPECT_EQ(Run(2, [&] { return big->text; }), (Texts{"T 750.5K", "T 1.5M"}));
  auto* world = Make<Tovra::UI::WorldMeshTextWithCountUpInt>();
  world->CountUpAnimation("{0}$", 20, 0.2f);
  EXPECT_EQ(Run(2, [&] { return world->text(); }), (Texts{"10$", "20$"}));
}

// What the editor sets: the two switches pick the text form, the whole-number form takes its
// decimals and smallest unit from the fields. 12.34 tells the fractional forms from the whole
// ones, 1 234 567 the unit letters from the myriads.
TEST_F(TextWithCountUpTest, TheSwitchesPickTheBigNumbersTextForm) {
  struct NoContext : Engine::LoadContext {
    Engine::Object* Lookup(const std::string&, const std::string&) override { return nullptr; }
    void Defer(std::function<bool(std::string&)>) override {}
    Engine::Asset* LoadAsset(const std::string&, std::string&) override { return nullptr; }
  };
  const struct {
    bool isFloat, isChineseNumerals;
    const char *small, *large, *half;
  } cases[] = {
      {true, false, "12.3", "1.2M", "1.0M"},
      {true, true, "12.3", "123.4万", "100.0万"},
      {false, true, "12", "123.4万", "100.0万"},
      {false, false, "12", "1,234,567", "1,000,000"},  // two decimals, units only from 10^9
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.isFloat ? "float" : "int") + (c.isChineseNumerals ? " 万" : ""));
    auto* big = Make<TextWithCountUpInfiniteFloat>();
    NoContext ctx;
    std::string error;
    const nlohmann::json fields = {{"isFloat", c.isFloat},
                                   {"isChineseNumerals", c.isChineseNumerals},
                                   {"decimalCount", 2},
                                   {"minUnitIndex", 9}};
    ASSERT_TRUE(Engine::ApplyFields(big, Engine::FieldTableOf<TextWithCountUpInfiniteFloat>(),
                                    fields, ctx, error))
        << error;
    big->ChangeValue("[{0}]", InfiniteFloat(12.34f, 0));
    EXPECT_EQ(big->text, std::string("[") + c.small + "]");
    big->ChangeValue("[{0}]", InfiniteFloat(uint64_t{1234567}));
    EXPECT_EQ(big->text, std::string("[") + c.large + "]");
    // A count's steps take the same form: half way from 0 to 2 000 000.
    big->ChangeValue("{0}", InfiniteFloat::Zero());
    big->CountUpAnimation("{0}", InfiniteFloat(2, 6), 0.2f);
    runtime->Frame(0.1f);
    EXPECT_EQ(big->text, c.half);
  }
}

TEST_F(TextWithCountUpTest, CounterTextKeepsItsRangeAndAnimatesTheShownNumber) {
  // AnimeValue is what the counter writes to its text (set by content) at every step.
  auto* counter = Make<MyLib::UI::CounterText>();
  // 15 is above the range and is cut to 10, for the shown number too.
  counter->Init(15, 0, 10);
  EXPECT_EQ(counter->Value(), 10);
  EXPECT_EQ(counter->AnimeValue, 10);
  // 10 - 20 is cut to 0. The value changes at once, while AnimeValue follows over the next second.
  counter->AddValueWithAnime(-20, 1);
  EXPECT_EQ(counter->Value(), 0);
  Run(5, [] { return std::string(); });
  EXPECT_GT(counter->AnimeValue, 0);
  EXPECT_LT(counter->AnimeValue, 10);
  // Eleven frames make 1.1 s, past the end even if the summed frame times round down.
  Run(6, [] { return std::string(); });
  EXPECT_EQ(counter->AnimeValue, 0);
  counter->AddValue(4);
  EXPECT_EQ(counter->AnimeValue, 4);
}

TEST_F(TextWithCountUpTest, CounterTextWithoutATextIgnoresColourAndFontMaterial) {
  // Content that names no text: the pass-throughs do nothing instead of failing.
  auto* counter = Make<MyLib::UI::CounterText>();
  counter->SetTextColor({1, 0, 0, 1});
  Engine::FontMaterial material;
  counter->SetFontMaterial(&material);
  // With no text to hold it, the material just set is not kept by the counter either.
  EXPECT_EQ(counter->GetFontMaterial(), nullptr);
  counter->Init(3, 0, 10);
  EXPECT_EQ(counter->Value(), 3);
}

}  // namespace
