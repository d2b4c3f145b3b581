#pragma once
// A headless engine whose device reports a network, a behaviour to host
// routines, and a hand-driven tick clock. The workers of the requests run on
// real time, so frames are interleaved with short real pauses.
#include <chrono>
#include <memory>
#include <thread>

#include "engine/core/GameObject.h"
#include "engine/platform/DesktopAndroidBridge.h"
#include "engine/platform/Services.h"
#include "framework/time/NtpRequest.h"
#include "support/EngineFixture.h"

namespace TimeTesting {

using TestSupport::Host;

// The moment the time tests start from.
inline const MyLib::Time::DateTime NewYear{std::chrono::sys_days{std::chrono::year{2024} / 1 / 1}};

class TimeFixture : public TestSupport::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    auto b = std::make_unique<Engine::DesktopAndroidBridge>();
    b->networkReachable = true;
    bridge = b.get();
    Engine::Services::Provide(std::move(b));
    host = Engine::GameObject::Create("host")->AddComponent<Host>();
  }

  MyLib::Time::NtpRequest::TickSource Tick() {
    return [this] { return tick; };
  }

  // Frames until `done` holds or `limit` of real time has passed.
  template <class Pred>
  bool RunUntil(Pred done, std::chrono::milliseconds limit = std::chrono::seconds(5)) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
      if (std::chrono::steady_clock::now() > end) return false;
      runtime->Frame(Engine::Runtime::HeadlessFrame);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }
  // Frames for `span` of real time, for things that must not happen.
  void RunFor(std::chrono::milliseconds span) {
    RunUntil([] { return false; }, span);
  }

  Engine::DesktopAndroidBridge* bridge = nullptr;
  Host* host = nullptr;
  int64_t tick = 1'000'000;
};

}  // namespace TimeTesting
