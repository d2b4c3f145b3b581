/*
 * Checks how TimeValidator judges the device's clock against network time and tells its listeners.
 * A validator from Make starts by itself on the next frame, asks its servers in turn, compares the
 * answer with deviceClock and ends as Succeeded or Failed. Listeners then hear the result, except
 * after an offline start, and `heard` keeps what they heard in order. Waits run on the fixture's
 * tick, while replies cross the loopback address in real time. Settings such as deviceClock must
 * be in place before the first frame, so tests make them right after Make.
 */
#include "framework/time/TimeValidator.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/platform/Log.h"
#include "framework/time/NtpResponder.h"
#include "framework/time/TimeFixture.h"
#include "support/ChronyServer.h"
#include "support/ProcessResources.h"

namespace {

using namespace std::chrono;
using namespace TimeTesting;
using namespace MyLib::Time;
using TestSupport::ChronyServer;
using Result = TimeValidationResult;

class TimeValidatorTest : public TimeFixture {
 protected:
  // A validator on its own object, asking `servers`; it begins on the next frame.
  TimeValidator* Make(std::vector<NtpServer> servers) {
    // The component lives and dies with its object, so a test ends a validator by destroying
    // v->gameObject().
    auto* v = Engine::GameObject::Create("TimeValidator")->AddComponent<TimeValidator>();
    v->servers = std::move(servers);
    v->tickClock = Tick();
    return v;
  }
  TimeValidator::Callback Listener(std::string name) {
    // The name is copied into the callback, which runs long after this function has returned. The
    // fixture must still exist then, as `heard` belongs to it.
    return [this, name](Result r) { heard.push_back(name + ":" + std::string(ToString(r))); };
  }
  // True after a failure as well, so tests go on to check the state or the result.
  bool Done(TimeValidator* v) const { return v->State() != TimeValidateState::Requesting; }

