// A screenshot run's scripted keys, through the program in the offscreen window: the back key at
// a frame opens the exit dialog over the waiting screen, and a second press closes it again.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/render/Texture.h"
#include "support/ProgramRun.h"

namespace {

// The last frame of a 130-frame run with these extra arguments, as its RGBA bytes.
std::vector<uint8_t> LastFrame(const std::vector<std::string>& extra) {
  const std::filesystem::path dir = TestSupport::MakeTempDir("scripted");
  const std::filesystem::path png = dir / "shot.png";
  std::vector<std::string> args{"--data-dir", (dir / "data").string(), "--frames",
                                "130",        "--screenshot",          png.string()};
  args.insert(args.end(), extra.begin(), extra.end());
  setenv("ASAN_OPTIONS", "detect_leaks=0", 1);  // llvmpipe's leaks cannot be named
  const TestSupport::ProgramOutcome out = TestSupport::RunProgram(args);
  unsetenv("ASAN_OPTIONS");
  EXPECT_TRUE(out.exited && out.status == 0) << out.output;
  std::ifstream in(png, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  std::filesystem::remove_all(dir);
  std::string error;
  const auto image = Engine::Texture::Decode(bytes.str(), error);
  EXPECT_TRUE(image) << error;
  return image ? image->pixels() : std::vector<uint8_t>{};
}

// The share of pixels whose brightness (r + g + b) differs by more than 30.
double Changed(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
  if (a.size() != b.size() || a.empty()) return 1;
  size_t n = 0;
  for (size_t i = 0; i < a.size(); i += 4)
    n += std::abs((a[i] + a[i + 1] + a[i + 2]) - (b[i] + b[i + 1] + b[i + 2])) > 30;
  return static_cast<double>(n) / static_cast<double>(a.size() / 4);
}

TEST(ScriptedInputTest, TheBackKeyOpensAndClosesTheExitDialogAtItsFrames) {
  const std::vector<uint8_t> waiting = LastFrame({});
  ASSERT_FALSE(waiting.empty());
  const struct {
    std::vector<std::string> keys;
    bool dialog;
  } cases[] = {{{"--key", "back@40"}, true}, {{"--key", "back@40", "--key", "back@70"}, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys.back());
    const double changed = Changed(waiting, LastFrame(c.keys));
    if (c.dialog)
      EXPECT_GT(changed, 0.3) << "the dialog and its dimmed background are not on the screen";
    else  // the steering hint and the tip line stood still while the dialog paused the game
      EXPECT_LT(changed, 0.1) << "the waiting screen is not as it was";
  }
}

}  // namespace
