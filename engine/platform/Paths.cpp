/*
 * Picks the per-user data directory from the environment and creates it with its missing parents.
 * An empty variable counts as unset, and a failed creation is only logged: the path is returned
 * either way.
 */
#include "engine/platform/Paths.h"

#include <cstdlib>
#include <string>

#include "engine/platform/Log.h"

namespace Engine::Paths {

std::filesystem::path ResolveDataDir(const std::filesystem::path& override) {
  std::filesystem::path dir;
  if (!override.empty()) {
    dir = override;
  } else if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
    dir = std::filesystem::path(xdg) / "gaterunner";
  } else if (const char* home = std::getenv("HOME"); home && *home) {
    dir = std::filesystem::path(home) / ".local" / "share" / "gaterunner";
  } else {
    // Without either variable the result depends on the directory the program runs in.
    dir = std::filesystem::current_path() / "gaterunner-data";
  }
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) Log::Error("Cannot create the data directory {}: {}", dir.string(), ec.message());
  return dir;
}

}  // namespace Engine::Paths
