/*
 * Moves a gauge to a fraction, at once or over time. Initialize, and GaugeAnimation on an active
 * object, stop the earlier routine before going on, so two animations don't write the gauge in
 * turn. Each value passes through the subclass's UpdateGauge, which also stores the fraction from
 * which a later one-ended animation starts.
 */
#include "framework/components/Gauges.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "framework/util/BehaviourExtensions.h"

void GaugeParent::Initialize(float p) {
  BehaviourExtensions::SafeStopRoutine(this, routine);
  routine = 0;
  UpdateGauge(p);
}

void GaugeParent::GaugeAnimation(float to, float duration) {
  GaugeAnimation(Percentage(), to, duration);
}

void GaugeParent::GaugeAnimation(float from, float to, float duration) {
  if (!gameObject()->activeInHierarchy()) return UpdateGauge(to);
  BehaviourExtensions::SafeStopRoutine(this, routine);
  routine = BehaviourExtensions::CallLerpSmooth(
      this, duration,
      [this, from, to](float t) { UpdateGauge(from + std::clamp(t, 0.0f, 1.0f) * (to - from)); },
      [this, to] { UpdateGauge(to); });
}

void GaugeImage::UpdateGauge(float p) {
  if (gauge) gauge->fillAmount = p;
  percentage = p;
}

void GaugeRect::Initialize(float p) {
  // A negative size means not yet measured; measuring again later would take a shortened gauge for
  // the full one.
  if (gaugeSize < 0 && gauge) {
    gaugeSize = gauge->rect().size()[_axis];
    localPosition = gauge->localPosition();
  }
  GaugeParent::Initialize(p);
}

void GaugeRect::SetLength(float length) {
  if (!gauge) return;
  // sizeDelta is what the anchors leave over, so the change goes on it.
  gauge->sizeDelta[_axis] += length - gauge->rect().size()[_axis];
  gauge->SetLocalPosition(localPosition);
}

void GaugeX::UpdateGauge(float p) {
  SetLength(std::clamp(p, 0.0f, 1.0f) * gaugeSize);
  percentage = p;
}

void GaugeY::UpdateGauge(float p) {
  SetLength(std::min(p, 1.0f) * gaugeSize);
  percentage = p;
}
