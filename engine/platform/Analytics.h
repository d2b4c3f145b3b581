#pragma once
/// \file
/// The analytics service and the social platform's app-events service, each
/// with a do-nothing form (headless runs) and a desktop form that appends one
/// JSON object per line to a file in the data directory:
///   {"event": "progression", "status": "Start", "name": "Level_007", "time":
///   "2024-05-01T10:00:00.123Z"}
#include <filesystem>
#include <functional>
#include <string>

namespace Engine {

enum class ProgressionStatus : int32_t { Undefined = 0, Start = 1, Complete = 2, Fail = 3 };

// Hears the answer to a tracking-permission request.
class TrackingListener {
 public:
  virtual ~TrackingListener() = default;
  virtual void TrackingListenerNotDetermined() = 0;
  virtual void TrackingListenerRestricted() = 0;
  virtual void TrackingListenerDenied() = 0;
  virtual void TrackingListenerAuthorized() = 0;
};

class Analytics {
 public:
  virtual ~Analytics() = default;
  virtual void Initialize() = 0;
  virtual bool IsInitialized() const = 0;
  // Asks the user for tracking permission; the answer reaches `listener` (which must outlive it).
  virtual void RequestTrackingAuthorization(TrackingListener& listener) = 0;
  virtual void Progression(ProgressionStatus status, const std::string& name) = 0;
};

class AppEvents {
 public:
  virtual ~AppEvents() = default;
  virtual bool IsInitialized() const = 0;
  // Brings the service up; `done` runs once it is.
  virtual void Initialize(std::function<void()> done) = 0;
  virtual void ActivateApp() = 0;
  virtual int activations() const = 0;
};

class NullAnalytics : public Analytics {
 public:
  void Initialize() override { _initialized = true; }
  bool IsInitialized() const override { return _initialized; }
  void RequestTrackingAuthorization(TrackingListener& l) override {
    l.TrackingListenerNotDetermined();
  }
  void Progression(ProgressionStatus, const std::string&) override {}

 private:
  bool _initialized = false;
};

class NullAppEvents : public AppEvents {
 public:
  bool IsInitialized() const override { return _initialized; }
  void Initialize(std::function<void()> done) override;
  void ActivateApp() override { ++_activations; }
  int activations() const override { return _activations; }

 private:
  bool _initialized = false;
  int _activations = 0;
};

// Writes to `<dir>/analytics.jsonl`; events before Initialize are dropped, as a real SDK would.
class JsonLinesAnalytics : public Analytics {
 public:
  explicit JsonLinesAnalytics(const std::filesystem::path& dir);
  const std::filesystem::path& file() const { return _file; }
  void Initialize() override;
  bool IsInitialized() const override { return _initialized; }
  // A desktop has nobody to ask: the answer is "authorised".
  void RequestTrackingAuthorization(TrackingListener& listener) override;
  void Progression(ProgressionStatus status, const std::string& name) override;

 private:
  std::filesystem::path _file;
  bool _failureLogged = false;  // a file that cannot take events is told once
  bool _initialized = false;
};

// Writes each activation to `<dir>/app_events.jsonl` and counts it.
class JsonLinesAppEvents : public AppEvents {
 public:
  explicit JsonLinesAppEvents(const std::filesystem::path& dir);
  const std::filesystem::path& file() const { return _file; }
  bool IsInitialized() const override { return _initialized; }
  void Initialize(std::function<void()> done) override;
  void ActivateApp() override;
  int activations() const override { return _activations; }

 private:
  std::filesystem::path _file;
  bool _failureLogged = false;
  bool _initialized = false;
  int _activations = 0;
};

const char* ToString(ProgressionStatus status);

}  // namespace Engine
