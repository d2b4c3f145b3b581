#include "framework/components/LimitTrailRenderer.h"

#include "engine/core/Time.h"

void LimitTrailRenderer::OnEnable() {
  worldList.clear();
}

void LimitTrailRenderer::InsertPosition(glm::vec3 position, float deltaTime) {
  worldList.emplace_back(deltaTime, position);
}

void LimitTrailRenderer::AddPosition(glm::vec3 value) {
  for (auto& entry : worldList) entry.second += value;
}

void LimitTrailRenderer::LateUpdate() {
  const float dt = Engine::Time::DeltaTime();
  for (auto& entry : worldList) entry.first += dt;
  worldList.emplace_back(0.0f, transform()->position());
  Forget();
  BuildPoints();
  for (Engine::LineRenderer* line : lineRendererArray)
    if (line) line->SetPositions(localList);
}

// Two entries always stay, so a resting object still draws its (zero-length) trail.
void LimitTrailRenderer::Forget() {
  while (worldList.size() > 2 && worldList[1].first > time) worldList.pop_front();
}

// Walks back along the recorded path and stops at `length` of it, ending inside
// the segment that crosses the budget; a budget of 0 keeps the head alone.
void LimitTrailRenderer::BuildPoints() {
  localList.clear();
  float walked = 0;
  for (auto it = worldList.rbegin(); it != worldList.rend(); ++it) {
    const glm::vec3 p = it->second;
    if (localList.empty()) {
      localList.push_back(p);
      continue;
    }
    const glm::vec3 last = localList.back();
    const float segment = glm::length(p - last);
    if (segment > 0 && walked + segment >= length) {
      localList.push_back(last + (p - last) * ((length - walked) / segment));
      return;
    }
    localList.push_back(p);
    walked += segment;
  }
}
