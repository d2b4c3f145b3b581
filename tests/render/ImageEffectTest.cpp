// A camera's image effects read the camera's image as it was drawn, whatever they do first and
// whether or not the copy they read is put off until it is needed.
#include <functional>
#include <string>
#include <vector>

#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "render/RenderFixture.h"

namespace {

using namespace Engine;

class ImageEffectTest : public TestSupport::RenderFixture {
 protected:
  void TearDown() override {
    Graphics::SetCuts({});
    TestSupport::RenderFixture::TearDown();
  }

  // A white unlit cube in the middle of the view, over black.
  static void Cube() {
    auto* go = GameObject::Create("Cube");
    go->transform()->SetLocalScale(glm::vec3(3));
    AddPrimitive(go, PrimitiveType::Cube)->materials[0].shading = Shading::Unlit;
  }

  // Fills `destination` with red without reading the effect's source.
  static void Paint(RenderTexture* destination) {
    RenderTexture blank(4, 4, false);
    FullScreenPass red;
    red.fragment = "void main() { fragColour = vec4(1.0, 0.0, 0.0, 1.0); }";
    Graphics::Blit(blank, destination, &red);
  }
};

TEST_F(ImageEffectTest, TheSourceHoldsTheCamerasImageWhateverTheEffectDrawsFirst) {
  struct Case {
    const char* name;
    std::function<void(RenderTexture&, RenderTexture*)> effect;
  };
  const std::vector<Case> cases = {
      {"a plain copy back", [](RenderTexture& s, RenderTexture* d) { Graphics::Blit(s, d); }},
      {"painted over, then copied back",
       [](RenderTexture& s, RenderTexture* d) {
         Paint(d);
         Graphics::Blit(s, d);
       }},
      {"read into a texture of its own, then copied back",
       [](RenderTexture& s, RenderTexture* d) {
         RenderTexture* mine = RenderTexture::GetTemporary(s.width(), s.height());
         Graphics::Blit(s, mine);
         Paint(d);
         Graphics::Blit(*mine, d);
         RenderTexture::ReleaseTemporary(mine);
       }},
  };
  Camera* cam = MakeCamera();
  Cube();
  const PixelImage plain = Shot();
  ASSERT_FALSE(plain.Empty());
  for (const bool putOff : {true, false}) {
    RenderCuts cuts;
    cuts.unreadCopies = putOff;
    Graphics::SetCuts(cuts);
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (putOff ? ", copy put off" : ", copy made at once"));
      const int id = cam->AddImageEffect(c.effect);
      const PixelImage& shot = Shot();
      EXPECT_TRUE(shot.rgba == plain.rgba) << "the effect lost the camera's image";
      cam->RemoveImageEffect(id);
    }
  }
}

TEST_F(ImageEffectTest, TwoEffectsInARowEachSeeWhatTheOneBeforeLeft) {
  // The first paints its output red; the second copies its source back, so red shows.
  Camera* cam = MakeCamera();
  Cube();
  cam->AddImageEffect([](RenderTexture&, RenderTexture* d) { Paint(d); });
  cam->AddImageEffect([](RenderTexture& s, RenderTexture* d) { Graphics::Blit(s, d); });
  const PixelImage& shot = Shot();
  ASSERT_FALSE(shot.Empty());
  EXPECT_EQ(Count(shot, [](glm::u8vec4 p) { return p.r > 240 && p.g < 10; }),
            shot.width * shot.height);
}

}  // namespace
