#pragma once
// Registers every game component and data-asset type that content may name; idempotent.

namespace Project::Game {

void RegisterGameTypes();

}  // namespace Project::Game
