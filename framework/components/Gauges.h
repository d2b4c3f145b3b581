#pragma once
/// \file
/// UI gauges that show a fraction (0 to 1) and can animate between two: an
/// image's fill amount, or a rectangle stretched along x or y from the size it
/// had when first initialised.
#include <glm/glm.hpp>

#include "engine/core/Routine.h"
#include "engine/ui/Graphic.h"

class GaugeParent : public Engine::Behaviour {
 public:
  float Percentage() const { return percentage; }

  virtual void Initialize(float percentage);
  virtual void UpdateGauge(float percentage) = 0;

  void GaugeAnimation(float to, float duration);
  // Smoothed frame time; an inactive gauge jumps to `to`.
  void GaugeAnimation(float from, float to, float duration);

 protected:
  Engine::RoutineId routine = 0;
  float percentage = 0;
};

class GaugeImage : public GaugeParent {
 public:
  Engine::Image* gauge = nullptr;  // in fill mode
  void UpdateGauge(float p) override;
  static void Reflect(Engine::Fields<GaugeImage>& f) { f.Field("gauge", &GaugeImage::gauge); }
};

// The shared part of GaugeX and GaugeY: the rectangle, its full size and its place.
class GaugeRect : public GaugeParent {
 public:
  Engine::RectTransform* gauge = nullptr;
  float GaugeSize() const { return gaugeSize; }
  void Initialize(float p) override;

  template <class T>
  static void GaugeRectFields(Engine::Fields<T>& f) {
    f.template Field<Engine::RectTransform*>("gauge", &T::gauge);
  }

 protected:
  explicit GaugeRect(int axis) : _axis(axis) {}
  // Sets the rectangle's length along the axis, keeping the other and its place.
  void SetLength(float length);
  float gaugeSize = -1;
  glm::vec3 localPosition{0.0f};

 private:
  int _axis;
};

class GaugeX : public GaugeRect {
 public:
  GaugeX() : GaugeRect(0) {}
  // Clamped to 0..1.
  void UpdateGauge(float p) override;
  static void Reflect(Engine::Fields<GaugeX>& f) { GaugeRectFields(f); }
};

class GaugeY : public GaugeRect {
 public:
  GaugeY() : GaugeRect(1) {}
  // At most 1; below 0 the height goes negative.
  void UpdateGauge(float p) override;
  static void Reflect(Engine::Fields<GaugeY>& f) { GaugeRectFields(f); }
};
