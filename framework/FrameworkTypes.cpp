// Every framework component type that content files may name, in one place.
#include "framework/FrameworkTypes.h"

#include "engine/assets/Registry.h"
#include "framework/platform/AnalyticsInit.h"
#include "framework/runtime/ObjectPool.h"
#include "framework/sound/CommonSoundManager.h"
#include "framework/sound/SoundManager.h"
#include "framework/sound/VibrationManager.h"
#include "framework/text/CounterText.h"
#include "framework/text/TextWithCountUp.h"
#include "framework/time/TimeValidator.h"
#include "framework/ui/AnimationButton.h"
#include "framework/ui/AnimationDialog.h"
#include "framework/ui/ApplicationExitConfirmDialog.h"
#include "framework/ui/BackButtonManager.h"
#include "framework/ui/CommonSlider.h"
#include "framework/ui/InputPanel.h"
#include "framework/ui/NoticeBoard.h"
#include "framework/ui/ScreenFade.h"
#include "framework/ui/SetupDialog.h"
#include "framework/ui/UnableWatchVideoDialog.h"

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
  Engine::Registry::RegisterComponent<MyLib::UI::NoticeBoard>("NoticeBoard");
  Engine::Registry::RegisterComponent<MyLib::UI::AnimationDialog>("AnimationDialog");
  Engine::Registry::RegisterComponent<MyLib::UI::AnimationButtonDialog>("AnimationButtonDialog");
  Engine::Registry::RegisterComponent<MyLib::UI::ApplicationExitConfirmDialog>(
      "ApplicationExitConfirmDialog");
  Engine::Registry::RegisterComponent<MyLib::UI::CommonSlider>("CommonSlider");
  Engine::Registry::RegisterComponent<Project::Common::UI::SetupDialog>("SetupDialog");
  Engine::Registry::RegisterComponent<Project::Common::UI::UnableWatchVideoDialog>(
      "UnableWatchVideoDialog");
  Engine::Registry::RegisterComponent<MyLib::Utility::ObjectPool>("ObjectPool");
  Engine::Registry::RegisterComponent<TextWithCountUp>("TextWithCountUp");
  Engine::Registry::RegisterComponent<TextWithCountUpInt>("TextWithCountUpInt");
  Engine::Registry::RegisterComponent<TextWithCountUpFloat>("TextWithCountUpFloat");
  Engine::Registry::RegisterComponent<TextWithCountUpInfiniteFloat>("TextWithCountUpInfiniteFloat");
  Engine::Registry::RegisterComponent<Tovra::UI::UiMeshTextWithCountUpInt>("UiMeshTextWithCountUpInt");
  Engine::Registry::RegisterComponent<Tovra::UI::WorldMeshTextWithCountUpInt>(
      "WorldMeshTextWithCountUpInt");
  Engine::Registry::RegisterComponent<MyLib::UI::CounterText>("CounterText");
  Engine::Registry::RegisterComponent<MyLib::Time::TimeValidator>("TimeValidator");
  Engine::Registry::RegisterData<MyLib::Time::TimeValidationParameter>("TimeValidationParameter");
}
