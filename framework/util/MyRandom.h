#pragma once
/// \file
/// A reproducible random stream of its own on the engine's global generator:
/// each call swaps the stream in, draws, and swaps the global one back, so the
/// global sequence goes on exactly as if the call had not been made.
///
///   MyLib::Utility::MyRandom names(seed);
///   int i = names.Range(0, 10);
#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/core/Random.h"

namespace MyLib::Utility {

class MyRandom {
 public:
  explicit MyRandom(uint32_t seed);

  void SetMyState();  // this stream in, the global one kept aside
  void ResetState();  // this stream kept, the global one back

  int Range(int min, int max);
  float Range(float min, float max);

  // A new list ordered by one key per element, drawn in element order (stable).
  template <class T>
  std::vector<T> ShuffleList(const std::vector<T>& list) {
    SetMyState();
    std::vector<std::pair<float, size_t>> keys;
    for (size_t i = 0; i < list.size(); ++i) keys.emplace_back(Engine::Random::value(), i);
    ResetState();
    std::stable_sort(keys.begin(), keys.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<T> out;
    out.reserve(list.size());
    for (const auto& k : keys) out.push_back(list[k.second]);
    return out;
  }

 private:
  Engine::Random::State _state{};
  Engine::Random::State _prevState{};
};

}  // namespace MyLib::Utility
