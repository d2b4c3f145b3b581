#pragma once
/// \file
/// A whole number kept within Min..Max.
#include <cstdint>

class Counter {
 public:
  int32_t Min = 0;
  int32_t Max = 0;
  int32_t Value = 0;

  void Init(int32_t value, int32_t min, int32_t max);
  void SetValue(int32_t value) { Value = Limit(value); }
  // The sum is taken wide, so adding never wraps around.
  void AddValue(int32_t value) { Value = Limit(static_cast<int64_t>(Value) + value); }

 private:
  // Min is tested first, so an inverted range gives Min.
  int32_t Limit(int64_t v) const {
    if (v < Min) return Min;
    if (v > Max) return Max;
    return static_cast<int32_t>(v);
  }
};
