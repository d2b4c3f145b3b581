// Render targets of each colour format with their depth buffer, and the two-texture material
// of a full-screen shader, on the offscreen GL window.
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "render/RenderFixture.h"

namespace {

using namespace Engine;

class RenderTargetTest : public TestSupport::RenderFixture {
 protected:
  void TearDown() override {
    Graphics::SetCuts({});
    RenderFixture::TearDown();
  }

  static MeshRenderer* FlatCube(glm::vec3 position, glm::vec4 colour, float size) {
    auto* go = GameObject::Create("Cube");
    go->transform()->SetPosition(position);
    go->transform()->SetLocalScale(glm::vec3(size));
    MeshRenderer* r = AddPrimitive(go, PrimitiveType::Cube, colour);
    r->materials[0].shading = Shading::Unlit;
    return r;
  }

  static glm::u8vec4 PixelAt(const RenderTexture& t, int x, int y) {
    const std::vector<uint8_t> rgba = t.ReadPixels();
    const size_t i =
        (static_cast<size_t>(y) * static_cast<size_t>(t.width()) + static_cast<size_t>(x)) * 4;
    return {rgba.at(i), rgba.at(i + 1), rgba.at(i + 2), rgba.at(i + 3)};
  }
};

TEST_F(RenderTargetTest, HalfFloatTargetsKeepValuesThatEightBitsClamp) {
  // 2.0 written, then a quarter of it read back: 0.5 in half floats, 0.25 when clamped to 1.
  FullScreenPass bright{"void main() { fragColour = vec4(2.0); }"};
  FullScreenPass quarter{"void main() { fragColour = texture(uSource, vUV) * 0.25; }"};
  struct Case {
    TextureFormat format;
    int expected;
  };
  for (const Case c : {Case{TextureFormat::RGBA8, 64}, Case{TextureFormat::RGBA16F, 128}}) {
    SCOPED_TRACE(static_cast<int>(c.format));
    RenderTexture image(8, 8, false, c.format), out(8, 8, false);
    Graphics::Blit(Texture::White(), &image, &bright);
    Graphics::Blit(image, &out, &quarter);
    EXPECT_NEAR(PixelAt(out, 4, 4).r, c.expected, 2);
  }
}

TEST_F(RenderTargetTest, ATargetsDepthBufferHidesWhatIsBehind) {
  Graphics::SetCuts({true, false, true});  // drawn as collected: the far quad last
  Camera* cam = MakeCamera();
  FlatCube({0, 0, 0}, {1, 0, 0, 1}, 4);  // near, red
  FlatCube({0, 0, 5}, {0, 0, 1, 1}, 8);  // far, blue, drawn after
  for (bool depth : {true, false}) {
    SCOPED_TRACE(depth);
    RenderTexture target(64, 64, depth);
    cam->targetTexture = &target;
    cam->Render();
    const glm::u8vec4 centre = PixelAt(target, 32, 32);
    if (depth)
      EXPECT_GT(centre.r, 200) << "the near quad shows through the depth test";
    else
      EXPECT_GT(centre.b, 200) << "without depth the later quad covers it";
    cam->targetTexture = nullptr;
  }
}

TEST_F(RenderTargetTest, TheHaloMaterialSamplesItsSecondTexture) {
  // The source set everywhere; the second texture (the mask) set on the left half only: the
  // glow colour shows on the right half alone.
  const Shader* halo = Shader::Find("Hidden/TOVRALib/Outline/Halo");
  ASSERT_TRUE(halo);
  Material m(halo);
  Texture mask(2, 1);
  mask.pixels() = {255, 255, 255, 255, 0, 0, 0, 255};
  mask.linear = false;
  m.SetTexture(Shader::PropertyToID("_GlowTex"), &mask);
  m.SetColor(Shader::PropertyToID("_GlowColor"), {0, 1, 0, 1});
  m.SetFloat(Shader::PropertyToID("_CutOut"), 0);
  RenderTexture out(16, 4, false);
  FullScreenPass black{"void main() { fragColour = vec4(0.0, 0.0, 0.0, 1.0); }"};
  Graphics::Blit(Texture::White(), &out, &black);
  Graphics::Blit(Texture::White(), &out, m);
  EXPECT_LT(PixelAt(out, 3, 2).g, 10) << "cut out where the mask lies";
  EXPECT_GT(PixelAt(out, 12, 2).g, 245);
  EXPECT_EQ(m.GetTexture(Shader::PropertyToID("_GlowTex")), &mask);
  EXPECT_EQ(Shader::Find("Hidden/NoSuchShader"), nullptr);
}

}  // namespace
