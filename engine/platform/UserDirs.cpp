// The pictures folder of the XDG user directories.
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <system_error>

#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"

namespace Engine::Paths {

namespace {

// An empty HOME counts as unset and gives the working directory.
std::filesystem::path Home() {
  const char* home = std::getenv("HOME");
  return home && *home ? std::filesystem::path(home) : std::filesystem::current_path();
}

// "$HOME/x" or "/x" (quotes already gone); anything else names no folder.
std::optional<std::filesystem::path> Expand(const std::string& value) {
  const std::string prefix = "$HOME";
  if (value.rfind(prefix, 0) == 0) {
    const std::string rest = value.substr(prefix.size());
    // "$HOMEDIR/x" leaves "DIR/x" and is refused, while a bare "$HOME" leaves nothing and means
    // the home folder itself.
    if (!rest.empty() && rest[0] != '/') return std::nullopt;
    if (rest.find('$') != std::string::npos) return std::nullopt;
    // The leading slash has to go, because joining an absolute path would discard Home(): with
    // HOME=/home/u, "/Pics" becomes "Pics" and the result is /home/u/Pics.
    return Home() / std::filesystem::path(rest).relative_path();
  }
  if (!value.empty() && value[0] == '/' && value.find('$') == std::string::npos)
    return std::filesystem::path(value);
  return std::nullopt;
}

// The XDG_PICTURES_DIR="..." line of a user-dirs.dirs text, expanded.
std::optional<std::filesystem::path> FromUserDirs(const std::string& text) {
  std::istringstream in(text);
  std::string line;
  const std::string key = "XDG_PICTURES_DIR=";
  std::optional<std::filesystem::path> found;
  while (std::getline(in, line)) {
    const size_t start = line.find_first_not_of(" \t");
    // The key must be the first text on the line, so a line commented out with '#' does not match.
    if (start == std::string::npos || line.compare(start, key.size(), key) != 0) continue;
    const std::string value = line.substr(start + key.size());
    if (value.size() < 2 || value.front() != '"') continue;
    const size_t close = value.find('"', 1);
    if (close == std::string::npos) continue;
    // A later line that Expand refuses leaves the earlier folder in place.
    if (auto path = Expand(value.substr(1, close - 1))) found = path;  // the last line wins
  }
  return found;
}

std::filesystem::path UserDirsFile() {
  // A relative XDG_CONFIG_HOME is passed over in favour of .config under the home folder.
  if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config && config[0] == '/')
    return std::filesystem::path(config) / "user-dirs.dirs";
  return Home() / ".config" / "user-dirs.dirs";
}

std::filesystem::path ChoosePicturesDir() {
  // An empty variable fails the slash test too, since its first character is the terminator.
  if (const char* env = std::getenv("XDG_PICTURES_DIR"); env && env[0] == '/') return env;
  try {
    // Files::Error is a std::system_error, so a missing or unreadable file lands in the catch
    // below. A file without a usable line just falls through, and both end at the Pictures folder.
    if (auto dir = FromUserDirs(Files::Read(UserDirsFile(), Files::Kind::Record))) return *dir;
  } catch (const std::system_error&) {
    // No readable user-dirs.dirs: the usual folder.
  }
  return Home() / "Pictures";
}

}  // namespace

// The folder is returned even when it could not be created; the log holds the reason.
std::filesystem::path PicturesDir() {
  std::filesystem::path dir = ChoosePicturesDir();
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) Log::Error("Cannot create the pictures folder {}: {}", dir.string(), ec.message());
  return dir;
}

}  // namespace Engine::Paths
