/*
 * Keeps a process-wide list of function pointers and, at the end of a run, calls them before
 * putting layers, clocks and application state back to their defaults.
 */
#include "engine/core/RunState.h"

#include <algorithm>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Layers.h"
#include "engine/core/Time.h"

namespace Engine::RunState {

namespace {
std::vector<ClearFunction>& Clears() {
  static std::vector<ClearFunction> clears;  // registrations: they outlive every run
  return clears;
}
}  // namespace

void AddClear(ClearFunction clear) {
  auto& clears = Clears();
  if (std::find(clears.begin(), clears.end(), clear) == clears.end()) clears.push_back(clear);
}

void ClearAll() {
  const auto& clears = Clears();
  // Added as A, B, C, they run as C, B, A.
  for (auto it = clears.rbegin(); it != clears.rend(); ++it) (*it)();
  Layers::Reset();
  Time::s = TimeState{};
  Application::s = ApplicationState{};
}

}  // namespace Engine::RunState
