#pragma once
// What the program does before the first scene of the game: the persistent
// start-up object, with the managers that the game scene reaches through it.
#include <string>

namespace Project::Game {

// The game scene or a stage scene: either needs the start-up object, whether
// the game is started or one of its scenes is opened on its own.
bool IsGameScene(const std::string& address);

// Builds the start-up object and checks that it holds the persistent managers.
// False with a message for the player when the game cannot start.
bool StartGame(std::string& error);

}  // namespace Project::Game
