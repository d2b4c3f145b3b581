#include "engine/platform/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include "engine/platform/Log.h"
#include "engine/platform/Persistence.h"

namespace Engine::Files {

namespace {

namespace fs = std::filesystem;

struct InjectedFault {
  bool armed = false;
  size_t afterBytes = 0;
  int error = 0;
};
InjectedFault g_fault;

const char* KindName(Kind kind) {
  switch (kind) {
    case Kind::Record:
      return "a record";
    case Kind::Content:
      return "a content file";
    case Kind::Image:
      return "an image";
    case Kind::Sound:
      return "a sound";
    case Kind::Model:
      return "a model";
    case Kind::Font:
      return "a font";
  }
  return "a file";
}

std::string Reason(int error) {
  switch (error) {
    case ENOENT:
      return "no such file";
    case EACCES:
    case EPERM:
      return "no permission";
    case EROFS:
      return "a read-only disk";
    case ENOSPC:
    case EDQUOT:
      return "the disk is full";
    case ELOOP:
      return "a link that cannot be followed";
    case EISDIR:
      return "a directory, not a file";
    case ENOTDIR:
      return "a folder on its path is not a directory";
    case ENXIO:
      return "not a regular file (a FIFO or a device)";
    default:
      return std::strerror(error);
  }
}

[[noreturn]] void Fail(int error, const fs::path& path) {
  throw Error(error, path, Reason(error));
}

// Refuses anything but a regular file, saying what it is instead.
void RequireRegular(mode_t mode, const fs::path& path) {
  if (S_ISREG(mode)) return;
  if (S_ISDIR(mode)) Fail(EISDIR, path);
  const char* what = S_ISFIFO(mode)                   ? "a FIFO"
                     : S_ISCHR(mode) || S_ISBLK(mode) ? "a device"
                     : S_ISSOCK(mode)                 ? "a socket"
                                                      : "not a file";
  throw Error(EINVAL, path, std::string("not a regular file (") + what + ")");
}

void CloseKeeping(int fd) {
  const int err = errno;
  ::close(fd);
  errno = err;
}

// What the open descriptor is, checked on it (not on the name, which may have changed): a
// regular file, else the descriptor is closed and the refusal raised.
struct stat RegularOrClose(int fd, const fs::path& path) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) CloseKeeping(fd), Fail(errno, path);
  try {
    RequireRegular(st.st_mode, path);
  } catch (...) {
    ::close(fd);
    throw;
  }
  return st;
}

// Something is at `path` (a link whose target is missing counts).
bool AnythingAt(const fs::path& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 || errno != ENOENT;
}

// The open failed: a missing target behind a link is a broken link, not a missing file.
[[noreturn]] void FailOpen(int error, const fs::path& path) {
  if (error == ENOENT && AnythingAt(path)) throw Error(error, path, Reason(ELOOP));
  Fail(error, path);
}

// Writes all of `bytes` to `fd`, or as much as an injected fault lets through.
// Returns 0 or the errno of the failure.
int WriteAll(int fd, const std::string& bytes, const InjectedFault& fault) {
  size_t left = fault.armed ? std::min(bytes.size(), fault.afterBytes) : bytes.size();
  const char* p = bytes.data();
  while (left > 0) {
    const ssize_t n = ::write(fd, p, left);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    if (n == 0) return EIO;
    p += n;
    left -= static_cast<size_t>(n);
  }
  return fault.armed ? fault.error : 0;
}

// Where a write lands: the path, or the regular file a link at it names.
fs::path WriteTarget(const fs::path& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) {
    if (errno == ENOENT) return path;
    Fail(errno, path);
  }
  if (!S_ISLNK(st.st_mode)) return RequireRegular(st.st_mode, path), path;
  if (::stat(path.c_str(), &st) != 0) FailOpen(errno, path);
  RequireRegular(st.st_mode, path);
  std::error_code ec;
  fs::path target = fs::canonical(path, ec);
  if (ec) Fail(ec.value(), path);
  return target;
}

void SyncDirectory(const fs::path& dir) {
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

Error::Error(int error, std::filesystem::path path, std::string reason)
    : std::system_error(error, std::generic_category()),
      _path(std::move(path)),
      _reason(std::move(reason)),
      _what(_path.string() + ": " + _reason) {}

size_t Cap(Kind kind) {
  constexpr size_t MB = 1 << 20;
  switch (kind) {
    case Kind::Record:
      return 1 * MB;
    case Kind::Content:
      return 16 * MB;
    case Kind::Image:
      return 32 * MB;
    case Kind::Sound:
    case Kind::Model:
    case Kind::Font:
      return 64 * MB;
  }
  return 1 * MB;
}

std::string Read(const std::filesystem::path& path, Kind kind) {
  // Non-blocking, so that opening a FIFO returns at once instead of waiting for a writer.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) FailOpen(errno, path);
  const size_t cap = Cap(kind);
  const auto tooLarge = [&] {
    return Error(
        EFBIG, path,
        "larger than the " + std::to_string(cap >> 20) + " MB " + KindName(kind) + " may be");
  };
  const struct stat st = RegularOrClose(fd, path);
  if (static_cast<uint64_t>(st.st_size) > cap) ::close(fd), throw tooLarge();
  std::string bytes;
  bytes.reserve(static_cast<size_t>(st.st_size));
  char buf[1 << 14];
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) CloseKeeping(fd), Fail(errno, path);
    if (n == 0) break;
    bytes.append(buf, static_cast<size_t>(n));
    // The file may have grown since fstat.
    if (bytes.size() > cap) ::close(fd), throw tooLarge();
  }
  ::close(fd);
  return bytes;
}

