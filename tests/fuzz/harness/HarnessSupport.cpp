#include "harness/HarnessSupport.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "engine/platform/Log.h"
#include "engine/runtime/Runtime.h"
#include "framework/FrameworkTypes.h"
#include "game/GameTypes.h"
#include "harness/Harness.h"

namespace Fuzz {

namespace {

std::filesystem::path& Root() {
  static std::filesystem::path root;
  return root;
}

void RemoveRoot() {
  std::error_code ec;
  std::filesystem::remove_all(Root(), ec);
}

// The game's content, entry by entry, linked into a folder of our own; the
// stage table's folder is our own too, since the inputs are written there.
void LinkContent(const std::filesystem::path& dir) {
  std::filesystem::create_directories(dir / "Fuzz");
  std::filesystem::create_directories(dir / "MasterData");
  for (const auto& entry : std::filesystem::directory_iterator(GATERUNNER_CONTENT_DIR)) {
    if (entry.path().filename() == "MasterData") continue;
    std::filesystem::create_directory_symlink(entry.path(), dir / entry.path().filename());
  }
}

}  // namespace

void Broken(const std::string& what) {
  std::fprintf(stderr, "broken promise: %s\n", what.c_str());
  std::abort();
}

void EnsureEngine() {
  static Engine::Runtime* runtime = nullptr;
  if (runtime) return;
  // In memory where the machine has it: the storage target syncs every save it writes.
  std::string pattern = std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : "/tmp";
  pattern += "/gaterunner-fuzz-XXXXXX";
  if (!mkdtemp(pattern.data())) Broken("no temporary directory");
  Root() = pattern;
  std::atexit(RemoveRoot);
  LinkContent(FuzzContentDir());
  std::filesystem::create_directories(DataDir());
  Engine::Log::SetQuiet(true);
  Engine::Runtime::Options o;
  o.contentDir = FuzzContentDir();
  o.dataDir = DataDir();
  o.headless = true;
  // Kept for the life of the process: inputs run one after another on one engine.
  runtime = new Engine::Runtime(o);
  RegisterFrameworkTypes();
  Project::Game::RegisterGameTypes();
}

std::filesystem::path FuzzContentDir() {
  return Root() / "content";
}
std::filesystem::path DataDir() {
  return Root() / "data";
}

void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) Broken("cannot write " + path.string());
}

void Settle() {
  Engine::Runtime::Current().RunFrames(1);
  Engine::Log::ClearCaptured();
}

}  // namespace Fuzz
