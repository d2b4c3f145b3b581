// Temporary: replaced by the real tween and timer facility.
#include "engine/tween/Timers.h"
#include "engine/tween/Tween.h"
namespace Engine::Tweens {
void Tick(TweenUpdate, float) {}
void KillAll() {}
int ActiveCount() { return 0; }
}  // namespace Engine::Tweens
namespace Engine::Timers {
void Tick() {}
void DisposeAll() {}
int ActiveCount() { return 0; }
}  // namespace Engine::Timers
