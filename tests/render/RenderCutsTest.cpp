// The work the renderer leaves out (culling, front-to-back order, hidden passes and invisible
// 2D quads) changes no pixel: the bot plays the same frames twice in the offscreen window, once
// with every cut and once with none, and the captured frames must match byte for byte.
#include <algorithm>
#include <vector>

#include "app/autoplay/Bot.h"
#include "engine/render/Graphics.h"
#include "engine/runtime/OpenWindow.h"
#include "tests/game/scene/GameSceneFixture.h"

namespace {

using Engine::Graphics;
using Engine::RenderCuts;

class RenderCutsTest : public GameSceneTesting::GameSceneFixture {
 protected:
  void TearDown() override {
    window.reset();
    Graphics::SetCuts({});
    GameSceneFixture::TearDown();
  }

  struct Shots {
    std::vector<Engine::PixelImage> images;
    int triangles = 0;  // over the captured frames
  };

  // Plays `stage` from the start with `cuts`, capturing the frames numbered in `at`.
  Shots Play(int stage, const RenderCuts& cuts, const std::vector<int>& at) {
    StoreStage(stage);
    Engine::Window::Options o;
    o.hidden = true;
    o.pace = false;
    std::string error;
    window = Engine::OpenWindow(*runtime, o, error);
    EXPECT_TRUE(window) << error;
    Graphics::SetCuts(cuts);
    InitializeEngineSettings::Initialize();
    EXPECT_TRUE(Engine::SceneManager::LoadScene("Main", Engine::LoadSceneMode::Single));
    Autoplay::Bot bot(Autoplay::Mode::Steer, 1);
    Shots shots;
    for (int frame = 1; frame <= at.back(); ++frame) {
      const bool capture = std::find(at.begin(), at.end(), frame) != at.end();
      if (capture) Graphics::CaptureNextFrame();
      bot.Tick();
      Frames(1);
      if (!capture) continue;
      shots.images.push_back(Graphics::CapturedFrame());
      shots.triangles += Graphics::FrameStats().triangles;
    }
    return shots;
  }

  std::unique_ptr<Engine::Window> window;
};

TEST_F(RenderCutsTest, EveryCutLeavesTheFramesAsTheyWere) {
  // The title, the run's start (the hidden steering panel over the road) and the thick of the
  // last stage's horde.
  const std::vector<int> frames = {30, 300, 700};
  const Shots cut = Play(30, RenderCuts{}, frames);
  TearDown();
  SetUp();
  const Shots uncut = Play(30, RenderCuts{false, false, false, false}, frames);
  ASSERT_EQ(cut.images.size(), frames.size());
  ASSERT_EQ(uncut.images.size(), frames.size());
  for (size_t i = 0; i < frames.size(); ++i) {
    SCOPED_TRACE(frames[i]);
    ASSERT_FALSE(cut.images[i].Empty());
    EXPECT_EQ(cut.images[i].width, uncut.images[i].width);
    EXPECT_TRUE(cut.images[i].rgba == uncut.images[i].rgba) << "the cuts changed the picture";
  }
  EXPECT_LT(cut.triangles, uncut.triangles) << "the cuts left nothing out";
}

}  // namespace
