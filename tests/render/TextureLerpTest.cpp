// The two-texture blend shader drawn by the real GL backend, on a UI image and on a sprite
// renderer: two halves of one atlas (red on the left, blue on the right) as the main and the
// second texture, the blend showing the first, an even mix or the second.
#include "engine/render/Shader.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "render/RenderFixture.h"

using namespace Engine;

namespace {

class TextureLerpTest : public TestSupport::RenderFixture {
 protected:
  void SetUp() override {
    RenderFixture::SetUp();
    atlas.linear = false;
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 8; ++x) {
        const size_t i = static_cast<size_t>(y * 8 + x) * 4;
        atlas.pixels()[i] = x < 4 ? 255 : 0;
        atlas.pixels()[i + 1] = 0;
        atlas.pixels()[i + 2] = x < 4 ? 0 : 255;
        atlas.pixels()[i + 3] = 255;
      }
  }
  // Red as the main texture, blue as the second, each its part of the atlas.
  void RedAndBlue(Material& m) {
    m.shader = Shader::Find("TOVRALib/UI/TextureLerp");
    m.mainTexture = &atlas;
    m.mainTextureScale = {0.5f, 1};
    m.SetTexture(Shader::PropertyToID("_SubTex"), &atlas);
    m.SetVector(Shader::PropertyToID("_SubTex_ST"), {0.5f, 1, 0.5f, 0});
  }
  // The middle pixel's colour with the blend from red towards blue at `t`.
  glm::u8vec4 MiddleAt(Material& m, float t) {
    m.SetFloat(Shader::PropertyToID("_TexLerp"), t);
    return Shot().At(270, 480);
  }
  void ExpectRedToBlue(Material& m) {
    const struct {
      float t;
      glm::u8vec4 colour;
    } cases[] = {{0, {255, 0, 0, 255}}, {0.5f, {128, 0, 128, 255}}, {1, {0, 0, 255, 255}}};
    for (const auto& c : cases) {
      const glm::u8vec4 p = MiddleAt(m, c.t);
      SCOPED_TRACE(c.t);
      EXPECT_NEAR(p.r, c.colour.r, 3);
      EXPECT_NEAR(p.g, c.colour.g, 3);
      EXPECT_NEAR(p.b, c.colour.b, 3);
    }
  }
  Texture atlas{8, 4};
};

TEST_F(TextureLerpTest, AnImageBlendsTwoSpritesOfOneAtlas) {
  MakeCamera();
  GameObject* root = GameObject::Create("Canvas");
  RectTransform::Ensure(root);
  root->AddComponent<CanvasScaler>();
  root->AddComponent<Canvas>();
  auto* rt = RectTransform::Ensure(GameObject::Create("Picture", root->transform()));
  rt->sizeDelta = {400, 400};
  auto* image = rt->gameObject()->AddComponent<Image>();
  RedAndBlue(image->material);
  ExpectRedToBlue(image->material);
}

TEST_F(TextureLerpTest, ASpriteRendererBlendsThroughItsMaterial) {
  Camera* cam = MakeCamera({0, 0, -10});
  cam->orthographic = true;
  cam->orthographicSize = 4.8f;
  auto* go = GameObject::Create("Picture");
  auto* sprite = go->AddComponent<SpriteRenderer>();
  sprite->drawMode = SpriteDrawMode::Sliced;
  sprite->size = {3, 3};
  sprite->sprite = &atlas;  // a sprite renderer's sprite is its main texture
  RedAndBlue(sprite->material);
  ExpectRedToBlue(sprite->material);
}

}  // namespace
