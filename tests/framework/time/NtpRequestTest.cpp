/*
 * Runs whole time requests over loopback UDP, against a real chrony server or a scripted
 * responder, and checks the outcome, the warnings logged and the threads and sockets left behind.
 * The network side runs in real time while the request's wait is mostly measured on a tick the
 * test moves by hand, so a timeout comes exactly when a test asks for it. Frames have to be run
 * for a request to get on, which is why the tests wait through RunUntil and RunFor.
 */
#include "framework/time/NtpRequest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/Log.h"
#include "framework/time/NtpResponder.h"
#include "framework/time/TimeFixture.h"
#include "support/ChronyServer.h"
#include "support/Loopback.h"
#include "support/ProcessResources.h"

namespace {

using namespace std::chrono;
using namespace TimeTesting;
using MyLib::Time::DateTime;
using MyLib::Time::NtpRequest;
using MyLib::Time::NtpServer;
using TestSupport::ChronyServer;

DateTime Now() {
  return time_point_cast<milliseconds>(system_clock::now());
}

// Holds the outcome of one request at a time. The callbacks point into the fixture, so a request
// must not outlive it; as locals of the test bodies they end first.
class NtpRequestTest : public TimeFixture {
 protected:
  // Starts `request` with callbacks that record the outcome.
  Engine::RoutineId Start(NtpRequest& request, int timeoutMs = NtpRequest::DefaultTimeout) {
    // The returned id is 0 when nothing was started, as for a request under way or one with no
    // server.
    return request.GetNetworkTime(
        host, [this](DateTime t) { answer = t; }, [this] { ++failures; }, timeoutMs);
  }
  bool Finished() const { return answer.has_value() || failures > 0; }
  // Needed between the cases of a loop: with an old outcome left in place, Finished() would hold
  // before the new request had done anything.
  void Reset() {
    answer.reset();
    failures = 0;
  }
  // Nothing believable has come: the request ends only when its wait runs out.
  void ExpectOnlyATimeout() {
    // The tick stands still here, so a request that ends within these 100 ms has believed a reply
    // it should have refused.
    RunFor(milliseconds(100));
    EXPECT_FALSE(Finished());
    // One tick past the wait is enough for a single attempt; a request with a further server to
    // ask would go on to that one.
    tick += NtpRequest::DefaultTimeout + 1;
    ASSERT_TRUE(RunUntil([&] { return Finished(); }));
    EXPECT_FALSE(answer);
    EXPECT_EQ(failures, 1);
  }

  // The warnings that mention `words`.
  static int WarningsSaying(const std::string& words) {
    return static_cast<int>(
        std::count_if(Engine::Log::Warnings().begin(), Engine::Log::Warnings().end(),
                      [&](const std::string& w) { return w.find(words) != std::string::npos; }));
  }

