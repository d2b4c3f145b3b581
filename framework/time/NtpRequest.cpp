#include "framework/time/NtpRequest.h"

#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <random>
#include <string>

#include "engine/platform/Log.h"
#include "framework/platform/NativeUtils.h"

namespace MyLib::Time {

namespace {

constexpr int64_t NoAnswer = INT64_MIN;

// The transmit time the server must echo: this clock's millisecond, with the
// bits below it random, so that two requests sent within the same millisecond
// never carry the same one and a stale answer cannot pass for a fresh one.
NtpTimestamp RequestTimestamp() {
  using namespace std::chrono;
  NtpTimestamp t = EncodeNtpTimestamp(time_point_cast<milliseconds>(system_clock::now()));
  t.fraction ^= std::random_device{}() & 0x3FFFFFu;  // 2^22 of 2^32: under a millisecond
  return t;
}

int64_t RemainingMs(std::chrono::steady_clock::time_point deadline) {
  using namespace std::chrono;
  return duration_cast<milliseconds>(deadline - steady_clock::now()).count();
}

}  // namespace

struct NtpRequest::Attempt {
  Attempt(NtpServer s, int ms) : server(std::move(s)), timeoutMs(ms) {
    if (pipe(wake) != 0) wake[0] = wake[1] = -1;
  }
  ~Attempt() {
    for (int fd : wake)
      if (fd >= 0) close(fd);
  }
  Attempt(const Attempt&) = delete;
  Attempt& operator=(const Attempt&) = delete;

  bool Answered() const { return ntpDateTime.load() != NoAnswer; }
  // Nothing listens at the server's port: no answer can come, so the wait ends now.
  bool Refused() const { return refused.load(); }
  DateTime Answer() const { return DateTime{std::chrono::milliseconds{ntpDateTime.load()}}; }
  // Wakes the worker's poll; it then gives up without reading further.
  void Stop() {
    if (stop.exchange(true) || wake[1] < 0) return;
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = write(wake[1], &byte, 1);
  }

  const NtpServer server;
  const int timeoutMs;
  std::atomic<int64_t> ntpDateTime{NoAnswer};
  std::atomic<bool> stop{false};
  std::atomic<bool> refused{false};
  // Why no answer counted, for the log; written by the worker, read once it is joined.
  std::string reason;
  int wake[2] = {-1, -1};
};

namespace {

// A connected UDP socket reports the port-unreachable answer as ECONNREFUSED.
void Failed(NtpRequest::Attempt& a, const char* what) {
  const int error = errno;
  if (error == ECONNREFUSED) {
    a.reason = fmt::format("nothing listens on port {} (connection refused)", a.server.port);
    a.refused = true;
  } else {
    a.reason = fmt::format("{} failed ({})", what, std::strerror(error));
  }
}

// Sends the request on a connected socket and waits for a believable answer
// until the attempt's own deadline; a reply that is refused is noted and the
// wait goes on, since the true answer may still come.
void Exchange(NtpRequest::Attempt& a, int fd, const addrinfo& to) {
  using namespace std::chrono;
  if (connect(fd, to.ai_addr, to.ai_addrlen) != 0) return Failed(a, "connect");
  const NtpTimestamp sent = RequestTimestamp();
  const NtpPacket request = BuildNtpRequest(sent);
  if (send(fd, request.data(), request.size(), 0) != static_cast<ssize_t>(request.size()))
    return Failed(a, "send");
  const auto deadline = steady_clock::now() + milliseconds(a.timeoutMs);
  uint8_t reply[512];
  for (int64_t left = RemainingMs(deadline); left > 0 && !a.stop; left = RemainingMs(deadline)) {
    pollfd fds[2] = {{fd, POLLIN, 0}, {a.wake[0], POLLIN, 0}};
    const int ready = poll(fds, 2, static_cast<int>(left));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0 || fds[1].revents) return;
    const ssize_t got = recv(fd, reply, sizeof reply, 0);
    if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (got < 0) return Failed(a, "receive");
    const std::string refusal = NtpReplyRefusal(reply, static_cast<size_t>(got), sent);
    if (refusal.empty()) {
      a.ntpDateTime.store(
          ParseNtpReply(reply, static_cast<size_t>(got), sent)->time_since_epoch().count());
      return;
    }
    a.reason = "its reply was refused: " + refusal;
  }
}

}  // namespace

