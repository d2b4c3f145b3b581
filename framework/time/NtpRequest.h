#pragma once
/// \file
/// One network-time request: asks the configured servers in turn, each for up
/// to `timeout` ms, and reports the first believable answer on the main thread.
///
/// Each attempt runs the name lookup and the UDP exchange on a worker thread of
/// its own, with its own socket, stop signal and result, so an answer that
/// comes too late is thrown away with its attempt and never counts for the
/// next server. A port that refuses the request (nothing listens there) ends
/// the attempt at once; every attempt that brings no answer is logged with its
/// reason. The worker waits with poll() on its socket and on the stop
/// signal; CloseRequest raises the signal and joins it. Nothing closes a socket
/// another thread is blocked on. A name lookup cannot be interrupted: a worker
/// still inside one is joined when its lookup returns.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "engine/core/Routine.h"
#include "framework/time/NtpPacket.h"

namespace Engine {
class Behaviour;
}

namespace MyLib::Time {

class NtpRequest {
 public:
  static constexpr int DefaultTimeout = 3000;
  using TickSource = std::function<int64_t()>;  // milliseconds since system start
  using SucceededCallback = std::function<void(DateTime)>;
  using FailedCallback = std::function<void()>;

  explicit NtpRequest(std::vector<NtpServer> servers, TickSource tick = {});
  ~NtpRequest();
  NtpRequest(const NtpRequest&) = delete;
  NtpRequest& operator=(const NtpRequest&) = delete;

  // Starts with the first server and runs the waiting routine on `host`;
  // 0 (and nothing done) while an attempt is in progress or with no server.
  Engine::RoutineId GetNetworkTime(Engine::Behaviour* host, SucceededCallback succeeded,
                                   FailedCallback failed, int timeoutMs = DefaultTimeout);
  // Ends the current attempt: the worker is told to stop and joined.
  void CloseRequest();

  bool ThreadRunning() const { return threadRunning.load(); }

  struct Attempt;  // one attempt's state, shared by the main thread and its worker

 private:
  void _threadStart();
  Engine::Routine WaitForRequest(SucceededCallback succeeded, FailedCallback failed);
  void LogNoAnswer(const NtpServer& server, const Attempt& attempt) const;
  static void NetworkRequest(std::shared_ptr<Attempt> attempt);

  std::vector<NtpServer> NTP_SERVER;
  TickSource _tick;
  std::shared_ptr<Attempt> _attempt;  // the current attempt's state, shared with its worker
  std::thread thread;
  std::atomic<bool> threadRunning{false};
  int timeout = DefaultTimeout;
  int retryCount = 0;
  Engine::RoutineId _routine = 0;
};

}  // namespace MyLib::Time
