#pragma once
/// \file
/// Records drawn strokes as polylines whose points lie at least a minimum
/// distance apart, keeps every finished one, and answers length, interpolation,
/// even-spacing and nearest-point questions about them. The line being drawn
/// ends in a moving point that follows the pointer; the points before it are fixed.
///
///   DrawPositionData draw;
///   draw.Initialize(0.1f);
///   draw.BeginDraw(p);  ...  draw.Drawing(p);  ...  draw.EndDraw();
#include <glm/glm.hpp>

#include <functional>
#include <vector>

namespace Tovra::Utilities::Draw {

class DrawPositionData {
 public:
  using SplitCallback = std::function<void(int, const glm::vec3&)>;

  DrawPositionData() : drawPositionArray(512) {}

  void Initialize(float distance);
  void AllReset();
  int DrawCount() const { return drawCounter + (drawPositionCount > 0 ? 1 : 0); }

  void BeginDraw(const glm::vec3& position);
  void AddDrawPosition(const glm::vec3& position);
  void InsertDrawPosition(int index, const glm::vec3& position);
  // Fills a fast stroke with points exactly the distance apart. Throws
  // std::logic_error before Initialize or with a distance <= 0 (it would never end).
  bool Drawing(const glm::vec3& position);
  bool DrawingSimple(const glm::vec3& position);
  void EndDraw();

  const std::vector<glm::vec3>& GetPositions(int index) const;
  int GetPositionCount(int index) const;
  float GetLength(int index) const;
  glm::vec3 Lerp(int index, float t) const;
  static glm::vec3 Lerp(const std::vector<glm::vec3>& array, int count, float length, float t);
  void LerpSplit(int index, int splitCount, const SplitCallback& callback) const;
  static void LerpSplit(int splitCount, const std::vector<glm::vec3>& array, int count,
                        float length, const SplitCallback& callback);
  glm::vec3 NearestPointOnLinesSegment(int index, const glm::vec3& p) const;
  static glm::vec3 NearestPointOnLinesSegment(const std::vector<glm::vec3>& array, int count,
                                              const glm::vec3& p);
  // The point of segment a-b nearest to p.
  static glm::vec3 NearestPointOnLineSegment(const glm::vec3& a, const glm::vec3& b,
                                             const glm::vec3& p);

 private:
  static float Length(const std::vector<glm::vec3>& array, int count);

  float drawUpdateDistance = 0.1f;
  float drawUpdateDistance2 = 0;  // 0 until Initialize
  std::vector<glm::vec3> drawPositionArray;
  int drawPositionCount = 0;
  std::vector<std::vector<glm::vec3>> resultDrawPositionArray;
  int drawCounter = 0;
};

}  // namespace Tovra::Utilities::Draw
