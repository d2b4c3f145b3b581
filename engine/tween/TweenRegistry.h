#pragma once
/// \file
/// Internal to the tween facility: how the factories hand new tweens to the ticker.
#include <memory>
#include <utility>

#include "engine/tween/Tween.h"

namespace Engine::TweenRegistry {

void Add(TweenPtr t);

template <class T, class... Args>
TweenPtr Make(Args&&... args) {
  auto t = std::make_shared<T>(std::forward<Args>(args)...);
  Add(t);
  return t;
}

}  // namespace Engine::TweenRegistry