std::optional<std::string> ReadIfPresent(const std::filesystem::path& path, Kind kind) {
  if (!AnythingAt(path)) return std::nullopt;
  return Read(path, kind);
}

namespace {

fs::path DirectoryOf(const fs::path& target) {
  return target.has_parent_path() ? target.parent_path() : ".";
}

}  // namespace

Writer::Writer(const std::filesystem::path& path) : Writer(WriteTarget(path), path) {}

// Writes a temporary file beside `target`, which Commit renames over `target`.
Writer::Writer(const std::filesystem::path& target, const std::filesystem::path& path)
    : _target(target), _path(path) {
  _temporary = (DirectoryOf(target) / ("." + target.filename().string() + ".XXXXXX")).string();
  _fd = ::mkostemp(_temporary.data(), O_CLOEXEC);
  if (_fd < 0) Fail(errno, path);
}

Writer::~Writer() {
  if (_fd < 0) return;
  ::close(_fd);
  ::unlink(_temporary.c_str());
}

void Writer::Write(const std::string& bytes) {
  if (const int err = WriteAll(_fd, bytes, std::exchange(g_fault, {})); err != 0) Fail(err, _path);
}

void Writer::Commit() {
  const int fd = std::exchange(_fd, -1);
  const auto fail = [&](int error) {
    ::unlink(_temporary.c_str());
    Fail(error, _path);
  };
  if (::fchmod(fd, 0644) != 0 || ::fsync(fd) != 0) CloseKeeping(fd), fail(errno);
  if (::close(fd) != 0) fail(errno);
  if (::rename(_temporary.c_str(), _target.c_str()) != 0) fail(errno);
  SyncDirectory(DirectoryOf(_target));
  PersistDataDir();
}

void Replace(const std::filesystem::path& path, const std::string& bytes) {
  Writer file(path);
  file.Write(bytes);
  file.Commit();
}

void ReplaceDamaged(const std::filesystem::path& path, const std::string& bytes) {
  Writer file(path, path);
  file.Write(bytes);
  file.Commit();
}

void Append(const std::filesystem::path& path, const std::string& bytes) {
  const fs::path target = WriteTarget(path);
  // Non-blocking: a FIFO put in the file's place must not hold the caller.
  const int fd =
      ::open(target.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0644);
  if (fd < 0) FailOpen(errno, path);
  const struct stat st = RegularOrClose(fd, path);
  if (const int err = WriteAll(fd, bytes, {}); err != 0) {
    // Leaves the file as it was rather than with a torn last line.
    if (::ftruncate(fd, st.st_size) != 0) Log::Warning("Cannot trim {}", path.string());
    ::close(fd);
    Fail(err, path);
  }
  if (::close(fd) != 0) Fail(errno, path);
  PersistDataDir();
}

std::vector<std::filesystem::path> LeftoverTemporaryFiles(const std::filesystem::path& path) {
  // The names Replace gives its temporary files: ".<name>.XXXXXX".
  const std::string prefix = "." + path.filename().string() + ".";
  const fs::path dir = path.has_parent_path() ? path.parent_path() : ".";
  std::vector<std::pair<fs::file_time_type, fs::path>> found;
  std::error_code ec;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.size() != prefix.size() + 6 || !name.starts_with(prefix)) continue;
    std::error_code timeError;
    const auto time = fs::last_write_time(it->path(), timeError);
    if (!timeError) found.emplace_back(time, it->path());
  }
  std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
    return a.first != b.first ? a.first > b.first : a.second > b.second;
  });
  std::vector<fs::path> out;
  for (auto& f : found) out.push_back(std::move(f.second));
  return out;
}

size_t RemoveLeftoverTemporaryFiles(const std::filesystem::path& path) {
  size_t removed = 0;
  for (const auto& p : LeftoverTemporaryFiles(path)) {
    std::error_code ec;
    if (fs::remove(p, ec)) ++removed;
  }
  if (removed > 0)
    Log::Info("Removed {} unfinished temporary copies of {}.", removed, path.string());
  return removed;
}

void FailNextWrite(size_t afterBytes, int error) {
  g_fault = {true, afterBytes, error};
}

}  // namespace Engine::Files
