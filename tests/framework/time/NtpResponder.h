#pragma once
// An SNTP server in the test process, on 127.0.0.1, for answers a real server
// will not give: each request is answered by a function (or not at all), and
// any datagram can be sent later to where a given request came from.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "framework/time/NtpPacket.h"
#include "support/Loopback.h"

namespace TimeTesting {

using Bytes = std::vector<uint8_t>;

// A synchronised server's answer to `request`, telling the time `t`.
inline Bytes GoodReply(const Bytes& request, MyLib::Time::DateTime t) {
  Bytes r(48, 0);
  r[0] = 0x24;  // leap 0, version 4, mode 4
  r[1] = 2;
  if (request.size() >= 48) std::copy(request.begin() + 40, request.begin() + 48, r.begin() + 24);
  const MyLib::Time::NtpPacket stamp =
      MyLib::Time::BuildNtpRequest(MyLib::Time::EncodeNtpTimestamp(t));
  std::copy(stamp.begin() + 40, stamp.end(), r.begin() + 40);
  return r;
}

class NtpResponder {
 public:
  // The answer to the n-th request (from 0), or nothing to stay silent.
  using Answer = std::function<std::optional<Bytes>(int n, const Bytes& request)>;

  explicit NtpResponder(Answer answer = {}) : _answer(std::move(answer)) {
    _fd = TestSupport::BindLoopbackUdp(_port);
    _thread = std::thread([this] { Serve(); });
  }
  ~NtpResponder() {
    _stop = true;
    _thread.join();
    close(_fd);
  }
  NtpResponder(const NtpResponder&) = delete;
  NtpResponder& operator=(const NtpResponder&) = delete;

  uint16_t port() const { return _port; }
  MyLib::Time::NtpServer Server() const { return {"127.0.0.1", _port}; }

  int Requests() const {
    std::lock_guard lock(_mutex);
    return static_cast<int>(_sources.size());
  }
  // Waits (real time) until `n` requests have come in.
  bool WaitForRequests(int n, std::chrono::milliseconds limit = std::chrono::seconds(5)) const {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (Requests() < n) {
      if (std::chrono::steady_clock::now() > end) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }
  // Sends `bytes` to where request n came from.
  void SendTo(int n, const Bytes& bytes) {
    sockaddr_in to;
    {
      std::lock_guard lock(_mutex);
      to = _sources.at(static_cast<size_t>(n));
    }
    sendto(_fd, bytes.data(), bytes.size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof to);
  }
  Bytes Request(int n) const {
    std::lock_guard lock(_mutex);
    return _requests.at(static_cast<size_t>(n));
  }

 private:
  void Serve() {
    while (!_stop) {
      pollfd p{_fd, POLLIN, 0};
      if (poll(&p, 1, 10) <= 0) continue;
      uint8_t buffer[512];
      sockaddr_in from{};
      socklen_t len = sizeof from;
      const ssize_t n =
          recvfrom(_fd, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr*>(&from), &len);
      if (n < 0) continue;
      const Bytes request(buffer, buffer + n);
      int index;
      {
        std::lock_guard lock(_mutex);
        index = static_cast<int>(_sources.size());
        _sources.push_back(from);
        _requests.push_back(request);
      }
      if (!_answer) continue;
      if (auto reply = _answer(index, request))
        sendto(_fd, reply->data(), reply->size(), 0, reinterpret_cast<sockaddr*>(&from), len);
    }
  }

  Answer _answer;
  int _fd = -1;
  uint16_t _port = 0;
  std::atomic<bool> _stop{false};
  std::thread _thread;
  mutable std::mutex _mutex;
  std::vector<sockaddr_in> _sources;
  std::vector<Bytes> _requests;
};

}  // namespace TimeTesting
