// Saves killed at random moments, as a phone kills a game: after every kill the next start reads
// the last confirmed stage or the one being written, never less, and finds no temporary file
// that the kill left behind. GATERUNNER_SAVE_KILLS sets the number of kills (40 by default;
// the reliability figure is taken with 600).
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <iostream>
#include <random>

#include "common/data/GameSaveData.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/platform/StoredSettings.h"
#include "game/scene/SaveRecovery.h"
#include "support/StorageFixture.h"

namespace {

using MyLib::SaveData::BaseSaveDataStore;
using Project::Common::SaveData::GameSaveData;
using Project::Common::SaveData::SaveDataStore;
using TestSupport::Main;

int KillCount() {
  const char* text = std::getenv("GATERUNNER_SAVE_KILLS");
  return text ? std::max(1, std::atoi(text)) : 40;
}

// The child: saves one stage after another and confirms each on `fd`, until killed.
[[noreturn]] void SaveForever(int firstStage, int fd) {
  GameSaveData data;
  data.UpdateAppVersion();
  for (int stage = firstStage;; ++stage) {
    data.Stage = stage;
    BaseSaveDataStore::SaveCore(Main, "GameData", data);
    if (write(fd, &stage, sizeof stage) != static_cast<ssize_t>(sizeof stage)) _exit(1);
  }
}

class SaveKillTest : public TestSupport::StorageFixture {
 protected:
  size_t Leftovers() {
    return Engine::Files::LeftoverTemporaryFiles(TovraStorageManager::ToPath(Main)).size() +
           Engine::Files::LeftoverTemporaryFiles(dataDir / "prefs.json").size();
  }
  // Starts a saving child at `firstStage`, kills it mid-way; returns the last stage it confirmed.
  int KillMidSave(int firstStage, std::mt19937& rng) {
    int fds[2];
    if (pipe(fds) != 0) return -1;
    const pid_t pid = fork();
    if (pid == 0) {
      close(fds[0]);
      SaveForever(firstStage, fds[1]);
    }
    close(fds[1]);
    int confirmed = firstStage - 1;
    int stage = 0;
    if (read(fds[0], &stage, sizeof stage) == sizeof stage) confirmed = stage;
    usleep(std::uniform_int_distribution<useconds_t>(0, 3000)(rng));
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    while (read(fds[0], &stage, sizeof stage) == sizeof stage) confirmed = stage;
    close(fds[0]);
    return confirmed;
  }
  // What the next start of the game reads.
  int NextStart() {
    Engine::StoredSettings::Open(dataDir);
    TovraStorageManager::Reset();
    SaveDataStore store;
    return Project::Game::LoadGameSaveData(store).Stage;
  }
};

TEST_F(SaveKillTest, KillsMidSaveLoseNoStageAndLeaveNoTemporaryFile) {
  const int kills = KillCount();
  std::mt19937 rng(20261223);
  int stage = NextStart();
  size_t leftBehind = 0;
  int lost = 0;
  for (int i = 0; i < kills; ++i) {
    const int confirmed = KillMidSave(stage + 1, rng);
    ASSERT_GT(confirmed, 0) << "the saving child could not start";
    leftBehind += Leftovers();
    stage = NextStart();
    lost += stage < confirmed;
    ASSERT_LE(stage, confirmed + 1);
    ASSERT_EQ(Leftovers(), 0u) << "after kill " << i;
  }
  EXPECT_EQ(lost, 0);
  EXPECT_TRUE(Engine::Log::Errors().empty()) << Engine::Log::Errors().front();
  RecordProperty("kills", kills);
  RecordProperty("temporaryFilesLeftByKills", static_cast<int>(leftBehind));
  std::cout << kills << " kills mid-save left " << leftBehind
            << " temporary files, all removed at the next start; stages lost: " << lost << "\n";
}

}  // namespace
