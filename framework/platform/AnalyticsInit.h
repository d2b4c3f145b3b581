#pragma once
/// \file
/// Brings up analytics and the social platform's app events after start-up.
/// Analytics starts in Start, or (on an iPhone) on the frame after the user
/// answers the tracking-permission request. Every return from the background
/// counts as another app activation.
#include "engine/core/Component.h"
#include "engine/platform/Analytics.h"

class AnalyticsInit : public Engine::Behaviour, public Engine::TrackingListener {
 public:
  void InitAnalytics();
  void SocialInit();

  void TrackingListenerNotDetermined() override { _attDone = true; }
  void TrackingListenerRestricted() override { _attDone = true; }
  void TrackingListenerDenied() override { _attDone = true; }
  void TrackingListenerAuthorized() override { _attDone = true; }

  void Awake() override { SocialInit(); }
  void Start() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;

 private:
  bool _attDone = false;
};
