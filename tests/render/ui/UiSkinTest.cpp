// The shipped UI skin drawn by the real GL backend: nine-sliced corners keep their pixels when
// a panel is stretched, a held button looks pressed, a sprite that cannot be had shows the
// placeholder, and a text's font material draws an outline and a shadow round its glyphs.
#include <algorithm>
#include <string>
#include <utility>

#include "engine/assets/Assets.h"
#include "engine/input/Input.h"
#include "engine/render/Graphics.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FontMaterial.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PressedLook.h"
#include "engine/ui/Selectable.h"
#include "render/RenderFixture.h"

using namespace Engine;

namespace {

class UiSkinTest : public TestSupport::RenderFixture {
 protected:
  void SetUp() override {
    RenderFixture::SetUp();
    MakeCamera();
    GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    root = GameObject::Create("Canvas");
    RectTransform::Ensure(root);
    root->AddComponent<CanvasScaler>();
    root->AddComponent<Canvas>();
  }

  // A centred image of `size` canvas units (two units per pixel on the 540 × 960 window).
  Image* MakeImage(const std::string& sprite, glm::vec2 size, Image::Type type) {
    auto* rt = RectTransform::Ensure(GameObject::Create("Image", root->transform()));
    rt->sizeDelta = size;
    auto* image = rt->gameObject()->AddComponent<Image>();
    image->sprite = sprite;
    image->type = type;
    return image;
  }

  // The pixels of `img` in the square of side `n` whose lower-left corner is at (x, y).
  static std::vector<glm::u8vec4> Block(const PixelImage& img, int x, int y, int n) {
    std::vector<glm::u8vec4> out;
    for (int j = 0; j < n; ++j)
      for (int i = 0; i < n; ++i) out.push_back(img.At(x + i, y + j));
    return out;
  }

