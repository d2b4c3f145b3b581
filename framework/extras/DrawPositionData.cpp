/*
 * Records drawn lines as points and answers questions about their length and course. BeginDraw
 * opens a line, Drawing or DrawingSimple extends it, and EndDraw stores it. While a line is open,
 * its last point is a loose end that follows the position, and the one before it is the last fixed
 * point. The working buffer is reused and may be longer than the line, so the static helpers take
 * a count beside the array. Indices below drawCounter name stored lines, and drawCounter itself
 * names the open one.
 */
#include "framework/extras/DrawPositionData.h"

#include <algorithm>
#include <stdexcept>

namespace Tovra::Utilities::Draw {

namespace {

// Below this a direction is taken as zero, so a smaller spacing could never advance.
constexpr float MinDirectionLength = 1e-5f;

glm::vec3 UnitOrZero(const glm::vec3& v) {
  const float len = glm::length(v);
  // Very short vectors become zero, which avoids dividing by a length near 0.
  return len <= MinDirectionLength ? glm::vec3(0) : v / len;
}

}  // namespace

void DrawPositionData::Initialize(float distance) {
  drawUpdateDistance = distance;
  // Kept squared so that distances can be compared without a square root.
  drawUpdateDistance2 = distance * distance;
}

void DrawPositionData::AllReset() {
  // Only the counts are reset. Both arrays keep their storage, and old lines can no longer be
  // reached through GetPositions.
  drawPositionCount = 0;
  drawCounter = 0;
}

void DrawPositionData::BeginDraw(const glm::vec3& position) {
  // Added twice: the first is the fixed start, the second the loose end that Drawing moves.
  AddDrawPosition(position);
  AddDrawPosition(position);
}

void DrawPositionData::AddDrawPosition(const glm::vec3& position) {
  InsertDrawPosition(drawPositionCount, position);
}

void DrawPositionData::InsertDrawPosition(int index, const glm::vec3& position) {
  // An index equal to the count is allowed and appends.
  if (index < 0 || index > drawPositionCount) throw std::out_of_range("No such point position.");
  // The array's size serves as capacity and doubles when full: 1, 2, 4, 8. The number of valid
  // points is drawPositionCount.
  if (drawPositionCount == static_cast<int>(drawPositionArray.size()))
    drawPositionArray.resize(std::max<size_t>(1, drawPositionArray.size() * 2));
  // Copies from the back because the ranges overlap: inserting at 1 in A B C first gives A B B C,
  // then overwrites the first B. A forward copy would smear B over C.
  std::copy_backward(drawPositionArray.begin() + index,
                     drawPositionArray.begin() + drawPositionCount,
                     drawPositionArray.begin() + drawPositionCount + 1);
  drawPositionArray[static_cast<size_t>(index)] = position;
  ++drawPositionCount;
}

bool DrawPositionData::Drawing(const glm::vec3& position) {
  // With a spacing of zero the loop below would not end, as each step would advance by nothing.
  if (drawUpdateDistance2 <= 0 || drawUpdateDistance <= MinDirectionLength)
    throw std::logic_error("Drawing needs Initialize with a spacing above zero.");
  if (drawPositionCount < 2) throw std::logic_error("Drawing before BeginDraw.");
  bool added = false;
  for (;;) {
    // Read again each round, since the point just inserted is now the last fixed one.
    const glm::vec3 fixed = drawPositionArray[static_cast<size_t>(drawPositionCount - 2)];
    const glm::vec3 d = position - fixed;
    // With spacing 1, a fixed point at 0 and a position at 2.5, points are added at 1 and 2; the
    // remaining 0.5 is too short, and the loose end goes to 2.5.
    if (glm::dot(d, d) < drawUpdateDistance2) break;
    InsertDrawPosition(drawPositionCount - 1, fixed + drawUpdateDistance * UnitOrZero(d));
    added = true;
  }
  drawPositionArray[static_cast<size_t>(drawPositionCount - 1)] = position;
  return added;
}

bool DrawPositionData::DrawingSimple(const glm::vec3& position) {
  if (drawPositionCount < 2) throw std::logic_error("Drawing before BeginDraw.");
  const glm::vec3 d = position - drawPositionArray[static_cast<size_t>(drawPositionCount - 2)];
  const bool added = glm::dot(d, d) >= drawUpdateDistance2;
  // Adds one point at most, at the position itself, so gaps can exceed the spacing: a jump of 2.5
  // with spacing 1 gives a single point at 2.5.
  if (added) InsertDrawPosition(drawPositionCount - 1, position);
  drawPositionArray[static_cast<size_t>(drawPositionCount - 1)] = position;
  return added;
}

void DrawPositionData::EndDraw() {
  // Copies only the valid points and leaves the buffer for the next line.
  std::vector<glm::vec3> line(drawPositionArray.begin(),
                              drawPositionArray.begin() + drawPositionCount);
  // After AllReset the old slots are overwritten before the array grows again.
  if (drawCounter < static_cast<int>(resultDrawPositionArray.size())) {
    resultDrawPositionArray[static_cast<size_t>(drawCounter)] = std::move(line);
  } else {
    resultDrawPositionArray.push_back(std::move(line));
  }
  ++drawCounter;
  drawPositionCount = 0;
}

const std::vector<glm::vec3>& DrawPositionData::GetPositions(int index) const {
  if (index >= 0 && index < drawCounter) return resultDrawPositionArray[static_cast<size_t>(index)];
  // This is the whole buffer, so read only the first GetPositionCount(index) points of it.
  if (index == drawCounter && drawPositionCount > 0) return drawPositionArray;
  throw std::out_of_range("No polyline has that index.");
}

int DrawPositionData::GetPositionCount(int index) const {
  // GetPositions is called just for its exception when no line is open; the comma then yields the
  // count.
  if (index == drawCounter) return (GetPositions(index), drawPositionCount);
  return static_cast<int>(GetPositions(index).size());
}

float DrawPositionData::Length(const std::vector<glm::vec3>& array, int count) {
  float length = 0;
  // Fewer than two points give 0.
  for (int i = 1; i < count; ++i)
    length += glm::distance(array[static_cast<size_t>(i - 1)], array[static_cast<size_t>(i)]);
  return length;
}

float DrawPositionData::GetLength(int index) const {
  return Length(GetPositions(index), GetPositionCount(index));
}

glm::vec3 DrawPositionData::Lerp(int index, float t) const {
  return Lerp(GetPositions(index), GetPositionCount(index), GetLength(index), t);
}

glm::vec3 DrawPositionData::Lerp(const std::vector<glm::vec3>& array, int count, float length,
                                 float t) {
  if (count <= 0) throw std::invalid_argument("Lerp of a polyline without points.");
  if (count == 1 || t <= 0) return array[0];
  if (t >= 1) return array[static_cast<size_t>(count - 1)];
  // The distance still to walk. On points at 0, 3 and 7 with t = 0.5 it is 3.5: the first segment
  // uses up 3, and the remaining 0.5 ends at 3.5 in the second.
  float d = length * t;
  for (int i = 1; i < count; ++i) {
    const glm::vec3& a = array[static_cast<size_t>(i - 1)];
    const glm::vec3& b = array[static_cast<size_t>(i)];
    const float s = glm::distance(a, b);
    if (s >= d) return a + (b - a) * (s > 0 ? std::clamp(d / s, 0.0f, 1.0f) : 0.0f);
    d -= s;
  }
  // Reached when rounding leaves a little distance over after the last segment.
  return array[static_cast<size_t>(count - 1)];
}

void DrawPositionData::LerpSplit(int index, int splitCount, const SplitCallback& callback) const {
  LerpSplit(splitCount, GetPositions(index), GetPositionCount(index), GetLength(index), callback);
}

void DrawPositionData::LerpSplit(int splitCount, const std::vector<glm::vec3>& array, int count,
                                 float length, const SplitCallback& callback) {
  // No points, no calls. A single point, or a splitCount below 1, gives just the call with index
  // 0; otherwise the indices run from 0 to splitCount.
  if (count < 1) return;
  callback(0, array[0]);
  if (splitCount < 1 || count == 1) return;
  // Kept from one k to the next: the targets only grow, so the line is walked once in all.
  int seg = 0;
  float walked = 0;  // distance along the line at the start of segment `seg`
  for (int k = 1; k < splitCount; ++k) {
    // A length of 10 split in 4 puts the inner points at 2.5, 5 and 7.5.
    const float target = static_cast<float>(k) * length / static_cast<float>(splitCount);
    // Stands if rounding carries the target past the last segment.
    glm::vec3 point = array[static_cast<size_t>(count - 1)];
    while (seg < count - 1) {
      const glm::vec3& a = array[static_cast<size_t>(seg)];
      const glm::vec3& b = array[static_cast<size_t>(seg + 1)];
      const float s = glm::distance(a, b);
      if (walked + s >= target) {
        point = a + (b - a) * (s > 0 ? std::clamp((target - walked) / s, 0.0f, 1.0f) : 0.0f);
        break;
      }
      walked += s;
      ++seg;
    }
    callback(k, point);
  }
  // Uses the stored end point itself, free of rounding.
  callback(splitCount, array[static_cast<size_t>(count - 1)]);
}

glm::vec3 DrawPositionData::NearestPointOnLinesSegment(int index, const glm::vec3& p) const {
  return NearestPointOnLinesSegment(GetPositions(index), GetPositionCount(index), p);
}

glm::vec3 DrawPositionData::NearestPointOnLinesSegment(const std::vector<glm::vec3>& array,
                                                       int count, const glm::vec3& p) {
  if (count <= 0) throw std::invalid_argument("No nearest point on a polyline without points.");
  glm::vec3 best = array[0];
  // Negative means no segment measured yet. With a single point the loop does not run, and that
  // point is the answer.
  float bestDistance2 = -1;
  for (int k = 0; k + 1 < count; ++k) {
    const glm::vec3 q = NearestPointOnLineSegment(array[static_cast<size_t>(k)],
                                                  array[static_cast<size_t>(k + 1)], p);
    const float d2 = glm::dot(q - p, q - p);
    // Strictly less, so of equally near segments the earlier one wins.
    if (bestDistance2 < 0 || d2 < bestDistance2) {
      best = q;
      bestDistance2 = d2;
    }
  }
  return best;
}

glm::vec3 DrawPositionData::NearestPointOnLineSegment(const glm::vec3& a, const glm::vec3& b,
                                                      const glm::vec3& p) {
  const glm::vec3 d = b - a;
  const float length = glm::length(d);
  // Ends that almost coincide give no usable direction, so the start stands for the segment.
  if (length <= MinDirectionLength) return a;
  // For a segment from 0 to 4 on x and p at (6, 3), the projection is 6, cut to 4: the nearest
  // point is b.
  const glm::vec3 dir = d / length;
  // Clamped to the whole segment, not to one unit from its start.
  return a + dir * std::clamp(glm::dot(p - a, dir), 0.0f, length);
}

}  // namespace Tovra::Utilities::Draw
