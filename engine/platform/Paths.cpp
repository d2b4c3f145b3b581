#include "engine/platform/Paths.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <string>
#include <system_error>
#include <utility>

#include "engine/platform/Log.h"
#include "engine/platform/Persistence.h"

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
    dir = std::filesystem::current_path() / "gaterunner-data";
  }
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) Log::Error("Cannot create the data directory {}: {}", dir.string(), ec.message());
  return dir;
}

namespace {
struct InjectedFault {
  bool armed = false;
  size_t afterBytes = 0;
  int error = 0;
};
InjectedFault g_fault;

// Writes all of `bytes` to `fd`, or as much as an injected fault lets through.
// Returns 0 or the errno of the failure.
int WriteAll(int fd, const std::string& bytes) {
  size_t limit = bytes.size();
  const InjectedFault fault = g_fault;
  g_fault = {};
  if (fault.armed) limit = std::min(limit, fault.afterBytes);
  const char* p = bytes.data();
  size_t left = limit;
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  return fault.armed ? fault.error : 0;
}

[[noreturn]] void Fail(const std::string& what, const std::filesystem::path& p) {
  throw std::system_error(errno, std::generic_category(), what + " " + p.string());
}
}  // namespace

AtomicFile::AtomicFile(std::filesystem::path target) : _target(std::move(target)) {
  const std::filesystem::path dir = _target.has_parent_path() ? _target.parent_path() : ".";
  _temp = (dir / ("." + _target.filename().string() + ".XXXXXX")).string();
  _fd = mkstemp(_temp.data());
  if (_fd < 0) Fail("cannot create a temporary file beside", _target);
}

AtomicFile::~AtomicFile() {
  if (_fd >= 0) ::close(_fd);
  if (!_committed) ::unlink(_temp.c_str());
}

void AtomicFile::Write(const std::string& bytes) {
  if (const int err = WriteAll(_fd, bytes); err != 0) {
    errno = err;
    Fail("cannot write", _target);
  }
}

void AtomicFile::Commit() {
  const int fd = std::exchange(_fd, -1);
  if (::fsync(fd) != 0) {
    const int err = errno;
    ::close(fd);
    errno = err;
    Fail("cannot flush", _target);
  }
  if (::close(fd) != 0) Fail("cannot flush", _target);
  ::chmod(_temp.c_str(), 0644);
  if (::rename(_temp.c_str(), _target.c_str()) != 0) Fail("cannot replace", _target);
  _committed = true;
  const std::filesystem::path dir = _target.has_parent_path() ? _target.parent_path() : ".";
  int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  PersistDataDir();
}

void WriteFileAtomic(const std::filesystem::path& path, const std::string& bytes) {
  AtomicFile file(path);
  file.Write(bytes);
  file.Commit();
}

std::string ReadFileCapped(const std::filesystem::path& path, size_t maxBytes) {
  // Non-blocking, so that opening a FIFO returns at once instead of waiting for a writer.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) Fail("cannot open", path);
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    const int err = errno;
    ::close(fd);
    errno = err;
    Fail("cannot inspect", path);
  }
  if (!S_ISREG(st.st_mode) || static_cast<uint64_t>(st.st_size) > maxBytes) {
    ::close(fd);
    errno = S_ISREG(st.st_mode) ? EFBIG : EINVAL;
    Fail(S_ISREG(st.st_mode) ? "refusing an oversized file" : "refusing a file that is not regular",
         path);
  }
  std::string bytes;
  char buf[8192];
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const int err = errno;
      ::close(fd);
      errno = err;
      Fail("cannot read", path);
    }
    if (n == 0) break;
    bytes.append(buf, static_cast<size_t>(n));
    // The file may have grown since fstat.
    if (bytes.size() > maxBytes) {
      ::close(fd);
      errno = EFBIG;
      Fail("refusing an oversized file", path);
    }
  }
  ::close(fd);
  return bytes;
}

std::vector<std::filesystem::path> LeftoverTemporaryFiles(const std::filesystem::path& path) {
  // The names mkstemp gives in WriteFileAtomic: ".<name>.XXXXXX".
  const std::string prefix = "." + path.filename().string() + ".";
  const std::filesystem::path dir = path.has_parent_path() ? path.parent_path() : ".";
  std::vector<std::pair<std::filesystem::file_time_type, std::filesystem::path>> found;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.size() != prefix.size() + 6 || !name.starts_with(prefix)) continue;
    std::error_code timeError;
    const auto time = std::filesystem::last_write_time(it->path(), timeError);
    if (!timeError) found.emplace_back(time, it->path());
  }
  std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
    return a.first != b.first ? a.first > b.first : a.second > b.second;
  });
  std::vector<std::filesystem::path> out;
  for (auto& f : found) out.push_back(std::move(f.second));
  return out;
}

size_t RemoveLeftoverTemporaryFiles(const std::filesystem::path& path) {
  size_t removed = 0;
  for (const auto& p : LeftoverTemporaryFiles(path)) {
    std::error_code ec;
    if (std::filesystem::remove(p, ec)) ++removed;
  }
  if (removed > 0)
    Log::Info("Removed {} unfinished temporary copies of {}.", removed, path.string());
  return removed;
}

void FailNextWrite(size_t afterBytes, int error) {
  g_fault = {true, afterBytes, error};
}

}  // namespace Engine::Paths
