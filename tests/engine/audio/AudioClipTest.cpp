/*
 * Loads wave files through Assets and compares each clip's length, channels, frequency and frame
 * count with the shape the file was written from. The suite writes its files once into a temporary
 * content folder, which the fixture reads through ContentDir, and removes it after the last test.
 * Tests release their load handles when done.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/assets/Assets.h"
#include "engine/audio/AudioClip.h"
#include "support/EngineFixture.h"
#include "support/WavFile.h"

namespace {

using TestSupport::WavShape;

struct ClipCase {
  const char* file;
  WavShape shape;
  double seconds;
};

// Length is frames divided by frequency, whatever the channel count: 11025 / 22050 gives 0.5 s,
// and 44100 stereo frames at 44100 give 1 s. A file without frames is still valid and has length
// 0.
const ClipCase ClipCases[] = {
    {"Sounds/Half.wav", {22050, 1, 16, 11025}, 0.5},
    {"Sounds/Stereo.wav", {44100, 2, 16, 44100}, 1.0},
    {"Sounds/Byte.wav", {8000, 1, 8, 2000}, 0.25},
    {"Sounds/Empty.wav", {22050, 1, 16, 0}, 0.0},
};

class AudioClipTest : public TestSupport::EngineFixture {
 protected:
  static void SetUpTestSuite() {
    content = TestSupport::MakeTempDir("audio-content");
    for (const ClipCase& c : ClipCases) TestSupport::WriteWav(content / c.file, c.shape);
    // Opens with the right tag but holds no wave data, so the loader must look beyond the first
    // four bytes.
    std::ofstream(content / "Sounds/Broken.wav") << "RIFF this is not a wave file";
  }
  static void TearDownTestSuite() { std::filesystem::remove_all(content); }
  std::filesystem::path ContentDir() const override { return content; }
  static inline std::filesystem::path content;
};

TEST_F(AudioClipTest, WavClipsReportTheirShapeAndLength) {
  for (const ClipCase& c : ClipCases) {
    SCOPED_TRACE(c.file);
    Engine::LoadHandle h = Engine::Assets::LoadSync(c.file);
    auto* clip = h.As<Engine::AudioClip>();
    ASSERT_NE(clip, nullptr) << h.error();
    EXPECT_NEAR(clip->length(), c.seconds, 1e-9);
    EXPECT_EQ(clip->channels(), c.shape.channels);
    EXPECT_EQ(clip->frequency(), c.shape.frequency);
    EXPECT_EQ(clip->sampleFrames(), c.shape.frames);
    h.Release();
  }
}

TEST_F(AudioClipTest, ClipIsNamedAfterItsFile) {
  Engine::LoadHandle h = Engine::Assets::LoadSync("Sounds/Half");
  ASSERT_NE(h.As<Engine::AudioClip>(), nullptr) << h.error();
  EXPECT_EQ(h.As<Engine::AudioClip>()->name(), "Half");
  h.Release();
}

TEST_F(AudioClipTest, UnreadableFilesFailToLoad) {
  for (const char* address : {"Sounds/Broken.wav", "Sounds/Missing.wav"}) {
    SCOPED_TRACE(address);
    Engine::LoadHandle h = Engine::Assets::LoadSync(address);
    EXPECT_EQ(h.Status(), Engine::LoadStatus::Failed);
    EXPECT_EQ(h.Result(), nullptr);
    h.Release();
  }
}

}  // namespace
