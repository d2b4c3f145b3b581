// Every framework component type that content files may name, in one place.
#include "framework/FrameworkTypes.h"

#include "engine/assets/Registry.h"
#include "framework/platform/AnalyticsInit.h"
#include "framework/runtime/ObjectPool.h"
#include "framework/sound/CommonSoundManager.h"
#include "framework/sound/SoundManager.h"
#include "framework/sound/VibrationManager.h"
#include "framework/ui/AnimationButton.h"
#include "framework/ui/BackButtonManager.h"
#include "framework/ui/InputPanel.h"
#include "framework/ui/ScreenFade.h"

void RegisterFrameworkTypes() {
  static bool done = false;
  if (done) return;
  done = true;
  Engine::Registry::RegisterComponent<AnalyticsInit>("AnalyticsInit");
  Engine::Registry::RegisterComponent<MyLib::Utility::CommonSoundManager>("CommonSoundManager");
  Engine::Registry::RegisterComponent<SoundManager>("SoundManager");
  Engine::Registry::RegisterComponent<VibrationManager>("VibrationManager");
  Engine::Registry::RegisterComponent<MyLib::UI::InputPanel>("InputPanel");
  Engine::Registry::RegisterComponent<MyLib::UI::ScreenFade>("ScreenFade");
  Engine::Registry::RegisterComponent<MyLib::UI::AnimationButton>("AnimationButton");
  Engine::Registry::RegisterComponent<BackButtonManager>("BackButtonManager");
  Engine::Registry::RegisterComponent<MyLib::Utility::ObjectPool>("ObjectPool");
}
