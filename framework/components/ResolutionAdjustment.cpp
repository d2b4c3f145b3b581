/*
 * Scales the screen resolution by a stored factor and judges from measured frame times whether to
 * go lower. Start caches half the first-seen size as the floor, applies the factor and starts
 * Measurement, which only sets verdict flags. OnDestroy acts on those flags, so a verdict changes
 * nothing until the component goes. The static isLoadedRate is shared by all instances and keeps
 * the stored factor from being applied twice in one process.
 */
#include "framework/components/ResolutionAdjustment.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <exception>

#include "engine/core/Time.h"
#include "engine/platform/Log.h"
#include "engine/platform/Screen.h"
#include "engine/render/Graphics.h"
#include "framework/components/QualitySwitch.h"
#include "framework/storage/LocalCacheManager.h"
#include "framework/storage/TovraStorageManager.h"

using MyLib::TemporaryData::LocalCacheManager;

namespace {

// Truncates towards zero; what does not fit an int (infinity, NaN) gives the lowest int.
int TruncToInt(double v) {
  // The test is negated so that NaN, which fails both comparisons, lands here too; casting an
  // out-of-range double to int would be undefined.
  if (!(v > static_cast<double>(INT_MIN) && v < static_cast<double>(INT_MAX))) return INT_MIN;
  return static_cast<int>(v);
}

float StoredRate() {
  return TovraStorageManager::LoadOrDefault<float>(TovraStorageFilename::Settings_Data,
                                                   ResolutionAdjustment::SavedRateTag, 1.0f);
}

}  // namespace

void ResolutionAdjustment::Start() {
  const glm::ivec2 size = Engine::Screen::resolution();
  if (!LocalCacheManager::Exists(DefaultScreenHalfHeightTag)) {
    LocalCacheManager::Save(DefaultScreenHalfHeightTag, size.y >> 1);
    LocalCacheManager::Save(DefaultScreenHalfWidthTag, size.x >> 1);
  }
  if (isLoadOnly) return;
  LoadAndChangeResolution();
  if (LocalCacheManager::Load<int>(DefaultScreenHalfHeightTag) < Engine::Screen::resolution().y)
    Engine::StartRoutine(this, Measurement());
}

// While no factor is stored isLoadedRate stays false, so a later call looks again.
void ResolutionAdjustment::LoadAndChangeResolution() {
  if (isLoadedRate ||
      !TovraStorageManager::Exists(TovraStorageFilename::Settings_Data, SavedRateTag))
    return;
  ChangeResolution(StoredRate());
  isLoadedRate = true;
}

// The rate scales the current size, so repeated calls compound: 1080x1920 at 0.8 becomes 864x1536,
// then 691x1228. The cached halves, here 540x960, are the floor, which also catches the INT_MIN of
// a rate that fits no int.
void ResolutionAdjustment::ChangeResolution(float rate) {
  const glm::ivec2 size = Engine::Screen::resolution();
  const int halfWidth = LocalCacheManager::Load<int>(DefaultScreenHalfWidthTag, 0);
  const int halfHeight = LocalCacheManager::Load<int>(DefaultScreenHalfHeightTag, 0);
  const int width = std::max(halfWidth, TruncToInt(static_cast<double>(size.x) * rate));
  const int height = std::max(halfHeight, TruncToInt(static_cast<double>(size.y) * rate));
  Engine::Screen::SetResolution(width, height, false);
}

// Needs at least one sample. With 10 samples the rank is ceil(9.5) = 10, so the slowest one is
// returned.
float ResolutionAdjustment::Percentile95(const std::vector<float>& sorted) {
  const auto rank = static_cast<size_t>(std::ceil(0.95 * static_cast<double>(sorted.size())));
  return sorted[std::clamp<size_t>(rank, 1, sorted.size()) - 1];
}

Engine::Routine ResolutionAdjustment::Measurement() {
  // This engine shows no start-up splash screen, so there is none to wait for.
  _measuring = true;
  co_await Engine::WaitForSeconds{offsetTime};
  std::vector<float> times;
  for (int i = 0; i < measurementFrameCount; ++i) {
    times.push_back(Engine::Time::DeltaTime());
    co_await Engine::NextFrame{};
  }
  _measuring = false;
  // A measurementFrameCount of 0 gives no samples, and Median would read past the end of an empty
  // vector.
  if (times.empty()) co_return;
  std::sort(times.begin(), times.end());
  if (1.0f / Median(times) < SlowFrameRate) _downResolution = true;
  if (Percentile95(times) > StutterFrameTime) _downQuality = true;
}

void ResolutionAdjustment::TurnQualityDown() {
  const Engine::RenderQuality& quality = Engine::Graphics::Quality();
  if (Engine::Screen::resolutionFixed() || (!quality.shadows && !quality.fog)) return;
  // Applied before it is stored, so a failed write still lowers the quality for this process.
  MyLib::QualitySwitch::Apply(true);
  try {
    MyLib::QualitySwitch::Store(true);
  } catch (const std::exception& e) {
    Engine::Log::Error("Cannot store the low-quality switch: {}", e.what());
  }
}

void ResolutionAdjustment::OnDestroy() {
  // A load-only component never measures; it applies the stored factor as its scene ends.
  if (isLoadOnly) return LoadAndChangeResolution();
  if (_downQuality || _downResolution) TurnQualityDown();
  if (!_downResolution) return;
  ChangeResolution(DownRate);
  // Stored factors multiply over successive verdicts: 1.0, 0.8, then 0.64.
  const float rate = StoredRate() * DownRate;
  // The resolution now matches the stored factor; applying it again at the next scene's start
  // would lower this process's resolution twice.
  isLoadedRate = true;
  try {
    TovraStorageManager::Save(TovraStorageFilename::Settings_Data, SavedRateTag, rate);
  } catch (const std::exception& e) {
    // The scene is ending; a lost verdict only means measuring again next time.
    Engine::Log::Error("Cannot store the resolution factor {}: {}", rate, e.what());
  }
}
