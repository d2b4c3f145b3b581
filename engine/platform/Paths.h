#pragma once
/// \file
/// Where the program's files go: the per-user data directory and the pictures folder.
#include <filesystem>

namespace Engine::Paths {

// The per-user data directory: the override when given, else
// $XDG_DATA_HOME/gaterunner, else ~/.local/share/gaterunner. Created if missing.
std::filesystem::path ResolveDataDir(const std::filesystem::path& override);

// The user's pictures folder, created if missing: $XDG_PICTURES_DIR when it is
// an absolute path, else the XDG_PICTURES_DIR line of user-dirs.dirs (in
// $XDG_CONFIG_HOME or ~/.config; "$HOME/..." or absolute, nothing else is
// expanded), else ~/Pictures. Read as text, never through a shell.
std::filesystem::path PicturesDir();

}  // namespace Engine::Paths
