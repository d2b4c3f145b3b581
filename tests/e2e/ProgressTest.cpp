// Progress across attempts: a whole campaign in a row on the shipped content, and a process
// killed in the middle of a run that must keep every stage it had saved.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include <gmock/gmock.h>

#include "app/autoplay/Bot.h"
#include "engine/ui/Graphic.h"
#include "game/scene/GameSceneFixture.h"

// POSIX leaves this declaration to the program. It must stay outside the unnamed namespace, where
// it would name a different variable. Passing it to posix_spawn gives the child this process's
// environment.
extern char** environ;

namespace {

using Autoplay::AttemptRecord;

class ProgressTest : public GameSceneTesting::GameSceneFixture {
 protected:
  std::vector<std::string> LoadedScenes() {
    std::vector<std::string> paths;
    for (Engine::Scene* s : Engine::SceneManager::AllScenes()) paths.push_back(s->path());
    return paths;
  }
  std::string StageLabel() {
    Engine::GameObject* label = Engine::GameObject::Find("StageLabel");
    auto* text = label ? label->GetComponent<Engine::Text>() : nullptr;
    // A missing label gives a readable text instead of a null access, so the comparison fails with
    // a message that says what is wrong.
    return text ? text->text : "(no stage label)";
  }
};

TEST_F(ProgressTest, ThirtyAttemptsInARowAdvanceTheSavedStageAndTheNextOneStartsOver) {
  InitializeEngineSettings::Initialize();
  ASSERT_TRUE(Engine::SceneManager::LoadScene("Main", Engine::LoadSceneMode::Single));
  Autoplay::Bot bot(Autoplay::Mode::Steer, 30);
  std::vector<AttemptRecord> records;
  // The limit is 216000 frames, 7200 for each of the thirty attempts.
  ASSERT_TRUE(Autoplay::RunHeadless(*runtime, bot, 60L * 120 * 30,
                                    [&](int, const AttemptRecord& r) { records.push_back(r); }));
  for (size_t i = 0; i < records.size(); ++i) {
    SCOPED_TRACE(i);
    // No stage is stored beforehand, so the first record must say 1. One failed attempt would
    // repeat its stage and put every later record out of step.
    EXPECT_EQ(records[i].stage, static_cast<int>(i) + 1);
    EXPECT_TRUE(records[i].success) << "Level " << records[i].level;
  }
  // The scenes and the label are looked at only once the Play button is back, when the stage after
  // the last attempt is in place.
  ASSERT_TRUE(WaitForPlayButton());
  EXPECT_EQ(SavedStage(), 31);
  // Past the last stage the table starts over: the 31st attempt drives stage 1's course
  // under its own number.
  EXPECT_THAT(LoadedScenes(), testing::Contains("Stages/Stage_0001.scene"));
  EXPECT_EQ(StageLabel(), "阶段 31");
  EXPECT_TRUE(Engine::Log::Errors().empty()) << Engine::Log::Errors().front();
}

// The real program, as a child process whose console lines tell which attempts have ended.
class Child {
 public:
  // Any failure here leaves _pid at -1 or _out null, which Started() reports, so a test must ask
  // it before reading.
  explicit Child(const std::filesystem::path& dataDir) {
    int fds[2];
    if (pipe(fds) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child's standard output becomes the pipe's write end, and its copy of the read end is
    // closed, so this process is the only reader.
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    const std::string dir = dataDir.string();
    // The array points into `dir`, which must live until the spawn has returned, and it has to end
    // with a null pointer.
    std::vector<const char*> argv = {GATERUNNER_BINARY, "--headless", "--autoplay",
                                     "--attempts",      "30",         "--data-dir",
                                     dir.c_str(),       nullptr};
    // posix_spawn returns an error number and may leave the pid undefined on failure, so it is set
    // back to -1 for Kill to skip.
    if (posix_spawn(&_pid, GATERUNNER_BINARY, &actions, nullptr, const_cast<char**>(argv.data()),
                    environ) != 0)
      _pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    // Without this, the parent's own write end would keep the pipe open, and ReadLine would block
    // forever after the child's death instead of seeing the end of output.
    close(fds[1]);
    _out = fdopen(fds[0], "r");
  }
  ~Child() {
    Kill();
    if (_out) fclose(_out);
  }

  // The next console line, or empty once the child has closed its output.
  std::string ReadLine() {
    char buffer[512];
    // A blank line still holds its newline, so an empty result only means the end. A line longer
    // than 511 characters arrives in pieces.
    if (!_out || !fgets(buffer, sizeof buffer, _out)) return {};
    return buffer;
  }
  void Kill() {
    // This makes a second call harmless, as when the destructor follows an explicit Kill. It
    // matters because kill() with -1 would signal every process this one may signal.
    if (_pid <= 0) return;
    kill(_pid, SIGKILL);
    // Waiting reaps the child and makes sure it is gone, so nothing is still writing to the data
    // directory when the caller goes on.
    waitpid(_pid, nullptr, 0);
    _pid = -1;
  }
  bool Started() const { return _pid > 0 && _out; }

 private:
  pid_t _pid = -1;
  FILE* _out = nullptr;
};

struct KillPoint {
  int attemptsBefore;  // finished attempts when the kill comes
  int delayMs;         // how long into the next attempt
};

class KillTest : public GameSceneTesting::GameSceneFixture,
                 public testing::WithParamInterface<KillPoint> {};

TEST_P(KillTest, KeepsEveryStageSavedBeforeIt) {
  const KillPoint point = GetParam();
  Child child(dataDir);
  ASSERT_TRUE(child.Started());
  const std::regex success(R"(attempt\s+\d+: stage\s+(\d+) success)");
  // Stage 1 is the floor when no attempt succeeds. A line reporting success on stage 2 raises it
  // to 3, while a failed attempt counts as finished but leaves it alone.
  int savedBeforeKill = 1;
  for (int finished = 0; finished < point.attemptsBefore;) {
    const std::string line = child.ReadLine();
    ASSERT_FALSE(line.empty()) << "the child stopped after " << finished << " attempts";
    std::smatch m;
    if (!line.starts_with("attempt")) continue;
    ++finished;
    if (std::regex_search(line, m, success)) savedBeforeKill = std::stoi(m[1]) + 1;
  }
  // The wait carries the kill into the following attempt; with 0 ms it comes right after the line
  // was read.
  std::this_thread::sleep_for(std::chrono::milliseconds(point.delayMs));
  child.Kill();

  for (const auto& entry : std::filesystem::directory_iterator(dataDir))
    EXPECT_EQ(entry.path().string().find("damaged"), std::string::npos) << entry.path();
  // The fixture's own game starts on the same directory only after the child is dead, so it reads
  // what the kill left on disk.
  Boot();
  // At least, not exactly: the child may have saved a further stage between its last line read
  // here and the kill.
  EXPECT_GE(SavedStage(), savedBeforeKill);
  EXPECT_TRUE(Engine::Log::Errors().empty()) << Engine::Log::Errors().front();
}

INSTANTIATE_TEST_SUITE_P(During, KillTest,
                         testing::Values(KillPoint{1, 0}, KillPoint{2, 5}, KillPoint{2, 60},
                                         KillPoint{3, 150}),
                         [](const testing::TestParamInfo<KillPoint>& info) {
                           // Test names may hold only letters, digits and underscores, so the
                           // values are joined without separators: {2, 60} becomes
                           // After2AttemptsAnd60ms.
                           return "After" + std::to_string(info.param.attemptsBefore) +
                                  "AttemptsAnd" + std::to_string(info.param.delayMs) + "ms";
                         });

}  // namespace
