/*
 * Starts app events on waking and on each resume, and analytics either directly or, on an iPhone,
 * through a flag that the permission callbacks set and Update consumes.
 */
#include "framework/platform/AnalyticsInit.h"

#include "engine/platform/DevicePlatform.h"
#include "engine/platform/Services.h"

void AnalyticsInit::InitAnalytics() {
  Engine::Services::Analytics().Initialize();
}

void AnalyticsInit::SocialInit() {
  Engine::AppEvents& events = Engine::Services::AppEvents();
  if (events.IsInitialized()) {
    events.ActivateApp();
  } else {
    // Activation waits for the callback, because the service is not yet initialized here.
    events.Initialize([] { Engine::Services::AppEvents().ActivateApp(); });
  }
}

void AnalyticsInit::Start() {
  if (Engine::CurrentDevicePlatform() == Engine::DevicePlatform::IPhone) {
    Engine::Services::Analytics().RequestTrackingAuthorization(*this);
  } else {
    InitAnalytics();
  }
}

void AnalyticsInit::Update() {
  // A listener answer only marks it; the service starts here, in the frame loop.
  if (!_attDone) return;
  // Cleared so that one answer starts analytics once.
  _attDone = false;
  InitAnalytics();
}

void AnalyticsInit::OnApplicationPause(bool paused) {
  if (!paused) SocialInit();
}
