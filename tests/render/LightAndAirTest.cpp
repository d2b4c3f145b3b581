// The directional light's shadow map, the sky, the distance fog and world labels behind nearer
// panels, measured on the pixels of the offscreen window.
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/Atmosphere.h"
#include "engine/render/CrowdRenderer.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "render/RenderFixture.h"

namespace {

using namespace Engine;

class LightAndAirTest : public TestSupport::RenderFixture {
 protected:
  void TearDown() override {
    Graphics::SetQuality({});
    RenderFixture::TearDown();
  }

  // Mean brightness (r + g + b) of the 5 × 5 pixels around where `world` lands.
  static float Brightness(const PixelImage& img, const Camera& cam, glm::vec3 world) {
    const glm::vec3 s = cam.WorldToScreenPoint(world);
    float sum = 0;
    for (int dy = -2; dy <= 2; ++dy)
      for (int dx = -2; dx <= 2; ++dx) {
        const glm::u8vec4 p = img.At(static_cast<int>(s.x) + dx, static_cast<int>(s.y) + dy);
        sum += static_cast<float>(p.r + p.g + p.b);
      }
    return sum / 25;
  }

  static Light* MakeLight(glm::vec3 euler) {
    auto* go = GameObject::Create("Light");
    go->transform()->SetEulerAngles(euler);
    auto* light = go->AddComponent<Light>();
    light->ambientColor = light->ambientGroundColor = {0.2f, 0.2f, 0.2f, 1};
    light->shadows = true;
    light->shadowStrength = 1;
    return light;
  }

