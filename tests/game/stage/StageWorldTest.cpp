// Each world loads on a stage of its range: the stage names its world, and the main scene's air
// and sun take that world's ground, sky, fog, light and sun angle.
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>
#include <string>

#include "engine/core/Find.h"
#include "engine/core/Transform.h"
#include "engine/render/Atmosphere.h"
#include "engine/render/Light.h"
#include "game/scene/GameSceneFixture.h"
#include "game/stage/StageWorld.h"

namespace {

// The expected values for one stage; ground, sky and light share a type, so swapping them in a
// case still compiles.
struct WorldCase {
  int stage;
  const char* theme;
  glm::vec4 ground, sky, light;
  float fogEnd, sunPitch;
};

// Unpacks 0xRRGGBB into channels from 0 to 1 with alpha 1: 0x79B455 gives 121, 180 and 85 over
// 255, about 0.475, 0.706 and 0.333.
glm::vec4 Hex(unsigned rgb) {
  return {((rgb >> 16) & 255) / 255.0f, ((rgb >> 8) & 255) / 255.0f, (rgb & 255) / 255.0f, 1};
}

class StageWorldTest : public GameSceneTesting::GameSceneFixture,
                       public ::testing::WithParamInterface<WorldCase> {};

// Compares alpha too. The tolerance is about half of one 8-bit step (1/255 is about 0.0039), so a
// channel off by one fails while float rounding passes.
bool Near(const glm::vec4& a, const glm::vec4& b) {
  return glm::all(glm::epsilonEqual(a, b, 0.002f));
}

TEST_P(StageWorldTest, TheStagesWorldSetsTheAirAndTheSun) {
  const WorldCase& c = GetParam();
  // Stored before booting, so that the boot comes up on this stage.
  StoreStage(c.stage);
  Boot();
  auto* world = Engine::FindObjectOfType<Project::Game::Stage::StageWorld>();
  ASSERT_TRUE(world);
  EXPECT_EQ(world->Theme(), c.theme);
  auto* air = Engine::FindObjectOfType<Engine::Atmosphere>();
  // Found by type alone, so the test relies on this light being the sun.
  auto* sun = Engine::FindObjectOfType<Engine::Light>();
  ASSERT_TRUE(air && sun);
  EXPECT_TRUE(Near(air->groundColor, c.ground));
  EXPECT_TRUE(Near(air->skyColor, c.sky));
  EXPECT_FLOAT_EQ(air->fogEnd, c.fogEnd);
  EXPECT_TRUE(Near(sun->color, c.light));
  EXPECT_NEAR(sun->transform()->eulerAngles().x, c.sunPitch, 0.01f);
}

// The theme becomes the test name's suffix, so it must be unique and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    OneStageOfEachRange, StageWorldTest,
    ::testing::Values(WorldCase{3, "meadow", Hex(0x79B455), Hex(0x4F93E0), Hex(0xFFFFFF), 230, 42},
                      WorldCase{9, "autumn", Hex(0xB8923E), Hex(0x6E9BC9), Hex(0xFFE0B0), 210, 30},
                      WorldCase{15, "desert", Hex(0xE2C48A), Hex(0x4FA3EA), Hex(0xFFF2D8), 240, 62},
                      WorldCase{21, "snow", Hex(0xEDF2F6), Hex(0x8DB3DA), Hex(0xEAF2FF), 180, 24},
                      WorldCase{30, "dusk", Hex(0x506A4C), Hex(0x2E2A5C), Hex(0xFFB07A), 200, 14}),
    [](const auto& info) { return std::string(info.param.theme); });

}  // namespace
