#pragma once
/// \file
/// Polylines drawn as camera-facing strips. LineRenderer draws the points it
/// is given; TrailRenderer records where its object has been for `time` seconds.
#include <span>

#include "engine/render/Renderer.h"

namespace Engine {

// The width and colour at the first and last point of a strip; between them they are mixed.
struct StripStyle {
  float firstWidth;
  float lastWidth;
  glm::vec4 firstColour;
  glm::vec4 lastColour;
};

// Fills `mesh` with a strip along `points` (world space) that faces `eye`.
void BuildStrip(Mesh& mesh, std::span<const glm::vec3> points, glm::vec3 eye,
                const StripStyle& style);
// Adds such a strip to what `mesh` already holds.
void AppendStrip(Mesh& mesh, std::span<const glm::vec3> points, glm::vec3 eye,
                 const StripStyle& style);

class LineRenderer : public Renderer {
 public:
  float startWidth = 0.1f, endWidth = 0.1f;
  glm::vec4 startColor{1, 1, 1, 1}, endColor{1, 1, 1, 1};
  bool useWorldSpace = true;  // false: points are in the object's local space

  int positionCount() const { return static_cast<int>(_positions.size()); }
  void SetPositionCount(int n) { _positions.resize(static_cast<size_t>(std::max(n, 0))); }
  glm::vec3 GetPosition(int i) const { return _positions.at(static_cast<size_t>(i)); }
  void SetPosition(int i, glm::vec3 p) { _positions.at(static_cast<size_t>(i)) = p; }
  void SetPositions(std::span<const glm::vec3> points) {
    _positions.assign(points.begin(), points.end());
  }
  const std::vector<glm::vec3>& positions() const { return _positions; }

  void Collect(std::vector<QueueItem>& queue, const Camera& camera) override;
  static void Reflect(Fields<LineRenderer>& f);

 private:
  std::vector<glm::vec3> _positions;
  Mesh _mesh;
};

class TrailRenderer : public Renderer {
 public:
  float time = 5;  // seconds a point lives
  float startWidth = 0.2f, endWidth = 0;
  glm::vec4 startColor{1, 1, 1, 1}, endColor{1, 1, 1, 0};
  float minVertexDistance = 0.1f;
  bool emitting = true;

  int positionCount() const { return static_cast<int>(_points.size()); }
  glm::vec3 GetPosition(int i) const { return _points.at(static_cast<size_t>(i)).position; }
  void SetPosition(int i, glm::vec3 p) { _points.at(static_cast<size_t>(i)).position = p; }
  // Copies the points, oldest first, into `out`; returns how many.
  int GetPositions(std::vector<glm::vec3>& out) const;
  // Replaces the points (oldest first); they count as made now.
  void SetPositions(std::span<const glm::vec3> points);
  void Clear() { _points.clear(); }

  void LateUpdate() override;
  void OnEnable() override;
  void Collect(std::vector<QueueItem>& queue, const Camera& camera) override;
  static void Reflect(Fields<TrailRenderer>& f);

 private:
  struct Point {
    glm::vec3 position;
    double born;
  };
  std::vector<Point> _points;
  Mesh _mesh;
};

}  // namespace Engine
