#pragma once
// Debian's chronyd as a time server on 127.0.0.1, for as long as the object
// lives: a free loopback port, its own directory, never touching the clock
// (-x), in front (-d), with privileges dropped. Synchronised it serves its
// local clock at stratum 10; without the `local` line it answers as
// unsynchronised (leap indicator 3, stratum 0). Under faketime it serves
// another date of its own.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <pwd.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "framework/time/NtpPacket.h"
#include "support/EngineFixture.h"
#include "support/Loopback.h"

extern char** environ;

namespace TestSupport {

class ChronyServer {
 public:
  static constexpr const char* Binary = "/usr/sbin/chronyd";
  static constexpr const char* FakeTime = "/usr/bin/faketime";
  enum class Clock { Synchronised, Unsynchronised };

  // `startsAt` ("@<seconds since 1970>"): the server's clock starts there, through faketime.
  explicit ChronyServer(Clock clock, std::string startsAt = {}) : _startsAt(std::move(startsAt)) {
    _dir = MakeTempDir("chrony");
    std::filesystem::permissions(_dir,
                                 std::filesystem::perms::all);  // the dropped user writes here
    for (int tries = 0; tries < 3 && !_reply; ++tries) {
      Stop();
      _port = FreeLoopbackPort();
      WriteConfig(clock);
      Spawn();
      _reply = WaitForAnswer();
    }
  }
  ~ChronyServer() {
    Stop();
    std::error_code ec;
    std::filesystem::remove_all(_dir, ec);
  }
  ChronyServer(const ChronyServer&) = delete;
  ChronyServer& operator=(const ChronyServer&) = delete;

  static bool Installed() { return access(Binary, X_OK) == 0; }
  bool Ready() const { return _reply.has_value(); }
  uint16_t port() const { return _port; }
  std::string Address() const { return "127.0.0.1:" + std::to_string(_port); }
  // The first answer the server gave to a plain client request.
  const std::vector<uint8_t>& FirstReply() const { return *_reply; }

 private:
  static std::string User() {
    if (geteuid() == 0) return "nobody";
    const passwd* pw = getpwuid(geteuid());
    return pw ? pw->pw_name : "nobody";
  }

  void WriteConfig(Clock clock) {
    std::ofstream f(_dir / "chrony.conf");
    f << "port " << _port << "\nbindaddress 127.0.0.1\nallow 127.0.0.1\n";
    if (clock == Clock::Synchronised) f << "local stratum 10\n";
    f << "cmdport 0\npidfile " << (_dir / "chronyd.pid").string() << "\ndriftfile "
      << (_dir / "drift").string() << "\n";
  }

  void Spawn() {
    const std::string conf = (_dir / "chrony.conf").string();
    const std::string log = (_dir / "chronyd.log").string();
    const std::string user = User();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    std::vector<const char*> argv = {Binary,       "-d", "-x",         "-u",
                                     user.c_str(), "-f", conf.c_str(), nullptr};
    if (!_startsAt.empty()) argv.insert(argv.begin(), {FakeTime, _startsAt.c_str()});
    // A group of its own: faketime runs chronyd as its child, and Stop must reach both.
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attr, 0);
    if (posix_spawn(&_pid, argv[0], &actions, &attr, const_cast<char**>(argv.data()), environ) != 0)
      _pid = -1;
    posix_spawnattr_destroy(&attr);
    posix_spawn_file_actions_destroy(&actions);
  }

  void Stop() {
    if (_pid <= 0) return;
    kill(-_pid, SIGTERM);
    for (int i = 0; i < 200 && waitpid(_pid, nullptr, WNOHANG) == 0; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (kill(-_pid, 0) == 0) {
      kill(-_pid, SIGKILL);
      waitpid(_pid, nullptr, 0);
    }
    _pid = -1;
  }

  // Asks until the server answers (it needs a moment to start) or gives up.
  std::optional<std::vector<uint8_t>> WaitForAnswer() const {
    if (_pid <= 0) return std::nullopt;
    const int fd = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    to.sin_port = htons(_port);
    connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to);
    std::optional<std::vector<uint8_t>> reply;
    const MyLib::Time::NtpPacket request = MyLib::Time::BuildNtpRequest({3913056000u, 1});
    for (int i = 0; i < 100 && !reply; ++i) {
      send(fd, request.data(), request.size(), 0);
      pollfd p{fd, POLLIN, 0};
      if (poll(&p, 1, 50) <= 0) continue;
      uint8_t buffer[512];
      const ssize_t n = recv(fd, buffer, sizeof buffer, 0);
      if (n > 0)
        reply.emplace(buffer, buffer + n);
      else
        std::this_thread::sleep_for(std::chrono::milliseconds(50));  // not listening yet
    }
    close(fd);
    return reply;
  }

  std::string _startsAt;
  std::filesystem::path _dir;
  uint16_t _port = 0;
  pid_t _pid = -1;
  std::optional<std::vector<uint8_t>> _reply;
};

}  // namespace TestSupport