  std::vector<std::string> heard;
};

TEST_F(TimeValidatorTest, ARealServerAgreesWithThisMachinesClock) {
  ChronyServer chrony(ChronyServer::Clock::Synchronised);
  ASSERT_TRUE(chrony.Ready());
  TimeValidator* v = Make({{"127.0.0.1", chrony.port()}});
  // This adds a listener and is not what starts the work; a validator without listeners validates
  // too.
  v->TimeValidation(Listener("a"));
  ASSERT_TRUE(RunUntil([&] { return Done(v); }));
  const TimeValidationStatus status = v->LastValidation();
  EXPECT_EQ(status.state, TimeValidateState::Succeeded);
  EXPECT_EQ(status.result, Result::Success);
  // The offset is optional, and reading it when empty would be undefined, hence ASSERT and not
  // EXPECT.
  ASSERT_TRUE(status.offsetMilliseconds);
  // No deviceClock is set, so this machine's clock is compared with the one chrony serves from it.
  EXPECT_LT(std::abs(*status.offsetMilliseconds), 1000);
  EXPECT_EQ(heard, std::vector<std::string>{"a:Success"});
}

// A positive deviceAhead means that the device shows a later time than the server.
struct Skew {
  milliseconds deviceAhead;
  Result result;
};

TEST_F(TimeValidatorTest, TheDeviceClockIsJudgedAgainstTheTolerance) {
  // The limit itself is allowed: 300000 ms passes and 300001 ms does not. Ahead and behind have
  // different results.
  const std::vector<Skew> cases = {
      {minutes(4), Result::Success},
      {-minutes(4), Result::Success},
      {minutes(5), Result::Success},
      {minutes(5) + milliseconds(1), Result::HardwareTimeShiftLater},
      {minutes(6), Result::HardwareTimeShiftLater},
      {-minutes(6), Result::HardwareTimeShiftFaster},
  };
  NtpResponder server([](int, const Bytes& request) { return GoodReply(request, NewYear); });
  for (const Skew& c : cases) {
    SCOPED_TRACE(c.deviceAhead.count());
    TimeValidator* v = Make({server.Server()});
    v->deviceClock = [&c] { return NewYear + c.deviceAhead; };
    ASSERT_TRUE(RunUntil([&] { return Done(v); }));
    EXPECT_EQ(v->Result(), c.result);
    EXPECT_EQ(v->State(), c.result == Result::Success ? TimeValidateState::Succeeded
                                                      : TimeValidateState::Failed);
    // The offset is server minus device, so its sign is opposite to deviceAhead: six minutes ahead
    // reads as -360000.
    EXPECT_EQ(v->LastValidation().offsetMilliseconds, -c.deviceAhead.count());
    // Each case has a fresh validator. The old one is gone after one more frame, so two are not at
    // work together.
    Engine::Destroy(v->gameObject());
    Frames(1);
  }
}

TEST_F(TimeValidatorTest, ToleranceComesFromTheTuningAsset) {
  NtpResponder server([](int, const Bytes& request) { return GoodReply(request, NewYear); });
  TimeValidator* v = Make({});
  // An asset with its default values gives five minutes and no server. The test then replaces
  // both, before the first frame starts the validation.
  TimeValidationParameter parameter;
  v->Configure(&parameter);
  EXPECT_EQ(v->boundaryMinutes, 5);
  EXPECT_TRUE(v->servers.empty());
  v->servers = {server.Server()};
  v->boundaryMinutes = 10;
  // Six minutes would fail with the default of five. Success shows that boundaryMinutes is what
  // the judgement uses.
  v->deviceClock = [] { return NewYear + minutes(6); };
  ASSERT_TRUE(RunUntil([&] { return Done(v); }));
  EXPECT_EQ(v->Result(), Result::Success);
}

TEST_F(TimeValidatorTest, ListenersHearTheResultInOrderAndCanCancel) {
  NtpResponder server;  // answers when told
  TimeValidator* v = Make({server.Server()});
  v->deviceClock = [] { return NewYear; };
  auto a = v->TimeValidation(Listener("a"));
  auto b = v->TimeValidation(Listener("b"));
  auto c = v->TimeValidation(Listener("c"));
  ASSERT_TRUE(a && b && c);
  // Taken out before there is a result, so "b" must be missing below while the others keep their
  // order.
  b->Remove();
  b->Remove();  // does nothing: a and c stay
  // The request goes out once a frame has run, so waiting for it before this would be in vain.
  Frames(1);
  ASSERT_TRUE(server.WaitForRequests(1));
  server.SendTo(0, GoodReply(server.Request(0), NewYear));
  ASSERT_TRUE(RunUntil([&] { return Done(v); }));
  EXPECT_EQ(heard, (std::vector<std::string>{"a:Success", "c:Success"}));
  // With the result known, the callback runs inside the call. Null comes back because there is
  // nothing left to cancel.
  EXPECT_EQ(v->TimeValidation(Listener("late")), nullptr);
  EXPECT_EQ(heard.back(), "late:Success");
  a->Remove();  // after the fact: nothing to take out, nothing called
  EXPECT_EQ(heard.size(), 3u);
}

// No server answers: each request tries both servers, waiting five times longer each time.
TEST_F(TimeValidatorTest, SilentServersAreAskedOnTheGrowingSchedule) {
  NtpResponder first, second;
  TimeValidator* v = Make({first.Server(), second.Server()});
  v->TimeValidation(Listener("a"));
  const int64_t begin = tick;
  std::vector<int64_t> dropped;  // tick of each server given up
  Frames(1);
  while (!Done(v) && dropped.size() < 6) {
    // Odd attempts go to the first server and even ones to the second. Attempt n is request (n +
    // 1) / 2 at its server: attempt 5 is the first server's third.
    const int asked = static_cast<int>(dropped.size()) + 1;  // attempts begun, counting this one
    NtpResponder& now = asked % 2 ? first : second;
    // The tick stands still until the attempt has reached its server, so no part of a wait passes
    // before the request is out.
    ASSERT_TRUE(RunUntil([&] { return now.Requests() >= (asked + 1) / 2; }));
    tick += 500;
    runtime->Frame(Engine::Runtime::HeadlessFrame);
    // One warning is logged for each server given up, so a longer list marks the tick at which
    // that happened.
    if (Engine::Log::Warnings().size() > dropped.size()) dropped.push_back(tick);
  }
  Frames(1);  // the validation notices that its last request has ended
  EXPECT_EQ(v->Result(), Result::TimeOut);
  EXPECT_EQ(heard, std::vector<std::string>{"a:TimeOut"});
  EXPECT_EQ(first.Requests(), 3);
  EXPECT_EQ(second.Requests(), 3);
  ASSERT_EQ(dropped.size(), 6u);
  // Two servers for each of three requests: 3000, then 5 * 3000 = 15000, then 5 * 15000 = 75000.
  const std::vector<int64_t> waits = {3000, 3000, 15000, 15000, 75000, 75000};
  int64_t start = begin;
  for (size_t i = 0; i < waits.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_GT(dropped[i] - start, waits[i]);
    // The tick moves in steps of 500, so the end of a wait is seen up to one step late. A wait of
    // 3000 must be exceeded, so it ends at 3500.
    EXPECT_LE(dropped[i] - start, waits[i] + 500);
    EXPECT_NE(Engine::Log::Warnings()[i].find(std::to_string(waits[i]) + " ms"), std::string::npos);
    // The next server's wait is measured from the moment the previous one was given up.
    start = dropped[i];
  }
}

TEST_F(TimeValidatorTest, WithoutANetworkNothingIsSent) {
  NtpResponder server([](int, const Bytes& request) { return GoodReply(request, NewYear); });
  // Set before the first frame, when the validator looks for a network. The responder would
  // answer, so silence here is the validator's choice.
  bridge->networkReachable = false;
  const int sockets = TestSupport::SocketCount();
  TimeValidator* v = Make({server.Server()});
  v->TimeValidation(Listener("a"));
  RunFor(milliseconds(50));
  EXPECT_EQ(v->State(), TimeValidateState::Failed);
  EXPECT_EQ(v->Result(), Result::OffLine);
  EXPECT_TRUE(heard.empty()) << "an offline start leaves listeners waiting";
  EXPECT_EQ(server.Requests(), 0);
  EXPECT_EQ(TestSupport::SocketCount(), sockets);
  EXPECT_EQ(ToString(v->LastValidation()), "OffLine");
}

TEST_F(TimeValidatorTest, WithoutAServerNothingIsSent) {
  const int sockets = TestSupport::SocketCount();
  const int threads = TestSupport::ThreadCount();
  TimeValidator* v = Make({});
  // Two frames are enough, as there is no reply or wait to sit through. An empty server list ends
  // with the same result as a missing network.
  Frames(2);
  EXPECT_EQ(v->Result(), Result::OffLine);
  EXPECT_EQ(TestSupport::SocketCount(), sockets);
  EXPECT_EQ(TestSupport::ThreadCount(), threads);
}

// Pausing stops the validation under way; listeners then wait for the one after the return.
TEST_F(TimeValidatorTest, PauseStopsTheWorkAndResumeValidatesAgain) {
  // The return type is written out because the two returns differ in type. Leaving request 0
  // unanswered keeps the first validation under way until the pause.
  NtpResponder server([](int n, const Bytes& request) -> std::optional<Bytes> {
    if (n == 0) return std::nullopt;
    return GoodReply(request, NewYear);
  });
  const int threads = TestSupport::ThreadCount();
  const int sockets = TestSupport::SocketCount();
  TimeValidator* v = Make({server.Server()});
  v->deviceClock = [] { return NewYear; };
  v->TimeValidation(Listener("before"));
  Frames(1);
  ASSERT_TRUE(server.WaitForRequests(1));
  EXPECT_EQ(TestSupport::ThreadCount(), threads + 1);
  Engine::Application::NotifyPause(true);
  // No frame runs between the pause and these checks, so the worker and its socket are gone by the
  // time NotifyPause returns.
  EXPECT_EQ(TestSupport::ThreadCount(), threads);
  EXPECT_EQ(TestSupport::SocketCount(), sockets);
  // A pause is not a result. The state stays Requesting, so a listener added now is kept for later
  // instead of being called at once.
  EXPECT_EQ(v->State(), TimeValidateState::Requesting);
  v->TimeValidation(Listener("paused"));
  // More than the longest wait of 75000, so a wait still running would show up as a timeout or a
  // new request.
  tick += 100000;
  RunFor(milliseconds(30));
  EXPECT_TRUE(heard.empty());
  EXPECT_EQ(server.Requests(), 1);
  Engine::Application::NotifyPause(false);
  ASSERT_TRUE(RunUntil([&] { return Done(v); }));
  EXPECT_EQ(v->Result(), Result::Success);
  EXPECT_EQ(heard, (std::vector<std::string>{"before:Success", "paused:Success"}));
  // One request before the pause and one after the return. The second is answered and serves both
  // listeners.
  EXPECT_EQ(server.Requests(), 2);
}

TEST_F(TimeValidatorTest, DestroyingItLeavesNoThreadAndNoSocket) {
  NtpResponder server;
  const int threads = TestSupport::ThreadCount();
  const int sockets = TestSupport::SocketCount();
  TimeValidator* v = Make({server.Server()});
  Frames(1);
  // The request must be out, or there would be no worker to clean up. The tick is not moved, so
  // the wait cannot end by itself.
  ASSERT_TRUE(server.WaitForRequests(1));
  EXPECT_EQ(TestSupport::SocketCount(), sockets + 1);
  Engine::Destroy(v->gameObject());
  Frames(1);
  EXPECT_EQ(TestSupport::ThreadCount(), threads);
  EXPECT_EQ(TestSupport::SocketCount(), sockets);
}

// While requesting, the text is just the state. After that it is the result, followed by the
// offset if there is one, with a plus sign written for positive values.
TEST_F(TimeValidatorTest, StatusReadsAsTheOverlayShowsIt) {
  EXPECT_EQ(ToString(TimeValidationStatus{}), "Requesting");
  EXPECT_EQ(ToString({TimeValidateState::Succeeded, Result::Success, 12}),
            "Success (offset +12 ms)");
  EXPECT_EQ(ToString({TimeValidateState::Failed, Result::HardwareTimeShiftLater, -360000}),
            "HardwareTimeShiftLater (offset -360000 ms)");
  EXPECT_EQ(ToString({TimeValidateState::Failed, Result::TimeOut, std::nullopt}), "TimeOut");
}

}  // namespace
