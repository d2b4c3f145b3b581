/*
 * Draws lines and trails as ribbons turned towards the camera. Both renderers gather world-space
 * points in Collect, rebuild their mesh through BuildStrip for that camera's eye position, and
 * queue it as a transparent item. A trail's points come from LateUpdate, which drops expired ones
 * and records the object's movement, while a line uses its stored positions.
 */
#include "engine/render/LineRenderer.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/render/Camera.h"

namespace Engine {

void BuildStrip(Mesh& mesh, std::span<const glm::vec3> points, glm::vec3 eye,
                const StripStyle& style) {
  mesh.Clear();
  AppendStrip(mesh, points, eye, style);
}

// Adds two vertices per point and two triangles per segment after what the mesh already holds: 3
// points give 6 vertices and 12 indices. Fewer than two points leave the mesh untouched, which
// after BuildStrip's Clear means no indices, and Collect then queues nothing.
void AppendStrip(Mesh& mesh, std::span<const glm::vec3> points, glm::vec3 eye,
                 const StripStyle& style) {
  if (points.size() < 2) return;
  const size_t n = points.size();
  const auto base = static_cast<uint32_t>(mesh.vertices.size());
  for (size_t i = 0; i < n; ++i) {
    // The direction runs from the previous point to the next, which smooths the joints; the two
    // ends use their single segment.
    const glm::vec3 along = points[std::min(i + 1, n - 1)] - points[i == 0 ? 0 : i - 1];
    glm::vec3 side = glm::cross(along, eye - points[i]);
    const float len = glm::length(side);
    // The cross product vanishes where the line points straight at the eye or its neighbours
    // coincide. A zero side pinches the ribbon to the point there instead of dividing by zero.
    side = len > 1e-6f ? side / len : glm::vec3(0);
    // Runs by point index, not by length: widths 0.2 to 0.6 over three points give 0.4 at the
    // middle one, however the points are spaced.
    const float t = static_cast<float>(i) / static_cast<float>(n - 1);
    const float half = glm::mix(style.firstWidth, style.lastWidth, t) * 0.5f;
    const glm::vec4 c = glm::mix(style.firstColour, style.lastColour, t);
    // The small offset keeps normalize from getting a zero vector when the eye sits exactly on the
    // point.
    const glm::vec3 normal = glm::normalize(eye - points[i] + glm::vec3(1e-6f));
    mesh.vertices.push_back({points[i] - side * half, normal, {t, 0}, c});
    mesh.vertices.push_back({points[i] + side * half, normal, {t, 1}, c});
  }
  for (uint32_t i = 0; i + 1 < static_cast<uint32_t>(n); ++i) {
    // Point i owns vertices a and a + 1, the next point a + 2 and a + 3: with base 0 and i = 1 the
    // triangles are 2, 3, 5 and 2, 5, 4.
    const uint32_t a = base + i * 2;
    mesh.indices.insert(mesh.indices.end(), {a, a + 1, a + 3, a, a + 3, a + 2});
  }
  mesh.MarkDirty();
}

namespace {
QueueItem StripItem(const Mesh& mesh, int sortingOrder, float distance) {
  QueueItem q;
  q.item.mesh = mesh.GpuHandle();
  q.item.blend = Blend::Alpha;
  q.item.depthWrite = false;
  q.item.cullBack = false;
  q.transparent = true;
  q.sortingOrder = sortingOrder;
  q.distance = distance;
  return q;
}
}  // namespace

void LineRenderer::Collect(std::vector<QueueItem>& queue, const Camera& camera) {
  std::vector<glm::vec3> world = _positions;
  if (!useWorldSpace)
    for (glm::vec3& p : world) p = transform()->TransformPoint(p);
  const glm::vec3 eye = camera.transform()->position();
  BuildStrip(_mesh, world, eye, {startWidth, endWidth, startColor, endColor});
  if (_mesh.indices.empty()) return;
  // The whole strip sorts by one distance, that of its first point.
  queue.push_back(StripItem(_mesh, sortingOrder, glm::length(world.front() - eye)));
}

void LineRenderer::Reflect(Fields<LineRenderer>& f) {
  ReflectRenderer(f);
  f.Field("_startWidth", &LineRenderer::startWidth);
  f.Field("_endWidth", &LineRenderer::endWidth);
  f.Field("_startColor", &LineRenderer::startColor);
  f.Field("_endColor", &LineRenderer::endColor);
  f.Field("_useWorldSpace", &LineRenderer::useWorldSpace);
  f.Field("_positions", &LineRenderer::_positions);
}

int TrailRenderer::GetPositions(std::vector<glm::vec3>& out) const {
  out.clear();
  for (const Point& p : _points) out.push_back(p.position);
  return static_cast<int>(out.size());
}

void TrailRenderer::SetPositions(std::span<const glm::vec3> points) {
  _points.clear();
  // All points get the same birth time, so they expire together; the last one given counts as the
  // newest.
  for (const glm::vec3& p : points) _points.push_back({p, Time::time()});
}

void TrailRenderer::OnEnable() {
  Renderer::OnEnable();
  _points.clear();
}

void TrailRenderer::LateUpdate() {
  const double now = Time::time();
  // Points are stored oldest first, so the first one still young enough ends the expired run. At
  // now = 10 and time = 2, a point born at 7.5 goes and one born at 8 stays.
  auto dead = std::find_if(_points.begin(), _points.end(),
                           [&](const Point& p) { return now - p.born <= time; });
  _points.erase(_points.begin(), dead);
  // Expiry comes before this check, so a trail that stops emitting still shrinks away.
  if (!emitting) return;
  const glm::vec3 here = transform()->position();
  if (_points.empty() || glm::length(here - _points.back().position) >= minVertexDistance)
    _points.push_back({here, now});
}

void TrailRenderer::Collect(std::vector<QueueItem>& queue, const Camera& camera) {
  std::vector<glm::vec3> pts;
  GetPositions(pts);
  // The head follows the object between recorded points.
  if (emitting && !pts.empty() && pts.back() != transform()->position())
    pts.push_back(transform()->position());
  const glm::vec3 eye = camera.transform()->position();
  // Oldest first: t = 0 is the tail, so the widths read from the head.
  BuildStrip(_mesh, pts, eye, {endWidth, startWidth, endColor, startColor});
  if (_mesh.indices.empty()) return;
  queue.push_back(StripItem(_mesh, sortingOrder, glm::length(pts.back() - eye)));
}

void TrailRenderer::Reflect(Fields<TrailRenderer>& f) {
  ReflectRenderer(f);
  f.Field("_time", &TrailRenderer::time);
  f.Field("_startWidth", &TrailRenderer::startWidth);
  f.Field("_endWidth", &TrailRenderer::endWidth);
  f.Field("_startColor", &TrailRenderer::startColor);
  f.Field("_endColor", &TrailRenderer::endColor);
  f.Field("_minVertexDistance", &TrailRenderer::minVertexDistance);
  f.Field("_emitting", &TrailRenderer::emitting);
}

}  // namespace Engine
