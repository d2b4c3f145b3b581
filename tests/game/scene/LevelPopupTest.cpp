// The Level-change popup of a gate the vehicle drives through.
#include <gtest/gtest.h>

#include "engine/assets/Assets.h"
#include "engine/core/Find.h"
#include "engine/render/Camera.h"
#include "engine/render/TextMesh.h"
#include "game/scene/CameraController.h"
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

// White and opaque throughout, outlined in a deep shade of the gate's colour; it rises on the
// screen from the point over the vehicle, keeps above the vehicle as the road runs under it, and is
// gone within its 0.6 s, before the vehicle reaches the next gate (8 m/s: under 5 m on).
TEST_F(LevelPopupTest, APopupRisesOnTheScreenFromTheVehicleInTheGateColour) {
  Engine::LoadHandle colours = Engine::Assets::LoadSync("Parameters/GateParameter");
  const auto* gates = colours.As<GateParameter>();
  ASSERT_TRUE(gates);
  const struct {
    GateType type;
    int value;
    const char* label;
    glm::vec4 gate;
  } cases[] = {{GateType::Plus, 5, "+5$", gates->PlusGateColor()},
               {GateType::Multiple, 2, "+5$", gates->PlusGateColor()},
               {GateType::Minus, 3, "-3$", gates->MinusGateColor()}};
  Boot();
  Tap("PlayButton");
  Engine::Camera* camera = Game()->CameraController()->MainCamera();
  ASSERT_TRUE(camera);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    ASSERT_TRUE(runtime->RunUntil([] { return NewestPopupLabel() == nullptr; }, 120));
    auto* gate = PlaceInitialised<GateSingle>(
        "Templates/GateSingle", "GateSingle",
        {{"_gateType", static_cast<int>(c.type)}, {"_calcValue", c.value}},
        PlayerPosition() + glm::vec3(0, 0, 40));
    ASSERT_TRUE(gate);
    DriveInto(gate->gameObject());
    Engine::TextMesh* label = NewestPopupLabel();
    ASSERT_TRUE(label);
    EXPECT_EQ(label->text(), c.label);
    EXPECT_EQ(label->color, glm::vec4(1)) << "the popup is not opaque white";
    EXPECT_GT(label->outlineWidth, 0);
    EXPECT_EQ(glm::vec3(label->outlineColor), glm::vec3(c.gate) * EffectAddLevel::OutlineShade);
    auto onScreen = [&] {
      return glm::vec2(camera->WorldToScreenPoint(label->transform()->position()));
    };
    auto vehicleOnScreen = [&] { return glm::vec2(camera->WorldToScreenPoint(PlayerPosition())); };
    const glm::vec2 start = onScreen();
    EXPECT_GT(start.y, vehicleOnScreen().y) << "it does not start above the vehicle";
    float lastY = start.y;
    for (int frame = 0; frame < 30; ++frame) {
      Frames(1);
      const glm::vec2 at = onScreen();
      EXPECT_GE(at.y, lastY - 1.0f) << "it sinks on the screen at frame " << frame;
      EXPECT_NEAR(at.x - vehicleOnScreen().x, start.x - vehicleOnScreen().x, 2.0f)
          << "it leaves the vehicle at frame " << frame;
      lastY = at.y;
    }
    EXPECT_GT(lastY, start.y + 30) << "it does not rise";
    Frames(8);
    EXPECT_FALSE(label->gameObject()->activeInHierarchy()) << "it is not gone within 0.6 s";
  }
  colours.Release();
}

}  // namespace