  GameObject* root = nullptr;
};

TEST_F(UiSkinTest, SlicedCornersKeepTheirPixelsWhenAPanelIsStretched) {
  Image* panel = MakeImage("UI/Skin.atlas#Panel", {300, 300}, Image::Type::Sliced);
  const PixelImage small = Shot();
  panel->rectTransform()->sizeDelta = {700, 460};
  const PixelImage large = Shot();
  // The 36-pixel borders at half scale: 18 screen pixels of corner, lower left and upper right.
  const int n = 18;
  const glm::ivec2 smallMin{270 - 75, 480 - 75}, largeMin{270 - 175, 480 - 115};
  EXPECT_EQ(Block(small, smallMin.x, smallMin.y, n), Block(large, largeMin.x, largeMin.y, n));
  EXPECT_EQ(Block(small, smallMin.x + 150 - n, smallMin.y + 150 - n, n),
            Block(large, largeMin.x + 350 - n, largeMin.y + 230 - n, n));
  // Rounded: the very corner shows the black background, the middle of an edge the rim.
  EXPECT_FALSE(TestSupport::IsLit(large.At(largeMin.x, largeMin.y)));
  EXPECT_TRUE(TestSupport::IsLit(large.At(largeMin.x + 175, largeMin.y + 1)));
  // The stretched middle is the flat white face.
  EXPECT_EQ(large.At(270, 480), (glm::u8vec4{255, 255, 255, 255}));
}

TEST_F(UiSkinTest, AHeldButtonShowsItsPressedLookUntilReleased) {
  Image* image = MakeImage("UI/Skin.atlas#Button", {400, 200}, Image::Type::Sliced);
  auto* button = image->gameObject()->AddComponent<Button>();
  auto* look = image->gameObject()->AddComponent<PressedLook>();
  look->pressedSprite = "UI/Skin.atlas#ButtonPressed";
  const glm::vec2 centre{270, 480};
  const PixelImage normal = Shot();
  Input::InjectPointerDown(centre);
  Frames(1);
  const PixelImage pressed = Shot();
  Input::InjectPointerUp(centre);
  Frames(1);
  const PixelImage released = Shot();
  EXPECT_TRUE(normal.rgba != pressed.rgba) << "the pressed look is the normal one";
  EXPECT_TRUE(normal.rgba == released.rgba);
  // Pressed, the face is darker and sits lower: its top edge comes down.
  EXPECT_LT(pressed.At(270, 480).r, normal.At(270, 480).r);
  const auto top = [](const PixelImage& img) {
    int y = 480;
    while (TestSupport::IsLit(img.At(270, y + 1))) ++y;
    return y;
  };
  EXPECT_LT(top(pressed), top(normal));
  // A button that takes no input keeps its normal look.
  button->interactable = false;
  Input::InjectPointerDown(centre);
  Frames(1);
  EXPECT_FALSE(look->pressed());
  EXPECT_TRUE(Shot().rgba == normal.rgba);
  Input::InjectPointerUp(centre);
  Frames(1);
}

TEST_F(UiSkinTest, ASpriteThatCannotBeHadShowsThePlaceholder) {
  for (const char* address : {"UI/NoSuchImage.png", "UI/Skin.atlas#NoSuchSprite"}) {
    SCOPED_TRACE(address);
    GameObject* go = MakeImage(address, {400, 400}, Image::Type::Simple)->gameObject();
    const PixelImage img = Shot();
    const auto magenta = [](glm::u8vec4 p) { return p.r > 200 && p.g < 40 && p.b > 200; };
    EXPECT_GT(Count(img, magenta), 200 * 200 / 3);
    DestroyImmediate(go);
  }
}

TEST_F(UiSkinTest, AFontMaterialOutlinesAndShadowsTheGlyphs) {
  auto* rt = RectTransform::Ensure(GameObject::Create("Label", root->transform()));
  rt->sizeDelta = {800, 200};
  auto* image = rt->gameObject()->AddComponent<Image>();
  image->color = {0.55f, 0.78f, 0.92f, 1};  // the sky
  auto* labelRt = RectTransform::Ensure(GameObject::Create("Text", rt));
  labelRt->sizeDelta = {800, 200};
  Text* text = labelRt->gameObject()->AddComponent<Text>();
  text->text = "PLAY";
  text->fontSize = 120;
  text->alignment = TextAnchor::MiddleCenter;
  // Dark pixels inside the label's 400 × 100 pixel rectangle, and their bounding box.
  const auto dark = [](glm::u8vec4 p) { return p.r < 60 && p.g < 60 && p.b < 80; };
  const auto darkIn = [&](const PixelImage& img) {
    glm::ivec4 box{img.width, img.height, -1, -1};
    int n = 0;
    for (int y = 432; y < 528; ++y)
      for (int x = 72; x < 468; ++x)
        if (dark(img.At(x, y)))
          ++n, box = {std::min(box.x, x), std::min(box.y, y), std::max(box.z, x),
                      std::max(box.w, y)};
    return std::pair{n, box};
  };
  EXPECT_EQ(darkIn(Shot()).first, 0);
  LoadHandle material = Assets::LoadSync("UI/Label.fontmat");
  ASSERT_TRUE(material.As<FontMaterial>());
  text->fontMaterial = material.As<FontMaterial>();
  const PixelImage img = Shot();
  const auto [darkPixels, ring] = darkIn(img);
  EXPECT_GT(darkPixels, 500);
  // The dark ring hugs the white glyphs: it reaches no further than outline and shadow.
  const glm::ivec4 white = Box(img, [](glm::u8vec4 p) { return p.r > 250 && p.b > 250; });
  EXPECT_LE(white.x - ring.x, 7);
  EXPECT_LE(ring.z - white.z, 7);
  EXPECT_LE(white.y - ring.y, 10);  // the shadow falls 3.5 pixels below
  material.Release();
}

TEST_F(UiSkinTest, FontMaterialFilesAreChecked) {
  std::string error;
  EXPECT_FALSE(FontMaterial::Load("A.fontmat", "{", error));
  EXPECT_NE(error.find("A.fontmat"), std::string::npos);
  EXPECT_FALSE(FontMaterial::Load("B.fontmat", R"({"outlineWidth": -1})", error));
  EXPECT_NE(error.find("negative"), std::string::npos);
  EXPECT_FALSE(FontMaterial::Load("C.fontmat", R"({"outlineColor": 7})", error));
  auto ok = FontMaterial::Load("D.fontmat", R"({"shadowOffset": [1, -2]})", error);
  ASSERT_TRUE(ok);
  EXPECT_EQ(static_cast<FontMaterial*>(ok.get())->effects.shadowOffset, glm::vec2(1, -2));
  EXPECT_EQ(static_cast<FontMaterial*>(ok.get())->effects.outlineWidth, 0);
}

TEST_F(UiSkinTest, AtlasSpritesCarryTheirRectsAndBorders) {
  LoadHandle skin = Assets::LoadSync("UI/Skin.atlas");
  const auto* atlas = skin.As<SpriteAtlas>();
  ASSERT_TRUE(atlas);
  const Sprite* button = atlas->GetSprite("Button");
  ASSERT_TRUE(button);
  EXPECT_EQ(button->rect.size(), glm::vec2(96, 96));
  EXPECT_GT(button->border.bottom, button->border.top);  // the lip stays unstretched
  EXPECT_TRUE(atlas->GetSprite("Handle")->border.Empty());
  skin.Release();
  const std::pair<const char*, const char*> cases[] = {
      {R"({"A": [0, 0, 8, 8]})", ""},
      {R"({"A": {"rect": [0, 0, 8, 8], "border": [2, 2, 2, 2]}})", ""},
      {R"({"A": {"rect": [0, 0, 8, 8], "border": [5, 0, 4, 0]}})", "do not fit"},
      {R"({"A": {"rect": [0, 0, 8, 8], "border": [1, 1]}})", "needs a border"},
      {R"({"A": {"border": [1, 1, 1, 1]}})", "needs [x, y, width, height]"},
      {R"({"A": {"rect": [500, 0, 64, 8]}})", "does not lie inside"},
  };
  for (const auto& [sprites, problem] : cases) {
    SCOPED_TRACE(sprites);
    std::string error;
    auto loaded = SpriteAtlas::Load(
        "T.atlas", std::string(R"({"texture": "UI/Skin.png", "sprites": )") + sprites + "}", error);
    EXPECT_EQ(loaded != nullptr, *problem == 0) << error;
    if (*problem) {
      EXPECT_NE(error.find(problem), std::string::npos) << error;
    }
  }
}

}  // namespace