NtpRequest::NtpRequest(std::vector<NtpServer> servers, TickSource tick)
    : NTP_SERVER(std::move(servers)),
      _tick(tick ? std::move(tick) : [] { return NativeUtils::systemClockTime(); }) {}

NtpRequest::~NtpRequest() {
  Engine::StopRoutine(_routine);
  CloseRequest();
}

Engine::RoutineId NtpRequest::GetNetworkTime(Engine::Behaviour* host, SucceededCallback succeeded,
                                             FailedCallback failed, int timeoutMs) {
  if (threadRunning || NTP_SERVER.empty()) return 0;
  timeout = timeoutMs;
  retryCount = 0;
  _threadStart();
  _routine = Engine::StartRoutine(host, WaitForRequest(std::move(succeeded), std::move(failed)));
  if (!_routine) {  // the host cannot run routines: nobody would wait for this attempt
    CloseRequest();
    threadRunning = false;
  }
  return _routine;
}

void NtpRequest::_threadStart() {
  CloseRequest();
  _attempt = std::make_shared<Attempt>(NTP_SERVER[retryCount], timeout);
  threadRunning = true;
  thread = std::thread(&NtpRequest::NetworkRequest, _attempt);
}

void NtpRequest::CloseRequest() {
  if (_attempt) _attempt->Stop();
  if (thread.joinable()) thread.join();
}

void NtpRequest::NetworkRequest(std::shared_ptr<Attempt> attempt) {
  if (attempt->wake[0] < 0) return;  // it could not be stopped early: it does not begin
  addrinfo hints{};
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_DGRAM;
  hints.ai_protocol = IPPROTO_UDP;
  addrinfo* found = nullptr;
  const std::string port = std::to_string(attempt->server.port);
  const int lookup = getaddrinfo(attempt->server.host.c_str(), port.c_str(), &hints, &found);
  if (lookup != 0 || !found) {
    attempt->reason = fmt::format("its name could not be looked up ({})", gai_strerror(lookup));
    return;
  }
  const int fd = attempt->stop ? -1 : socket(AF_INET, SOCK_DGRAM, IPPROTO_UDP);
  if (fd >= 0) {
    Exchange(*attempt, fd, *found);
    close(fd);
  } else if (!attempt->stop) {
    Failed(*attempt, "socket");
  }
  freeaddrinfo(found);
}

void NtpRequest::LogNoAnswer(const NtpServer& server, const Attempt& attempt) const {
  if (attempt.Refused())
    Engine::Log::Warning("Time server {} refused the request: {}.", server.ToString(),
                         attempt.reason);
  else if (attempt.reason.empty())
    Engine::Log::Warning("Time server {} gave no answer within {} ms.", server.ToString(), timeout);
  else
    Engine::Log::Warning("Time server {}: {}; no believable answer came within {} ms.",
                         server.ToString(), attempt.reason, timeout);
}

Engine::Routine NtpRequest::WaitForRequest(SucceededCallback succeeded, FailedCallback failed) {
  for (;;) {
    const int64_t start = _tick();
    bool timedOut = false;
    while (threadRunning && !_attempt->Answered() && !_attempt->Refused()) {
      if (_tick() - start > timeout) {
        timedOut = true;
        break;
      }
      co_await Engine::NextFrame{};
    }
    const DateTime answer = _attempt->Answer();
    const bool answered = !timedOut && !_attempt->Refused();
    CloseRequest();
    threadRunning = false;
    if (answered) {
      if (succeeded) succeeded(answer);
      co_return;
    }
    LogNoAnswer(NTP_SERVER[retryCount], *_attempt);
    if (retryCount >= static_cast<int>(NTP_SERVER.size()) - 1) {
      if (failed) failed();
      co_return;
    }
    ++retryCount;
    _threadStart();
  }
}

}  // namespace MyLib::Time
