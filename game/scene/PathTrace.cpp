/*
 * Records the player's position on each frame of play and draws it as a line slightly above the
 * road. The tracer survives scene loads, so LateUpdate looks the game scene up afresh every time
 * and treats its absence as not running. The _drawing flag marks an open line, so each one is
 * begun and ended once.
 */
#include "game/scene/PathTrace.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/scene/GameSceneManager.h"

namespace Project::Game {

PathTrace* PathTrace::Install() {
  Engine::GameObject* go = Engine::GameObject::Create("PathTrace");
  Engine::SceneManager::DontDestroyOnLoad(go);
  auto* trace = go->AddComponent<PathTrace>();
  trace->_path.Initialize(PointSpacing);
  trace->_line = go->AddComponent<Engine::LineRenderer>();
  trace->_line->startWidth = trace->_line->endWidth = LineWidth;
  trace->_line->startColor = trace->_line->endColor = {0.2f, 1.0f, 1.0f, 1.0f};
  return trace;
}

void PathTrace::LateUpdate() {
  // Between attempts (reloads) there is no game scene; nothing is recorded then.
  GameSceneManager* game =
      GameSceneManager::ExistsInstance() ? GameSceneManager::Instance() : nullptr;
  const bool running = game && game->Player() && game->State == GameState::Play;
  if (!running) {
    if (_drawing) _path.EndDraw();
    _drawing = false;
    // Only Wait wipes the drawn line; in Result it stays visible.
    if (game && game->State == GameState::Wait) _line->SetPositionCount(0);
    return;
  }
  glm::vec3 p = game->Player()->transform()->position();
  p.y += HeightAboveRoad;
  if (_drawing) {
    _path.Drawing(p);
  } else {
    _path.AllReset();  // only the current attempt's line is kept
    _path.BeginDraw(p);
    _drawing = true;
  }
  Show();
}

void PathTrace::Show() {
  // The newest line is the last one: a count of 1 gives index 0.
  const int line = _path.DrawCount() - 1;
  const auto& points = _path.GetPositions(line);
  _line->SetPositions({points.data(), static_cast<size_t>(_path.GetPositionCount(line))});
}

}  // namespace Project::Game
