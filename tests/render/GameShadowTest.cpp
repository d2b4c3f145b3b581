// The vehicle's shadow on the road of the real game: two frames of the waiting vehicle, one with
// the shadow map and one with the low-quality switch, differ only in the road around the
// vehicle, darker with the shadow, on the side away from the light.
#include <algorithm>

#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Light.h"
#include "framework/components/QualitySwitch.h"
#include "game/player/PlayerManager.h"
#include "tests/render/WindowedGameFixture.h"

namespace {

using Engine::Graphics;

class GameShadowTest : public GameSceneTesting::WindowedGameFixture {
 protected:
  static int Brightness(glm::u8vec4 p) { return p.r + p.g + p.b; }
};

TEST_F(GameShadowTest, TheVehicleShadesTheRoadOnItsSideAwayFromTheLight) {
  Boot();
  Frames(30);  // the fade-in is over; the vehicle waits at the start
  Graphics::CaptureNextFrame();
  Frames(1);
  const Engine::PixelImage shaded = Graphics::CapturedFrame();
  MyLib::QualitySwitch::Apply(true);
  Graphics::CaptureNextFrame();
  Frames(1);
  const Engine::PixelImage plain = Graphics::CapturedFrame();
  ASSERT_FALSE(shaded.Empty());
  ASSERT_EQ(shaded.rgba.size(), plain.rgba.size());

  // Where the shade lies on the screen, against where the vehicle stands.
  Engine::Camera* cam = Engine::Camera::main();
  const glm::vec3 vehicle = Game()->Player()->transform()->position();
  const glm::vec3 onScreen = cam->WorldToScreenPoint(vehicle);
  const glm::vec3 light = Engine::FindObjectOfType<Engine::Light>()->transform()->forward();
  const float towardsShade = cam->WorldToScreenPoint(vehicle + glm::vec3(light.x, 0, 0)).x -
                             onScreen.x;  // the sign of the shade's screen side
  // Road pixels within reach of the vehicle, counted on either side of it.
  int shadeSide = 0, otherSide = 0;
  const int cx = static_cast<int>(onScreen.x), cy = static_cast<int>(onScreen.y);
  for (int y = std::max(cy - 120, 0); y < std::min(cy + 160, shaded.height); ++y)
    for (int x = std::max(cx - 160, 0); x < std::min(cx + 160, shaded.width); ++x) {
      const int d = Brightness(plain.At(x, y)) - Brightness(shaded.At(x, y));
      if (d <= 30) continue;
      ((x - cx) * towardsShade > 0 ? shadeSide : otherSide) += 1;
    }
  EXPECT_GT(shadeSide, 300) << "no shadow on the road beside the vehicle";
  EXPECT_GT(shadeSide, otherSide * 3) << "the shade is not on the side away from the light";
}

}  // namespace
