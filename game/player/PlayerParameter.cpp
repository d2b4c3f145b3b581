#include "game/player/PlayerParameter.h"

namespace Project::Game::Player {

int PlayerParameter::GetEvolutionIndex(int level) const {
  // From the last threshold down, so unordered thresholds still give an index in range.
  for (int k = static_cast<int>(_evolutionLevels.size()) - 1; k >= 0; --k)
    if (_evolutionLevels[static_cast<size_t>(k)] <= level) return k + 1;
  return 0;
}

int PlayerParameter::GetPrevEvolutionLevel(int level) const {
  const int i = GetEvolutionIndex(level);
  return i == 0 ? 0 : _evolutionLevels[static_cast<size_t>(i - 1)];
}

int PlayerParameter::GetNextEvolutionLevel(int level) const {
  const int i = GetEvolutionIndex(level);
  return i < static_cast<int>(_evolutionLevels.size()) ? _evolutionLevels[static_cast<size_t>(i)]
                                                       : -1;
}

}  // namespace Project::Game::Player
