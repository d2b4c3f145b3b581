/*
 * Resolves a component's place in the hierarchy and turns changes of the enabled flag into
 * OnEnable and OnDisable calls.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Loop.h"

namespace Engine {

Transform* Component::transform() const {
  return _gameObject ? _gameObject->transform() : nullptr;
}

bool Behaviour::isActiveAndEnabled() const {
  return _enabled && _gameObject && _gameObject->activeInHierarchy();
}

void Behaviour::SetEnabled(bool value) {
  if (_enabled == value) return;
  _enabled = value;
  if (!_gameObject || !_gameObject->activeInHierarchy() || !_awoken) return;
  if (value && !_enabledCalled) {
    // Set before the callback, so a SetEnabled(false) made inside OnEnable still gets its
    // OnDisable.
    _enabledCalled = true;
    OnEnable();
    if (!_started && !_startQueued) Loop::Current().QueueStart(this);
  } else if (!value && _enabledCalled) {
    _enabledCalled = false;
    OnDisable();
  }
}

}  // namespace Engine
