/*
 * Measures a polyline and finds the point at a fraction of its length by walking the segments.
 */
#include "framework/util/ListExtensions.h"

#include <cmath>

namespace {

// What a walk along the segments may overshoot by float rounding alone.
float Slack(float length) {
  // The tolerance grows with the length but not below that for length 1: 50 allows 0.005.
  return 1e-4f * std::max(1.0f, std::fabs(length));
}

}  // namespace

float ListExtensions::Length(const std::vector<glm::vec3>& list) {
  float length = 0;
  for (size_t i = 1; i < list.size(); ++i) length += glm::distance(list[i - 1], list[i]);
  return length;
}

glm::vec3 ListExtensions::Lerp(const std::vector<glm::vec3>& list, float t) {
  return Lerp(list, Length(list), t);
}

// Points (0,0,0), (3,0,0), (3,4,0) with length 7 and t 0.5 give d = 3.5; the first segment uses up
// 3, so the result is (3, 0.5, 0).
glm::vec3 ListExtensions::Lerp(const std::vector<glm::vec3>& list, float length, float t) {
  if (list.empty()) return glm::vec3(0);
  if (t <= 0 || list.size() == 1) return list.front();
  if (t >= 1) return list.back();
  float d = length * t;
  for (size_t i = 1; i < list.size(); ++i) {
    const glm::vec3 step = list[i] - list[i - 1];
    const float a = glm::length(step);
    // A segment this short counts as having no direction, which avoids dividing by zero.
    if (d <= a) return list[i - 1] + d * (a <= 1e-5f ? glm::vec3(0) : step / a);
    d -= a;
  }
  if (d <= Slack(length)) return list.back();
  throw std::out_of_range("Lerp: the length runs past the end of the polyline.");
}
