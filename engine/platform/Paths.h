#pragma once
/// \file
/// Where the program's files go: the per-user data directory, the pictures folder, and the
/// atomic write of a whole file.
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace Engine::Paths {

// The per-user data directory: the override when given, else
// $XDG_DATA_HOME/gaterunner, else ~/.local/share/gaterunner. Created if missing.
std::filesystem::path ResolveDataDir(const std::filesystem::path& override);

// The user's pictures folder, created if missing: $XDG_PICTURES_DIR when it is
// an absolute path, else the XDG_PICTURES_DIR line of user-dirs.dirs (in
// $XDG_CONFIG_HOME or ~/.config; "$HOME/..." or absolute, nothing else is
// expanded), else ~/Pictures. Read as text, never through a shell.
std::filesystem::path PicturesDir();

// Writes `bytes` to `path` so that a crash or a full disk never leaves a torn
// file: a temporary file in the same directory is written, flushed, synced and
// renamed over the target, then the directory is synced. Throws
// std::system_error (with errno) on failure; the old file is then untouched.
void WriteFileAtomic(const std::filesystem::path& path, const std::string& bytes);

// The whole of a small regular file. Anything else (a FIFO, a device, a
// directory, a file above `maxBytes`) is refused before a byte is read, so a
// stray special file cannot stall start-up and a huge one cannot exhaust
// memory. Throws std::system_error (ENOENT, EACCES, EFBIG, ...) on refusal.
std::string ReadFileCapped(const std::filesystem::path& path, size_t maxBytes);

// Temporary files that WriteFileAtomic left beside `path` when the process
// died before its rename, newest first.
std::vector<std::filesystem::path> LeftoverTemporaryFiles(const std::filesystem::path& path);
// Removes them; returns how many went.
size_t RemoveLeftoverTemporaryFiles(const std::filesystem::path& path);

// For tests of the failure path: the next WriteFileAtomic writes at most
// `afterBytes` bytes of the temporary file and then fails with `error` (an
// errno value such as ENOSPC), as a full disk would. One-shot.
void FailNextWrite(size_t afterBytes, int error);

}  // namespace Engine::Paths
