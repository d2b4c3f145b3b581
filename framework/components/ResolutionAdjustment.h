#pragma once
/// \file
/// Lowers the scene's rendering resolution on machines that cannot hold 50 frames per second,
/// and remembers it: after start-up it measures the frame times; a slow verdict makes the
/// component, when destroyed (the scene ends), lower the resolution to 0.8 of its size and
/// multiply the factor stored under "SavedRate" in Settings_Data by 0.8. The next process
/// applies the stored factor once at the first start. Never below half the first-seen size.
/// The first slow verdict measured with the shadow map and the fog on also turns them off (the
/// low-quality switch, stored as "LowQuality" in Settings_Data for the next process): alone they
/// save too little to lift a slow machine to 50 fps, and each verdict costs a whole attempt. A
/// verdict whose median is fast but whose 95th percentile is past 25 ms (a machine that stutters
/// in the fights) turns them off alone. A scale fixed on the command line leaves the quality to
/// the command line as well.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Routine.h"

class ResolutionAdjustment : public Engine::Behaviour {
 public:
  static inline const std::string SavedRateTag = "SavedRate";
  static inline const std::string DefaultScreenHalfHeightTag = "DefaultScreenHalfHeight";
  static inline const std::string DefaultScreenHalfWidthTag = "DefaultScreenHalfWidth";
  static constexpr float SlowFrameRate = 50;
  static constexpr float DownRate = 0.8f;
  static constexpr float StutterFrameTime = 0.025f;  // seconds, at the 95th percentile
  // True once the stored factor has been applied in this process.
  static inline bool isLoadedRate = false;

  void Start() override;
  void OnDestroy() override;

  void LoadAndChangeResolution();
  void ChangeResolution(float rate);
  bool downResolution() const { return _downResolution; }
  bool downQuality() const { return _downQuality; }
  bool measuring() const { return _measuring; }

  static void Reflect(Engine::Fields<ResolutionAdjustment>& f) {
    f.Field("isLoadOnly", &ResolutionAdjustment::isLoadOnly);
    f.Field("offsetTime", &ResolutionAdjustment::offsetTime);
    f.Field("measurementFrameCount", &ResolutionAdjustment::measurementFrameCount);
  }

  bool isLoadOnly = false;
  float offsetTime = 2;
  int measurementFrameCount = 90;

 private:
  Engine::Routine Measurement();
  // Of sorted frame times: the element at index count / 2, and the 95th percentile by nearest
  // rank (index ceil(0.95 × count) - 1: 85 of 90).
  static float Median(const std::vector<float>& sorted) { return sorted[sorted.size() / 2]; }
  static float Percentile95(const std::vector<float>& sorted);

  // The low-quality switch on, for this process and the next ones.
  static void TurnQualityDown();

  bool _downResolution = false;
  bool _downQuality = false;
  bool _measuring = false;
};
