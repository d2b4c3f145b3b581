// Textures as sprites and the placeholder told apart from real images by its PNG encoding.
#include <gtest/gtest.h>

#include "engine/assets/Assets.h"
#include "framework/util/TextureExtensions.h"
#include "support/EngineFixture.h"

namespace {

using Engine::Texture;

class TextureExtensionsTest : public TestSupport::EngineFixture {};

TEST_F(TextureExtensionsTest, ASpriteOfTheWholeTexturePlacedByItsLowerLeftCorner) {
  Texture texture(20, 10);
  const Engine::Sprite sprite = Texture2DExtensions::ToSprite(&texture);
  EXPECT_EQ(sprite.texture, &texture);
  EXPECT_EQ(sprite.rect, (Engine::Rect{0, 0, 20, 10}));
  EXPECT_EQ(sprite.pivot, glm::vec2(0, 0));
  EXPECT_EQ(sprite.UV(), (Engine::Rect{0, 0, 1, 1}));
  EXPECT_TRUE(sprite.border.Empty());
  EXPECT_EQ(Texture2DExtensions::ToSprite(nullptr).texture, nullptr);
}

TEST_F(TextureExtensionsTest, OnlyNoneAndThePlaceholderAreBogus) {
  EXPECT_TRUE(TextureExtensions::isBogus(nullptr));
  EXPECT_TRUE(TextureExtensions::isBogus(&Texture::Placeholder()));
  // The same pixels in a texture of its own, and the placeholder's PNG decoded again.
  Texture copy(8, 8);
  copy.pixels() = Texture::Placeholder().pixels();
  EXPECT_TRUE(TextureExtensions::isBogus(&copy));
  std::string error;
  auto decoded = Texture::Decode(Texture::Placeholder().EncodePng(), error);
  ASSERT_TRUE(decoded) << error;
  EXPECT_TRUE(TextureExtensions::isBogus(decoded.get()));
  // One pixel off, another size, or a real image: not the placeholder.
  copy.pixels()[0] ^= 1;
  EXPECT_FALSE(TextureExtensions::isBogus(&copy));
  Texture larger(16, 8);
  EXPECT_FALSE(TextureExtensions::isBogus(&larger));
  Engine::LoadHandle frame = Engine::Assets::LoadSync("Textures/LevelFrame.png");
  ASSERT_TRUE(frame.As<Texture>());
  EXPECT_FALSE(TextureExtensions::isBogus(frame.As<Texture>()));
  frame.Release();
}

}  // namespace
