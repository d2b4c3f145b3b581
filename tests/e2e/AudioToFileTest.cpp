// What a stage sounds like, heard through SDL's disk audio driver: the program plays stage 1 with
// the bot in the offscreen window and the mixer writes every sample it outputs to a file. The
// music is turned down to 0, so what is heard comes from the gates, shots, hits and kills.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "framework/storage/TovraStorageManager.h"
#include "support/ProgramRun.h"

namespace {

class AudioToFileTest : public TestSupport::EngineFixture {
 protected:
  void TearDown() override {
    unsetenv("SDL_AUDIODRIVER");
    unsetenv("SDL_DISKAUDIOFILE");
    unsetenv("ASAN_OPTIONS");
    TovraStorageManager::Reset();
    EngineFixture::TearDown();
  }

  // Plays the first seconds of stage 1 at these effect and music volumes; the samples heard.
  std::vector<int16_t> Play(float effects) {
    TovraStorageManager::Save(TovraStorageFilename::Settings_Data, "VolumeBGM", 0.0f);
    TovraStorageManager::Save(TovraStorageFilename::Settings_Data, "VolumeSE", effects);
    const std::filesystem::path file = dataDir / "heard.raw";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    // The program draws with Mesa's llvmpipe, whose leaks the sanitizer build cannot name (as
    // for the render tests); memory errors still fail the run.
    setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
    const TestSupport::ProgramOutcome out =
        TestSupport::RunProgram({"--data-dir", dataDir.string(), "--autoplay", "--frames", "300"});
    EXPECT_TRUE(out.exited && out.status == 0) << out.output;
    std::ifstream in(file, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<int16_t> samples(bytes.size() / 2);
    std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
    return samples;
  }

  // Seconds between the first and the last tenth of a second that is not silent.
  static double HeardSpan(const std::vector<int16_t>& samples) {
    constexpr size_t Window = 44100 * 2 / 10;  // stereo samples in 0.1 s
    long first = -1, last = -1;
    for (size_t w = 0; w * Window < samples.size(); ++w) {
      int peak = 0;
      for (size_t i = w * Window; i < std::min(samples.size(), (w + 1) * Window); ++i)
        peak = std::max(peak, std::abs(static_cast<int>(samples[i])));
      if (peak < 300) continue;
      if (first < 0) first = static_cast<long>(w);
      last = static_cast<long>(w);
    }
    return first < 0 ? 0 : static_cast<double>(last - first + 1) / 10;
  }
};

TEST_F(AudioToFileTest, AStageIsHeardWhileItPlaysAndSilentAtVolumeZero) {
  const std::vector<int16_t> heard = Play(1.0f);
  ASSERT_GT(heard.size(), 44100u * 2 * 3) << "the driver wrote less than three seconds";
  // The play button's click alone lasts a fraction of a second; the gates and shots after it
  // go on.
  EXPECT_GT(HeardSpan(heard), 2.0) << "the run is silent after the play button";

  const std::vector<int16_t> muted = Play(0.0f);
  ASSERT_GT(muted.size(), 44100u * 2 * 3);
  EXPECT_EQ(HeardSpan(muted), 0.0) << "something sounds at volume 0";
}

}  // namespace
