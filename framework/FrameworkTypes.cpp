// Every framework component type that content files may name, in one place.
#include "framework/FrameworkTypes.h"

#include "engine/assets/Registry.h"
#include "framework/platform/AnalyticsInit.h"
#include "framework/runtime/ObjectPool.h"
#include "framework/sound/VibrationManager.h"

void RegisterFrameworkTypes() {
  static bool done = false;
  if (done) return;
  done = true;
  Engine::Registry::RegisterComponent<AnalyticsInit>("AnalyticsInit");
  Engine::Registry::RegisterComponent<VibrationManager>("VibrationManager");
  Engine::Registry::RegisterComponent<MyLib::Utility::ObjectPool>("ObjectPool");
}
