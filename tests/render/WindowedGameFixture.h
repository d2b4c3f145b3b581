#pragma once
// The real game scene drawn into a hidden, unpaced offscreen window, for tests that read what it
// draws.
#include <memory>
#include <string>

#include "engine/runtime/OpenWindow.h"
#include "tests/game/scene/GameSceneFixture.h"

namespace GameSceneTesting {

class WindowedGameFixture : public GameSceneFixture {
 protected:
  void SetUp() override {
    GameSceneFixture::SetUp();
    Engine::Window::Options o;
    o.hidden = true;
    o.pace = false;
    std::string error;
    window = Engine::OpenWindow(*runtime, o, error);
    ASSERT_TRUE(window) << error;
  }
  void TearDown() override {
    window.reset();
    GameSceneFixture::TearDown();
  }

  std::unique_ptr<Engine::Window> window;
};

}  // namespace GameSceneTesting
