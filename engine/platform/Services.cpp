/*
 * Keeps one bridge, one analytics and one app-events object in a single shared state. Open fills
 * all three, Provide swaps one, and an accessor that finds its slot empty fills it with a default
 * first. A returned reference therefore lasts only until Open, Close or Provide replaces that
 * object.
 */
#include "engine/platform/Services.h"

#include "engine/platform/DesktopAndroidBridge.h"
#include "engine/platform/Web.h"

namespace Engine {

#ifdef __ANDROID__
std::unique_ptr<AndroidBridge> MakeJniAndroidBridge();
#endif

namespace Services {

namespace {

struct State {
  std::unique_ptr<AndroidBridge> bridge;
  std::unique_ptr<Engine::Analytics> analytics;
  std::unique_ptr<Engine::AppEvents> events;
};

// Built on the first call, so it is ready whichever caller comes first.
State& S() {
  static State s;
  return s;
}

// `headless` only chooses the vibration backend; the Android branch does not look at it.
std::unique_ptr<AndroidBridge> DefaultBridge(bool headless) {
#ifdef __ANDROID__
  return MakeJniAndroidBridge();
#elif defined(__EMSCRIPTEN__)
  return std::make_unique<DesktopAndroidBridge>(headless ? std::make_unique<NullVibration>()
                                                         : Web::MakeBrowserVibration());
#else
  return std::make_unique<DesktopAndroidBridge>(headless ? std::make_unique<NullVibration>()
                                                         : MakeControllerRumble());
#endif
}

}  // namespace

void Open(bool headless, const std::string& dataDir) {
  State& s = S();
  s.bridge = DefaultBridge(headless);
  if (headless) {
    s.analytics = std::make_unique<NullAnalytics>();
    s.events = std::make_unique<NullAppEvents>();
  } else {
    s.analytics = std::make_unique<JsonLinesAnalytics>(dataDir);
    s.events = std::make_unique<JsonLinesAppEvents>(dataDir);
  }
}

// Releases in the reverse order of Open. An accessor called afterwards makes a new default object
// instead of failing.
void Close() {
  State& s = S();
  s.events.reset();
  s.analytics.reset();
  s.bridge.reset();
}

// Asked outside a Runtime (tools, a test without one): the quiet forms.
AndroidBridge& Android() {
  if (!S().bridge) S().bridge = DefaultBridge(true);
  return *S().bridge;
}
Engine::Analytics& Analytics() {
  if (!S().analytics) S().analytics = std::make_unique<NullAnalytics>();
  return *S().analytics;
}
Engine::AppEvents& AppEvents() {
  if (!S().events) S().events = std::make_unique<NullAppEvents>();
  return *S().events;
}

// Destroys the bridge held before. Passing null empties the slot, and the next Android() call
// fills it again.
void Provide(std::unique_ptr<AndroidBridge> bridge) {
  S().bridge = std::move(bridge);
}
void Provide(std::unique_ptr<Engine::Analytics> analytics) {
  S().analytics = std::move(analytics);
}
void Provide(std::unique_ptr<Engine::AppEvents> events) {
  S().events = std::move(events);
}

}  // namespace Services
}  // namespace Engine