  static MeshRenderer* MakeGround() {
    auto* ground = GameObject::Create("Ground");
    ground->transform()->SetPosition({0, -0.05f, 0});
    ground->transform()->SetLocalScale({20, 0.1f, 20});
    MeshRenderer* r = AddPrimitive(ground, PrimitiveType::Cube, {0.8f, 0.8f, 0.8f, 1});
    r->castShadows = false;
    return r;
  }
};

// A box 1.5 above the ground, lit from 45 degrees along +x: its shade lies 1.5 to its right.
TEST_F(LightAndAirTest, CastersDarkenTheGroundBehindThemFromTheLight) {
  enum class Caster { Mesh, Crowd, MeshNotCasting };
  const struct {
    const char* name;
    Caster caster;
    bool shadowsOn;
    bool shaded;
  } cases[] = {{"a mesh", Caster::Mesh, true, true},
               {"a crowd batch", Caster::Crowd, true, true},
               {"a mesh that casts no shadow", Caster::MeshNotCasting, true, false},
               {"a mesh, shadows switched off", Caster::Mesh, false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    Camera* cam = MakeCamera({0, 12, 0});
    cam->transform()->SetEulerAngles({90, 0, 0});
    MakeLight({45, 90, 0});
    MakeGround();
    const glm::mat4 place = glm::translate(glm::mat4(1), glm::vec3(0, 1.5f, 0));
    if (c.caster == Caster::Crowd) {
      auto* crowd = GameObject::Create("Crowd")->AddComponent<CrowdRenderer>();
      crowd->mesh = PrimitiveType::Cube;
      crowd->Add(place, 0, 0);
    } else {
      auto* box = GameObject::Create("Box");
      box->transform()->SetPosition({0, 1.5f, 0});
      AddPrimitive(box, PrimitiveType::Cube)->castShadows = c.caster == Caster::Mesh;
    }
    Graphics::SetQuality({c.shadowsOn, true});
    const PixelImage& img = Shot();
    ASSERT_FALSE(img.Empty());
    const float shade = Brightness(img, *cam, {1.5f, 0, 0});
    const float lit = Brightness(img, *cam, {-1.5f, 0, 0});
    EXPECT_GT(lit, 100) << "the ground beside the box is lit";
    if (c.shaded)
      EXPECT_LT(shade, lit * 0.6f) << "the ground behind the box from the light is not darker";
    else
      EXPECT_NEAR(shade, lit, lit * 0.05f) << "a shade where none should be";
  }
}

// Looking level along the road: sky above the horizon, the far ground below it, and fog that
// turns a far box towards the horizon's colour unless the low-quality switch is on.
TEST_F(LightAndAirTest, SkyGroundAndFogReplaceTheClearColour) {
  for (const bool fogOn : {true, false}) {
    SCOPED_TRACE(fogOn ? "fog on" : "fog off");
    TearDown();
    SetUp();
    Camera* cam = MakeCamera({0, 2, 0});
    cam->farClipPlane = 500;
    auto* air = GameObject::Create("Air")->AddComponent<Atmosphere>();
    air->skyColor = {0, 0, 1, 1};
    air->horizonColor = {1, 1, 1, 1};
    air->groundColor = {0, 1, 0, 1};
    air->fogStart = 20;
    air->fogEnd = 120;
    air->fogDensity = 1;
    for (const float z : {10.0f, 300.0f}) {
      auto* box = GameObject::Create("Box");
      box->transform()->SetPosition({z < 100 ? z / 6 : -z / 6, 2, z});  // apart on the screen
      box->transform()->SetLocalScale(glm::vec3(z / 10));
      AddPrimitive(box, PrimitiveType::Cube, {1, 0, 0, 1})->material().shading = Shading::Unlit;
    }
    Graphics::SetQuality({true, fogOn});
    const PixelImage& img = Shot();
    ASSERT_FALSE(img.Empty());
    const glm::u8vec4 top = img.At(img.width / 2, img.height - 1);
    EXPECT_GT(top.b, 200) << "the top of the frame is not the sky";
    EXPECT_GT(top.r, 40) << "the sky is not graded towards the horizon";
    const glm::u8vec4 bottom = img.At(5, 0);
    EXPECT_GT(bottom.g, 150) << "below the horizon lies no ground";
    EXPECT_LT(bottom.r, bottom.g);
    // The near box sits inside the fog's start; the far one beyond its end.
    const glm::vec3 nearBox = cam->WorldToScreenPoint({10.0f / 6, 2, 9.5f});
    const glm::u8vec4 n = img.At(static_cast<int>(nearBox.x), static_cast<int>(nearBox.y));
    EXPECT_GT(n.r, 240);
    EXPECT_LT(n.g, 10);
    const glm::vec3 farBox = cam->WorldToScreenPoint({-50, 2, 285});
    const glm::u8vec4 f = img.At(static_cast<int>(farBox.x), static_cast<int>(farBox.y));
    EXPECT_GT(f.r, 240);
    if (fogOn)
      EXPECT_GT(f.g, 240) << "the far box is not in the fog";
    else
      EXPECT_LT(f.g, 10) << "the fog stayed on";
  }
}

// A label behind a see-through panel that writes depth is hidden where the panel covers it,
// though the label draws after the panel.
TEST_F(LightAndAirTest, LabelsBehindADepthWritingPanelAreHidden) {
  for (const bool writeDepth : {true, false}) {
    SCOPED_TRACE(writeDepth ? "the panel writes depth" : "the panel does not");
    TearDown();
    SetUp();
    Camera* cam = MakeCamera({0, 0, -10});
    auto* panel = GameObject::Create("Wall");
    panel->transform()->SetPosition({0, 0, 0});
    auto* wall = panel->AddComponent<SpriteRenderer>();
    wall->color = {0.25f, 0.66f, 0.96f, 0.69f};
    wall->drawMode = SpriteDrawMode::Sliced;
    wall->size = {6, 3};
    wall->writeDepth = writeDepth;
    auto* labelObject = GameObject::Create("Label");
    labelObject->transform()->SetPosition({0, 0, 6});
    auto* label = labelObject->AddComponent<TextMesh>();
    label->SetText("x3");
    label->SetFontSize(12);
    label->sortingOrder = 1;
    const PixelImage& img = Shot();
    ASSERT_FALSE(img.Empty());
    const int white = Count(img, [](glm::u8vec4 p) { return p.r > 200 && p.g > 200 && p.b > 200; });
    if (writeDepth)
      EXPECT_EQ(white, 0) << "the label prints over the nearer panel";
    else
      EXPECT_GT(white, 50) << "the label should show when nothing hides it";
    (void)cam;
  }
}

}  // namespace
