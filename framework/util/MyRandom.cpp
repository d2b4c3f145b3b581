/*
 * Swaps a private generator state into the global engine generator around each draw; seeding also
 * goes through it, then restores it.
 */
#include "framework/util/MyRandom.h"

namespace MyLib::Utility {

MyRandom::MyRandom(uint32_t seed) {
  _prevState = Engine::Random::GetState();
  Engine::Random::InitState(seed);
  ResetState();
}

// Pair each call with ResetState: a second call in a row would save this stream as the global one.
void MyRandom::SetMyState() {
  _prevState = Engine::Random::GetState();
  Engine::Random::SetState(_state);
}

void MyRandom::ResetState() {
  _state = Engine::Random::GetState();
  Engine::Random::SetState(_prevState);
}

int MyRandom::Range(int min, int max) {
  SetMyState();
  const int r = Engine::Random::Range(min, max);
  ResetState();
  return r;
}

float MyRandom::Range(float min, float max) {
  SetMyState();
  const float r = Engine::Random::Range(min, max);
  ResetState();
  return r;
}

}  // namespace MyLib::Utility
