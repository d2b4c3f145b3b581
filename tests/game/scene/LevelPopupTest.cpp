// The Level-change popup of a gate the vehicle drives through: the gate's plus or minus colour,
// then a rise and a fade while it follows the vehicle.
#include <gtest/gtest.h>

#include "engine/assets/Assets.h"
#include "engine/core/Find.h"
#include "engine/render/TextMesh.h"
#include "game/scene/EffectAddLevel.h"
#include "game/stage/CourseFixture.h"
#include "game/stage/GateParameter.h"
#include "game/stage/GateSingle.h"

namespace {

using Project::Game::Effect::EffectAddLevel;
using Project::Game::Stage::GateParameter;
using Project::Game::Stage::GateSingle;
using Project::Game::Stage::GateType;

// Drives the vehicle through one gate after another and follows the floating label that each one
// raises. The expected colours come from the loaded GateParameter asset, not from constants. Each
// case first waits until no popup is left, because the label is picked by its opacity and an older
// one could be mistaken for the new.
class LevelPopupTest : public CourseTesting::CourseFixture {
 protected:
  // The label of the popup shown last: the active one nearest the vehicle's anchor.
  static Engine::TextMesh* NewestPopupLabel() {
    Engine::TextMesh* newest = nullptr;
    for (EffectAddLevel* e : Engine::FindObjectsOfType<EffectAddLevel>()) {
      auto* label = e->gameObject()->GetComponentInChildren<Engine::TextMesh>();
      // Popups fade as they age, so the most opaque label counts as the newest. Starting from -1
      // lets a label with alpha 0 still be found; with no popup the result is null.
      if (label && label->color.a > (newest ? newest->color.a : -1)) newest = label;
    }
    return newest;
  }
};

TEST_F(LevelPopupTest, APopupTakesTheGateColourThenRisesAndFades) {
  Engine::LoadHandle colours = Engine::Assets::LoadSync("Parameters/GateParameter");
  const auto* gates = colours.As<GateParameter>();
  ASSERT_TRUE(gates);
  const struct {
    GateType type;
    int value;
    // Only names the case in failure messages.
    const char* label;
    glm::vec4 colour;
  } cases[] = {{GateType::Plus, 5, "+5$", gates->PlusGateColor()},
               {GateType::Multiple, 2, "+5$", gates->PlusGateColor()},
               {GateType::Minus, 3, "-3$", gates->MinusGateColor()}};
  Boot();
  Tap("PlayButton");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    ASSERT_TRUE(runtime->RunUntil([] { return NewestPopupLabel() == nullptr; }, 120));
    // Placed 40 units ahead of the vehicle's present position, which differs from case to case.
    auto* gate = PlaceInitialised<GateSingle>(
        "Templates/GateSingle", "GateSingle",
        {{"_gateType", static_cast<int>(c.type)}, {"_calcValue", c.value}},
        PlayerPosition() + glm::vec3(0, 0, 40));
    ASSERT_TRUE(gate);
    DriveInto(gate->gameObject());
    Engine::TextMesh* label = NewestPopupLabel();
    ASSERT_TRUE(label);
    // Compares red, green and blue only, because alpha is already changing; it is checked apart,
    // with a tolerance of 0.05.
    EXPECT_EQ(glm::vec3(label->color), glm::vec3(c.colour));
    const float startHeight = label->transform()->localPosition().y;
    const float startAlpha = label->color.a;
    EXPECT_NEAR(startAlpha, c.colour.a, 0.05f) << "the popup starts faded";
    // At 60 frames a second this is 0.6 s, so an even fade from alpha 1 would be down to 0.25,
    // well under the 0.6 limit below.
    Frames(36);  // most of its 0.8 s
    EXPECT_GT(label->transform()->localPosition().y, startHeight + 0.5f) << "it does not rise";
    EXPECT_LT(label->color.a, startAlpha * 0.6f) << "it does not fade";
    EXPECT_EQ(glm::vec3(label->color), glm::vec3(c.colour)) << "the fade changed its colour";
  }
  colours.Release();
}

}  // namespace
