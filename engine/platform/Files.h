#pragma once
/// \file
/// The one reader and the one writer of every file the program touches. A read
/// opens without blocking, accepts only a regular file (checked on the open
/// descriptor) and reads at most the cap of its kind; a write refuses a target
/// that is not a regular file, never blocks, checks every write and the close,
/// and leaves the old file as it was when it fails. Every failure is a
/// Files::Error that names the file and the reason in plain words.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

namespace Engine::Files {

// What a file is read as; each kind has its cap (Cap).
enum class Kind {
  Record,   // saves, settings, the stored settings, small configuration files: 1 MB
  Content,  // scenes, templates, tables, project.json and other text: 16 MB
  Image,    // 32 MB
  Sound,    // 64 MB
  Model,    // 64 MB
  Font,     // 64 MB
};
size_t Cap(Kind kind);

// A read or write that failed. what() is "<file>: <reason>"; code() holds the
// errno behind it.
class Error : public std::system_error {
 public:
  Error(int error, std::filesystem::path path, std::string reason);
  const char* what() const noexcept override { return _what.c_str(); }
  const std::filesystem::path& path() const noexcept { return _path; }
  // A few plain words: "not a regular file (a FIFO)", "a link that cannot be
  // followed", "larger than the 1 MB a record may be", "the disk is full", ...
  const std::string& reason() const noexcept { return _reason; }

 private:
  std::filesystem::path _path;
  std::string _reason;
  std::string _what;
};

// The whole of the file. Throws Error; a missing file is ENOENT.
std::string Read(const std::filesystem::path& path, Kind kind);
// As Read, but nothing when nothing at all is at `path`. A link whose target
// is missing is not "nothing": it throws like any other damage.
std::optional<std::string> ReadIfPresent(const std::filesystem::path& path, Kind kind);

// Replaces the file so that a crash or a full disk never leaves a torn one: a
// temporary file beside it is written, synced and renamed over the target,
// then the directory is synced. A link to a regular file has its target
// replaced. Throws Error; the old file is then untouched.
void Replace(const std::filesystem::path& path, const std::string& bytes);
// Replace in pieces, for a file too long to hold whole: the pieces go to the
// temporary file as they come, and Commit puts it in place. The target is checked
// when the writer is made; a writer dropped before Commit leaves nothing behind.
class Writer {
 public:
  explicit Writer(const std::filesystem::path& path);
  ~Writer();
  Writer(const Writer&) = delete;
  Writer& operator=(const Writer&) = delete;
  void Write(const std::string& bytes);
  void Commit();

 private:
  friend void ReplaceDamaged(const std::filesystem::path& path, const std::string& bytes);
  Writer(const std::filesystem::path& target, const std::filesystem::path& path);
  std::filesystem::path _target, _path;
  std::string _temporary;
  int _fd = -1;
};

// As Replace, for a record found damaged and kept aside: whatever is at `path`
// but a folder (a link that cannot be followed, a FIFO) is itself replaced.
void ReplaceDamaged(const std::filesystem::path& path, const std::string& bytes);
// Adds `bytes` at the end of the file (created when missing) in one write.
void Append(const std::filesystem::path& path, const std::string& bytes);

// Temporary files that Replace left beside `path` when the process died
// before its rename, newest first.
std::vector<std::filesystem::path> LeftoverTemporaryFiles(const std::filesystem::path& path);
// Removes them; returns how many went.
size_t RemoveLeftoverTemporaryFiles(const std::filesystem::path& path);

// For tests of the failure path: the next Replace writes at most
// `afterBytes` bytes and then fails with `error` (an errno value such as
// ENOSPC), as a full disk would. One-shot.
void FailNextWrite(size_t afterBytes, int error);

}  // namespace Engine::Files