  std::optional<DateTime> answer;
  // A count and not a flag, so that a failure reported twice shows up as 2.
  int failures = 0;
};

TEST_F(NtpRequestTest, GetsTheTimeFromARealServer) {
  ASSERT_TRUE(ChronyServer::Installed()) << "scripts/setup installs chrony";
  ChronyServer chrony(ChronyServer::Clock::Synchronised);
  ASSERT_TRUE(chrony.Ready());
  NtpRequest request({{"127.0.0.1", chrony.port()}}, Tick());
  ASSERT_NE(Start(request), 0u);
  ASSERT_TRUE(RunUntil([&] { return Finished(); }));
  ASSERT_TRUE(answer) << "failed";
  // Both clocks are this machine's own, so one second leaves ample room for the exchange and the
  // frames.
  EXPECT_LT(std::abs((*answer - Now()).count()), 1000);
  EXPECT_FALSE(request.ThreadRunning());
}

// Its timestamps have wrapped past 2^32 seconds since 1900; they still read as 2040, not 1904.
TEST_F(NtpRequestTest, AServerClockAfter2036IsReadInItsEra) {
  // On the wire this is 2240000000 + 2208988800 - 2^32 = 154021504 s. The top bit is clear, which
  // puts it in the era after 2036. The value must match the start time given to the server below.
  const DateTime serverStart{seconds{2240000000}};  // 2040-12-24 22:13:20 UTC
  ChronyServer chrony(ChronyServer::Clock::Synchronised, "@2240000000");
  ASSERT_TRUE(chrony.Ready());
  NtpRequest request({{"127.0.0.1", chrony.port()}}, Tick());
  Start(request);
  ASSERT_TRUE(RunUntil([&] { return Finished(); }));
  ASSERT_TRUE(answer);
  EXPECT_GE(*answer, serverStart);
  EXPECT_LT(*answer, serverStart + minutes(1));
}

TEST_F(NtpRequestTest, AnUnsynchronisedServerIsNotBelieved) {
  ChronyServer chrony(ChronyServer::Clock::Unsynchronised);
  ASSERT_TRUE(chrony.Ready());
  // The leap indicator is the top two bits of the first byte. Seeing 3 here proves that the
  // failure below comes from a refused reply and not from a silent server.
  ASSERT_EQ(chrony.FirstReply().at(0) >> 6, 3) << "it answers, as unsynchronised";
  NtpRequest request({{"127.0.0.1", chrony.port()}});  // real time: it answers within the wait
  Start(request, 300);
  ASSERT_TRUE(RunUntil([&] { return Finished(); }));
  EXPECT_FALSE(answer);
  EXPECT_EQ(failures, 1);
  // The refusal is logged once, and the timeout that then ends the attempt does not add that there
  // was no answer.
  EXPECT_EQ(
      WarningsSaying("its reply was refused: the server is unsynchronised (leap indicator 3)"), 1);
  EXPECT_EQ(WarningsSaying("gave no answer"), 0);
}

// Nothing listens on either port: each attempt ends on the refusal, not on its wait. The
// hand-driven tick never moves, so the request could not finish by timing out.
TEST_F(NtpRequestTest, AClosedPortEndsItsAttemptAtOnce) {
  const NtpServer first{"127.0.0.1", TestSupport::FreeLoopbackPort()};
  const NtpServer second{"127.0.0.1", TestSupport::FreeLoopbackPort()};
  NtpRequest request({first, second}, Tick());
  const auto begin = steady_clock::now();
  Start(request);
  ASSERT_TRUE(RunUntil([&] { return Finished(); }));
  const auto took = duration_cast<milliseconds>(steady_clock::now() - begin);
  RecordProperty("two_refused_attempts_ms", static_cast<int>(took.count()));
  std::cout << "two refused attempts took " << took.count() << " ms (each may wait "
            << NtpRequest::DefaultTimeout << " ms)\n";
  EXPECT_LT(took, milliseconds(NtpRequest::DefaultTimeout)) << "well under one full wait";
  EXPECT_FALSE(answer);
  EXPECT_EQ(failures, 1);
  // A warning for each server also shows that the first refusal moved the request on to the
  // second.
  for (const NtpServer& s : {first, second})
    EXPECT_EQ(
        WarningsSaying("Time server " + s.ToString() +
                       " refused the request: nothing listens on port " + std::to_string(s.port)),
        1);
  EXPECT_EQ(WarningsSaying("gave no answer"), 0);
}

TEST_F(NtpRequestTest, SilentServersTimeOutInTurn) {
  NtpResponder first, second;  // never answer
  NtpRequest request({first.Server(), second.Server()});
  const auto begin = steady_clock::now();
  Start(request, 200);
  ASSERT_TRUE(RunUntil([&] { return Finished(); }));
  // Two waits of 200 ms on the real clock, one after the other; asking both servers at once would
  // end in about half that.
  EXPECT_GE(steady_clock::now() - begin, milliseconds(400));
  EXPECT_EQ(failures, 1);
  EXPECT_EQ(first.Requests(), 1);
  EXPECT_EQ(second.Requests(), 1);
}

struct BadReply {
  std::string name;
  std::function<Bytes(const Bytes& request)> make;
  std::string refusal;  // the reason logged; empty when it is believed
};

TEST_F(NtpRequestTest, OnlyATrueAnswerToThisRequestCounts) {
  // Each case starts from a reply that would be believed and spoils one thing, so no other rule
  // can be the cause of the refusal. The inner function keeps its own copy of the edit, as the
  // parameter is gone by the time it runs.
  const auto edited = [](std::function<void(Bytes&)> edit) {
    return [edit](const Bytes& request) {
      Bytes r = GoodReply(request, NewYear);
      edit(r);
      return r;
    };
  };
  const std::vector<BadReply> cases = {
      {"a good answer", edited([](Bytes&) {}), ""},
      {"a short datagram", edited([](Bytes& r) { r.resize(40); }), "a short packet of 40 bytes"},
      {"the request echoed back (mode 3)", [](const Bytes& request) { return request; },
       "mode 3 (client)"},
      {"a broadcast (mode 5)", edited([](Bytes& r) { r[0] = 0x25; }), "mode 5 (broadcast)"},
      {"leap indicator 3", edited([](Bytes& r) { r[0] |= 0xC0; }),
       "the server is unsynchronised (leap indicator 3)"},
      {"stratum 0", edited([](Bytes& r) { r[1] = 0; }), "stratum 0"},
      {"stratum 16", edited([](Bytes& r) { r[1] = 16; }), "stratum 16"},
      {"a wrong originate time", edited([](Bytes& r) { r[28] ^= 0x55; }),
       "its originate time is not this request's"},
      {"a zero transmit time", edited([](Bytes& r) { std::fill(r.begin() + 40, r.end(), 0); }),
       "a zero transmit time"},
  };
  for (const BadReply& c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    NtpResponder server([&c](int, const Bytes& request) { return c.make(request); });
    NtpRequest request({server.Server()}, Tick());
    Start(request);
    ASSERT_TRUE(server.WaitForRequests(1));
    // Drops what earlier cases logged, so that the counts below belong to this case alone.
    Engine::Log::ClearCaptured();
    if (c.refusal.empty()) {
      ASSERT_TRUE(RunUntil([&] { return Finished(); }));
      EXPECT_EQ(answer, NewYear);
    } else {
      // A refused reply does not end the attempt: the request goes on listening until its wait is
      // over, and a true answer could still come.
      ExpectOnlyATimeout();
      EXPECT_EQ(WarningsSaying("Time server " + server.Server().ToString() +
                               ": its reply was refused: " + c.refusal),
                1);
      EXPECT_EQ(WarningsSaying("gave no answer"), 0);
    }
  }
}

// The first server answers only once its turn is over, while the second is asked.
TEST_F(NtpRequestTest, ALateAnswerNeverCountsForTheNextServer) {
  for (const bool secondAnswers : {false, true}) {
    SCOPED_TRACE(secondAnswers ? "the second server answers" : "only the late answer comes");
    Reset();
    NtpResponder server;  // answers only when told
    // The same server stands in the list twice, so one responder sees both attempts, as requests 0
    // and 1, and can answer either.
    NtpRequest request({server.Server(), server.Server()}, Tick());
    Start(request);
    ASSERT_TRUE(server.WaitForRequests(1));
    // Ends the first attempt's wait without spending that time; the frames that follow let the
    // request turn to the second server.
    tick += 3001;
    RunUntil([&] { return server.Requests() == 2; });
    ASSERT_EQ(server.Requests(), 2);
    // The late answer, to the first attempt's port and to the second's.
    server.SendTo(0, GoodReply(server.Request(0), NewYear));
    // This one reaches the right port but carries request 0's transmit time as its originate, so
    // only that check can turn it away.
    server.SendTo(1, GoodReply(server.Request(0), NewYear));
    // One hour later than the late answers, so the time received tells which reply was believed.
    if (secondAnswers) server.SendTo(1, GoodReply(server.Request(1), NewYear + hours(1)));
    if (secondAnswers) {
      ASSERT_TRUE(RunUntil([&] { return Finished(); }));
      EXPECT_EQ(answer, NewYear + hours(1));
    } else {
      ExpectOnlyATimeout();
    }
  }
}

TEST_F(NtpRequestTest, ARequestUnderWayCannotBeStartedAgain) {
  NtpResponder server;
  NtpRequest request({server.Server()}, Tick());
  EXPECT_NE(Start(request), 0u);
  EXPECT_TRUE(request.ThreadRunning());
  EXPECT_EQ(Start(request), 0u);
  ASSERT_TRUE(server.WaitForRequests(1));
  // Time for a second datagram to arrive, had the refused start sent one.
  RunFor(milliseconds(20));
  EXPECT_EQ(server.Requests(), 1);
}

TEST_F(NtpRequestTest, ARequestWithNoServerSendsNothing) {
  NtpRequest request({}, Tick());
  const int sockets = TestSupport::SocketCount();
  EXPECT_EQ(Start(request), 0u);
  EXPECT_FALSE(request.ThreadRunning());
  EXPECT_EQ(TestSupport::SocketCount(), sockets);
}

// A stuck attempt is ended through its own wait, not by closing the socket under it.
TEST_F(NtpRequestTest, EndingARequestLeavesNoThreadAndNoSocket) {
  NtpResponder server;
  // Taken with the responder already up, since it has a thread and a socket of its own. What is
  // added later is the request's.
  const int threads = TestSupport::ThreadCount();
  const int sockets = TestSupport::SocketCount();
  for (const bool destroy : {false, true}) {
    SCOPED_TRACE(destroy ? "destroyed" : "closed");
    auto request = std::make_unique<NtpRequest>(std::vector<NtpServer>{server.Server()}, Tick());
    Start(*request);
    // The responder serves both rounds and its count runs on, so the second round waits for 2.
    ASSERT_TRUE(server.WaitForRequests(destroy ? 2 : 1));
    EXPECT_EQ(TestSupport::ThreadCount(), threads + 1);
    EXPECT_EQ(TestSupport::SocketCount(), sockets + 1);
    const auto begin = steady_clock::now();
    if (destroy) {
      request.reset();
    } else {
      request->CloseRequest();
    }
    // The responder never answers, so an end that merely waited for the receive to give up would
    // show here as a long delay.
    EXPECT_LT(steady_clock::now() - begin, milliseconds(1000)) << "it waited out the receive";
    EXPECT_EQ(TestSupport::ThreadCount(), threads);
    EXPECT_EQ(TestSupport::SocketCount(), sockets);
    Frames(2);  // a destroyed request's waiting routine is gone with it
    if (destroy) continue;
    // Closing does not silence the request: its routine lives on, and once the tick has passed the
    // wait the failure is reported, once.
    tick += 3001;
    ASSERT_TRUE(RunUntil([&] { return Finished(); }));
    EXPECT_EQ(failures, 1);
  }
}

}  // namespace
