// A lost GL context that comes back: the window replaces the backend (with the null one while
// the context is gone, a new GL one after), and everything on the GPU is made again from what
// the CPU keeps, so the next frame is the frame the old backend drew.
#include "engine/platform/Screen.h"
#include "engine/render/Draw2D.h"
#include "engine/render/GLBackend.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullBackend.h"
#include "engine/render/Texture.h"
#include "render/RenderFixture.h"

namespace {

using namespace Engine;

class BackendReplaceTest : public TestSupport::RenderFixture {};

TEST_F(BackendReplaceTest, TheFrameAfterANewBackendIsTheFrameBefore) {
  MakeCamera({0, 0, -10});
  auto* light = GameObject::Create("Light");
  light->transform()->SetEulerAngles({30, 20, 0});
  light->AddComponent<Light>();
  auto* cube = GameObject::Create("Cube");
  cube->transform()->SetEulerAngles({20, 30, 0});
  cube->transform()->SetLocalScale(glm::vec3(3));
  Texture stripes(2, 1);
  stripes.linear = false;
  stripes.pixels() = {255, 255, 255, 255, 40, 90, 200, 255};
  AddPrimitive(cube, PrimitiveType::Cube)->materials[0].mainTexture = &stripes;
  // The scene at half the screen: its own render target, scaled up under the UI.
  Screen::SetFixedResolutionScale(0.5f);
  const auto frame = [&] {
    Renderer2D::DrawQuad({20, 20, 120, 40}, {1, 0.8f, 0.2f, 1}, &stripes);
    return Shot();
  };
  const PixelImage before = frame();
  ASSERT_FALSE(before.Empty());
  const int generation = Graphics::Generation();

  Graphics::ReplaceBackend(std::make_unique<NullBackend>());
  Frames(2);  // drawn while the context is gone: nothing, and no error
  auto gl = std::make_unique<GLBackend>(window->gles());
  std::string error;
  ASSERT_TRUE(gl->Init(error)) << error;
  Graphics::ReplaceBackend(std::move(gl));
  const PixelImage after = frame();

  EXPECT_EQ(Graphics::Generation(), generation + 2);
  ASSERT_EQ(after.width, before.width);
  ASSERT_EQ(after.height, before.height);
  EXPECT_TRUE(after.rgba == before.rgba) << "the frame drawn by the new backend differs";
  EXPECT_GT(Count(after, TestSupport::IsLit), before.width * before.height / 20);
  Screen::SetFixedResolutionScale(0);
}

}  // namespace
