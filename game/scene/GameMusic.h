#pragma once
// The music follows the attempt: the waiting track under the title, the run's from PLAY, and the
// boss's from just before the goal, where the boss comes into view, on through the result (a run
// that ends before the goal goes to it at the result). Each
// is one loop on the single music source, so the music volume setting governs all three.
namespace Project::Game::GameMusic {

inline constexpr const char* Waiting = "Music/Waiting";
inline constexpr const char* Run = "Music/Run";
inline constexpr const char* Boss = "Music/Boss";
inline constexpr float BossLeadMetres = 25;  // before the goal: about two seconds of driving

void PlayWaiting();
void PlayRun();
// Starts the boss's track once the vehicle is within BossLeadMetres of the goal.
void Follow(float vehicleZ, float goalZ);
void PlayResult();

}  // namespace Project::Game::GameMusic
