#pragma once
// A headless engine with a real GL window on SDL's offscreen driver, so tests
// see the pixels the game would show. No GL context is a failure, not a skip.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/runtime/OpenWindow.h"
#include "support/EngineFixture.h"

namespace TestSupport {

class RenderFixture : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    std::string error;
    Engine::Window::Options o;
    o.hidden = true;
    o.vsync = false;
    window = Engine::OpenWindow(*runtime, o, error);
    ASSERT_TRUE(window) << "cannot open an offscreen GL window: " << error
                        << " (is Mesa's EGL installed? see scripts/setup)";
  }

  void TearDown() override {
    window.reset();
    EngineFixture::TearDown();
  }

  // A camera tagged "MainCamera" at `position` looking along +z.
  Engine::Camera* MakeCamera(glm::vec3 position = {0, 0, -10}) {
    auto* go = Engine::GameObject::Create("Camera");
    go->tag = "MainCamera";
    go->transform()->SetPosition(position);
    auto* cam = go->AddComponent<Engine::Camera>();
    cam->backgroundColor = {0, 0, 0, 1};
    return cam;
  }

  // Runs one frame and returns what it showed.
  const Engine::PixelImage& Shot() {
    Engine::Graphics::CaptureNextFrame();
    Frames(1);
    return Engine::Graphics::CapturedFrame();
  }

  // Pixels of `img` within `r` for which `pred` holds.
  template <class Pred>
  static int Count(const Engine::PixelImage& img, Pred pred) {
    int n = 0;
    for (int y = 0; y < img.height; ++y)
      for (int x = 0; x < img.width; ++x)
        if (pred(img.At(x, y))) ++n;
    return n;
  }

  // Bounding box {minX, minY, maxX, maxY} of the pixels where `pred` holds.
  template <class Pred>
  static glm::ivec4 Box(const Engine::PixelImage& img, Pred pred) {
    glm::ivec4 b{img.width, img.height, -1, -1};
    for (int y = 0; y < img.height; ++y)
      for (int x = 0; x < img.width; ++x)
        if (pred(img.At(x, y)))
          b = {std::min(b.x, x), std::min(b.y, y), std::max(b.z, x), std::max(b.w, y)};
    return b;
  }

  std::unique_ptr<Engine::Window> window;
};

inline bool IsLit(glm::u8vec4 p) {
  return p.r + p.g + p.b > 30;
}

}  // namespace TestSupport
