// What the program does when a file it reads or writes is not what it should be: a FIFO or a
// device in a file's place, a full disk, a sound or a model that cannot be loaded. Each run
// must end or play on within its time, and say which file and why.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "support/ProgramRun.h"

namespace {

namespace fs = std::filesystem;

// The program, stopped after `seconds` if it has not ended by then (exit code 124).
TestSupport::ProgramOutcome RunWithin(int seconds, const std::vector<std::string>& args) {
  std::vector<std::string> all{"--kill-after=5", std::to_string(seconds), GATERUNNER_BINARY};
  all.insert(all.end(), args.begin(), args.end());
  // A window's run ends with llvmpipe's own allocations, which the leak checker cannot name.
  const bool windowed = std::find(args.begin(), args.end(), "--headless") == args.end();
  if (windowed) setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
  TestSupport::ProgramOutcome out = TestSupport::RunCommand("/usr/bin/timeout", all);
  if (windowed) unsetenv("ASAN_OPTIONS");
  return out;
}

size_t Count(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// The shipped content as links, file by file, so that a test can put something else in place
// of one file without copying the rest.
fs::path LinkedContent(const fs::path& dir) {
  const fs::path source = GATERUNNER_CONTENT_DIR;
  for (const auto& e : fs::recursive_directory_iterator(source)) {
    const fs::path to = dir / fs::relative(e.path(), source);
    if (e.is_directory())
      fs::create_directories(to);
    else
      fs::create_symlink(e.path(), to);
  }
  return dir;
}

// A device node at `path`: a real one where the test may make it, else a link to /dev/null.
void MakeDevice(const fs::path& path) {
  if (mknod(path.c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0)
    fs::create_symlink("/dev/null", path);
}

class FilesInAndOutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = TestSupport::MakeTempDir("files");
    data = dir / "data";
    fs::create_directories(data);
  }
  void TearDown() override { fs::remove_all(dir); }
  fs::path dir, data;
};

TEST_F(FilesInAndOutTest, AFileThatIsNotARegularFileEndsTheRunOrIsLeftOutAndNamed) {
  const struct {
    const char* name;
    std::function<std::vector<std::string>(const fs::path& dir, const fs::path& data)> prepare;
    int exitCode;
    std::string message;
  } cases[] = {
      {"the font is /dev/zero",
       [](const fs::path&, const fs::path&) {
         return std::vector<std::string>{"--headless", "--frames", "1", "--font", "/dev/zero"};
       },
       1, "/dev/zero: not a regular file (a device)"},
      {"the font is a FIFO",
       [](const fs::path& d, const fs::path&) {
         mkfifo((d / "font").c_str(), 0644);
         return std::vector<std::string>{"--headless", "--frames", "1", "--font",
                                         (d / "font").string()};
       },
       1, "font: not a regular file (a FIFO)"},
      {"project.json is a FIFO",
       [](const fs::path& d, const fs::path&) {
         const fs::path content = LinkedContent(d / "content");
         fs::remove(content / "project.json");
         mkfifo((content / "project.json").c_str(), 0644);
         return std::vector<std::string>{"--headless", "--frames", "1", "--content-dir",
                                         content.string()};
       },
       1, "project.json: not a regular file (a FIFO)"},
      {"project.json is /dev/zero",
       [](const fs::path& d, const fs::path&) {
         const fs::path content = LinkedContent(d / "content");
         fs::remove(content / "project.json");
         fs::create_symlink("/dev/zero", content / "project.json");
         return std::vector<std::string>{"--headless", "--frames", "1", "--content-dir",
                                         content.string()};
       },
       1, "project.json: not a regular file (a device)"},
      {"analytics.jsonl is a FIFO",  // events are written in the window only
       [](const fs::path&, const fs::path& data) {
         mkfifo((data / "analytics.jsonl").c_str(), 0644);
         return std::vector<std::string>{"--frames", "30"};
       },
       0, "analytics.jsonl: not a regular file (a FIFO)"},
      {"analytics.jsonl is /dev/zero",
       [](const fs::path&, const fs::path& data) {
         fs::create_symlink("/dev/zero", data / "analytics.jsonl");
         return std::vector<std::string>{"--frames", "30"};
       },
       0, "analytics.jsonl: not a regular file (a device)"},
      {"the report is a device node",
       [](const fs::path& d, const fs::path&) {
         MakeDevice(d / "report");
         return std::vector<std::string>{"--headless", "--autoplay", "--attempts",
                                         "1",          "--report",   (d / "report").string()};
       },
       1, "report: not a regular file (a device)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    std::vector<std::string> args = c.prepare(dir, data);
    args.insert(args.begin(), {"--data-dir", data.string()});
    const TestSupport::ProgramOutcome out = RunWithin(120, args);
    ASSERT_TRUE(out.exited) << out.output;
    EXPECT_EQ(out.status, c.exitCode) << out.output;
    EXPECT_EQ(Count(out.output, c.message), 1u) << out.output;
  }
  // The device the report was aimed at is still one.
  struct stat st {};
  ASSERT_EQ(lstat((dir / "report").c_str(), &st), 0);
  EXPECT_FALSE(S_ISREG(st.st_mode));
}

TEST_F(FilesInAndOutTest, AScreenshotOnAFullDiskFailsWithTheReasonAndKeepsThePictureBefore) {
  const fs::path disk = dir / "disk";
  fs::create_directories(disk);
  if (mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=16k") != 0)
    GTEST_SKIP() << "a small disk cannot be mounted here (needs root)";
  std::ofstream(disk / "shot.png") << "the picture before";
  const TestSupport::ProgramOutcome out = RunWithin(
      120,
      {"--data-dir", data.string(), "--frames", "2", "--screenshot", (disk / "shot.png").string()});
  std::string kept;
  std::getline(std::ifstream(disk / "shot.png"), kept);
  const size_t files = std::distance(fs::directory_iterator(disk), fs::directory_iterator());
  umount(disk.c_str());
  ASSERT_TRUE(out.exited) << out.output;
  EXPECT_NE(out.status, 0) << out.output;
  EXPECT_NE(out.output.find("shot.png: the disk is full"), std::string::npos) << out.output;
  EXPECT_EQ(out.output.find("written"), std::string::npos) << out.output;
  EXPECT_EQ(kept, "the picture before");
  EXPECT_EQ(files, 1u) << "a temporary file was left behind";
}

// The attempts end (and their loads finish) at a frame that depends on the machine's speed;
// the picture is still of the frame the run names, well after them.
TEST_F(FilesInAndOutTest, AScreenshotRunWritesTheFrameItNamesAfterItsAttemptsEnd) {
  const fs::path png = dir / "shot.png";
  const TestSupport::ProgramOutcome out =
      RunWithin(300, {"--data-dir", data.string(), "--window-size", "90x160", "--autoplay",
                      "--attempts", "1", "--frames", "1400", "--screenshot", png.string()});
  ASSERT_TRUE(out.exited) << out.output;
  EXPECT_EQ(out.status, 0) << out.output;
  EXPECT_NE(out.output.find("attempt   1:"), std::string::npos) << out.output;
  EXPECT_NE(out.output.find("screenshot of frame 1400 written"), std::string::npos) << out.output;
  EXPECT_GT(fs::file_size(png), 0u);
}

TEST_F(FilesInAndOutTest, AnEmptySoundAndATruncatedModelAreLeftOutAndTheGamePlays) {
  const fs::path content = LinkedContent(dir / "content");
  fs::remove(content / "Sounds/Shot.wav");
  std::ofstream(content / "Sounds/Shot.wav");  // 0 bytes
  std::ifstream model(fs::path(GATERUNNER_CONTENT_DIR) / "Models/Form0.glb", std::ios::binary);
  std::string bytes{std::istreambuf_iterator<char>(model), {}};
  fs::remove(content / "Models/Form0.glb");
  std::ofstream(content / "Models/Form0.glb", std::ios::binary)
      << bytes.substr(0, bytes.size() / 3);
  const TestSupport::ProgramOutcome out =
      RunWithin(300, {"--data-dir", data.string(), "--content-dir", content.string(), "--headless",
                      "--autoplay", "--attempts", "2"});
  ASSERT_TRUE(out.exited) << out.output;
  EXPECT_EQ(out.status, 0) << out.output;
  EXPECT_NE(out.output.find("attempt   2:"), std::string::npos) << out.output;
  EXPECT_EQ(Count(out.output, "Loading 'Sounds/Shot.wav' failed"), 1u) << out.output;
  EXPECT_EQ(Count(out.output, "Loading 'Models/Form0.glb' failed: Models/Form0.glb: not a"), 1u)
      << out.output;
}

}  // namespace
