// Every framework component type that content files may name, in one place.
#include "framework/FrameworkTypes.h"

#include "engine/animation/StateMachineBehaviour.h"
#include "engine/core/Registry.h"
#include "engine/core/RunState.h"
#include "framework/components/AnimationUtilities.h"
#include "framework/components/ButtonColorSync.h"
#include "framework/components/ColorEffects.h"
#include "framework/components/DeviceOrientationChecker.h"
#include "framework/components/Gauges.h"
#include "framework/components/LimitTrailRenderer.h"
#include "framework/components/MaterialEffects.h"
#include "framework/components/OutlineFilter.h"
#include "framework/components/ParticleLifetime.h"
#include "framework/components/PolyWave.h"
#include "framework/components/ResolutionAdjustment.h"
#include "framework/components/ScreenShot.h"
#include "framework/components/ScrollViews.h"
#include "framework/components/TextEffects.h"
#include "framework/components/TouchEffects.h"
#include "framework/components/ValueAnimators.h"
#include "framework/platform/AnalyticsInit.h"
#include "framework/runtime/AssetBundleLoader.h"
#include "framework/runtime/AssetLoading.h"
#include "framework/runtime/ObjectPool.h"
#include "framework/sound/AnimationEventReceiver.h"
#include "framework/sound/CommonSoundManager.h"
#include "framework/sound/ControlEventReceivers.h"
#include "framework/sound/PlaySE.h"
#include "framework/sound/SoundManager.h"
#include "framework/sound/VibrationManager.h"
#include "framework/storage/LocalCacheManager.h"
#include "framework/storage/TovraStorageManager.h"
#include "framework/text/CounterText.h"
#include "framework/text/TextWithCountUp.h"
#include "framework/time/TimeValidator.h"
#include "framework/ui/AnimationButton.h"
#include "framework/ui/AnimationDialog.h"
#include "framework/ui/ApplicationExitConfirmDialog.h"
#include "framework/ui/BackButtonManager.h"
#include "framework/ui/CommonSlider.h"
#include "framework/ui/CutInButton.h"
#include "framework/ui/DialogHost.h"
#include "framework/ui/FadeManager.h"
#include "framework/ui/HowToPlayDialog.h"
#include "framework/ui/InputPanel.h"
#include "framework/ui/NoticeBoard.h"
#include "framework/ui/ScreenFade.h"
#include "framework/ui/SetupDialog.h"
#include "framework/ui/UnableWatchVideoDialog.h"
#include "framework/ui/VolumeReadout.h"

namespace {

// Text effects, scroll views, button colour sync, gauges and touch effects.
void RegisterUiComponentTypes() {
  using Engine::Registry;
  // The string is the name content files use, and it is written by hand. The compiler checks the
  // type but not the text, so renaming the class leaves the content name as it was, and changing
  // the string breaks content that still uses the old one.
  Registry::RegisterComponent<TextWithCaptionSpeed>("TextWithCaptionSpeed");
  Registry::RegisterComponent<RichTextWithCaptionSpeed>("RichTextWithCaptionSpeed");
  Registry::RegisterComponent<AutoScrollText>("AutoScrollText");
  Registry::RegisterComponent<ButtonWithText>("ButtonWithText");
  Registry::RegisterComponent<ScrollRectWrap>("ScrollRectWrap");
  Registry::RegisterComponent<PageScrollRect>("PageScrollRect");
  Registry::RegisterComponent<ScrollNormalizedPositionInitializer>(
      "ScrollNormalizedPositionInitializer");
  Registry::RegisterComponent<SiblingIndexLastSetter>("SiblingIndexLastSetter");
  Registry::RegisterComponent<ImageScroller>("ImageScroller");
  Registry::RegisterComponent<ImageScrollerUnscaled>("ImageScrollerUnscaled");
  // SyncButtonColor reflects no fields, so content can only attach it. It works from the
  // selectable and the graphics' own colours, and its watched flag starts at -1 so that the first
  // look differs from both 0 and 1.
  Registry::RegisterComponent<SyncButtonColor>("SyncButtonColor");
  // Unlike SyncButtonColor, this one carries its own fade duration, 0.1 by default, and an
  // explicit list of graphics to tint.
  Registry::RegisterComponent<SyncButtonPressedColor>("SyncButtonPressedColor");
  Registry::RegisterComponent<GaugeImage>("GaugeImage");
  Registry::RegisterComponent<GaugeX>("GaugeX");
  Registry::RegisterComponent<GaugeY>("GaugeY");
  Registry::RegisterComponent<TouchEffectManager>("TouchEffectManager");
  Registry::RegisterComponent<NoTouchEffect>("NoTouchEffect");
  Registry::RegisterComponent<TouchRipple>("TouchRipple");
  // This dialog is registered here, apart from SetupDialog and UnableWatchVideoDialog of the same
  // namespace. Look in both lists before adding a type, or its name gets registered twice.
  Registry::RegisterComponent<Project::Common::UI::HowToPlayDialog>("HowToPlayDialog");
}

}  // namespace

namespace {

// The framework's part of a run kept in statics (see engine/core/RunState.h): the storage
// files read, the temporary values, the click action into the game's scene, the dialogs'
// hooks and scene handles.
void ClearFrameworkRunState() {
  // These statics belong to no scene object, so destroying a scene does not reset them. A new
  // framework static that holds something of one run needs its own line in this function.
  TovraStorageManager::Reset();
  MyLib::TemporaryData::LocalCacheManager::Clear();
  // The slot is one static shared by all buttons, so a single assignment drops it for every one.
  // Left set, it could call into a scene that is gone; a game that wants the action in its next
  // run has to set it again.
  MyLib::UI::AnimationButton::OnClickCommonAction = nullptr;
  MyLib::UI::DialogHost::Reset();
  // A call on the class, not on an instance, so it needs no FadeManager in the scene at that
  // moment.
  FadeManager::ClearRunState();
}

}  // namespace

// Must run before the first scene that names these types is loaded: hopper's main calls it after
// building the Runtime and before LoadScene, and registers the game's own types separately.
void RegisterFrameworkTypes() {
  static bool done = false;
  if (done) return;
  // Set before the work, so a second call returns at once and neither the clear function nor a
  // type is added twice. ClearFrameworkRunState leaves this flag alone, so a later run in the same
  // process does not repeat the registrations.
  done = true;
  Engine::RunState::AddClear(ClearFrameworkRunState);
  Engine::Registry::RegisterComponent<AnalyticsInit>("AnalyticsInit");
  Engine::Registry::RegisterComponent<ResolutionAdjustment>("ResolutionAdjustment");
  Engine::Registry::RegisterComponent<OutlineFilter>("OutlineFilter");
  // Names drop the namespace, here MyLib::Utility, so two framework classes with the same short
  // name in different namespaces would need different strings.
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
  Engine::Registry::RegisterComponent<Tovra::AssetLoading::AssetBundleManager>(
      "AssetBundleManager");
  Engine::Registry::RegisterComponent<Tovra::AssetLoading::AssetBundleLoader>("AssetBundleLoader");
  Engine::Registry::RegisterComponent<ButtonEventReceiver>("ButtonEventReceiver");
  Engine::Registry::RegisterComponent<ToggleEventReceiver>("ToggleEventReceiver");
  Engine::Registry::RegisterComponent<SliderEventReceiver>("SliderEventReceiver");
  Engine::Registry::RegisterComponent<AnimationEventReceiver>("AnimationEventReceiver");
  Engine::Registry::RegisterComponent<PlaySE>("PlaySE");
  // The clip is registered as data, not as a component like PlaySE above it. The call has to match
  // the kind of type, not the header it comes from.
  Engine::Registry::RegisterData<PlaySETimelineClip>("PlaySETimelineClip");
  Engine::Registry::RegisterComponent<MyLib::UI::CutInButton>("CutInButton");
  Engine::Registry::RegisterComponent<FadeManager>("FadeManager");
  Engine::Registry::RegisterComponent<DeviceOrientationChecker>("DeviceOrientationChecker");
  Engine::Registry::RegisterComponent<SafeArea>("SafeArea");
  Engine::Registry::RegisterComponent<CanvasFitter>("CanvasFitter");
  Engine::Registry::RegisterComponent<LimitTrailRenderer>("LimitTrailRenderer");
  // No fields are reflected: the colour arrives only through ChangeColor or ChangeColorFade,
  // called from code.
  Engine::Registry::RegisterComponent<SpriteColorChanger>("SpriteColorChanger");
  // The three colours and the remembered copies they are compared with all start at (1, 1, 1, 1),
  // so a slot that content leaves out begins equal to its copy.
  Engine::Registry::RegisterComponent<MaterialColorChanger>("MaterialColorChanger");
  Engine::Registry::RegisterComponent<PolyWave>("PolyWave");
  Engine::Registry::RegisterComponent<CustomFadeMaterial>("CustomFadeMaterial");
  Engine::Registry::RegisterComponent<ShaderResetter>("ShaderResetter");
  Engine::Registry::RegisterComponent<ParticleDestroyer>("ParticleDestroyer");
  Engine::Registry::RegisterComponent<ScreenShotManager>("ScreenShotManager");
  Engine::Registry::RegisterComponent<ShareManager>("ShareManager");
  Engine::Registry::RegisterComponent<CaptchaRenderTexture>("CaptchaRenderTexture");
  Engine::Registry::RegisterComponent<ParticleDisabler>("ParticleDisabler");
  Engine::Registry::RegisterComponent<ParticleSystemSortingOrder>("ParticleSystemSortingOrder");
  Engine::Registry::RegisterComponent<MoveTo>("MoveTo");
  Engine::Registry::RegisterComponent<LocalScaleTo>("LocalScaleTo");
  Engine::Registry::RegisterComponent<RotateTo>("RotateTo");
  Engine::Registry::RegisterComponent<RotateToZ>("RotateToZ");
  Engine::Registry::RegisterComponent<ImageColorTo>("ImageColorTo");
  // The helper has no guard of its own and relies on the check of done above; calling it from
  // elsewhere would register its names again.
  RegisterUiComponentTypes();
  // ResumeAnimator restores in OnEnable, and content tells it which parameters to keep by pointing
  // its parameter field at an AnimatorParameter asset, which is why that type is registered too.
  Engine::Registry::RegisterComponent<ResumeAnimator>("ResumeAnimator");
  Engine::Registry::RegisterComponent<AnimateHierarchyOrder>("AnimateHierarchyOrder");
  // Content can name the type but cannot give it work, since the action is a private std::function
  // set through SetAction.
  Engine::Registry::RegisterComponent<OneActionComponent>("OneActionComponent");
  // A DataAsset, not a Behaviour, hence RegisterData. In its entries a non-zero hashName wins over
  // the name: with hashName 0 and name "Speed" the id is StringToHash("Speed"), with hashName 42
  // it is 42 whatever the name says.
  Engine::Registry::RegisterData<AnimatorParameter>("AnimatorParameter");
  // State behaviours derive from StateMachineBehaviour and sit on an animator's states, not on
  // objects, so they have their own Register. Code reaches this one through
  // AnimatorExtensions::FindBehaviour, which returns false for a null animator or when none is
  // found.
  Engine::StateMachineBehaviour::Register<SMBEventReceiver>("SMBEventReceiver");
  Engine::Registry::RegisterComponent<TextWithCountUp>("TextWithCountUp");
  Engine::Registry::RegisterComponent<TextWithCountUpInt>("TextWithCountUpInt");
  Engine::Registry::RegisterComponent<TextWithCountUpFloat>("TextWithCountUpFloat");
  Engine::Registry::RegisterComponent<TextWithCountUpInfiniteFloat>("TextWithCountUpInfiniteFloat");
  Engine::Registry::RegisterComponent<Tovra::UI::UiMeshTextWithCountUpInt>(
      "UiMeshTextWithCountUpInt");
  Engine::Registry::RegisterComponent<Tovra::UI::WorldMeshTextWithCountUpInt>(
      "WorldMeshTextWithCountUpInt");
  Engine::Registry::RegisterComponent<MyLib::UI::CounterText>("CounterText");
  Engine::Registry::RegisterComponent<MyLib::UI::VolumeReadout>("VolumeReadout");
  Engine::Registry::RegisterComponent<MyLib::Time::TimeValidator>("TimeValidator");
  // Data again, registered next to the TimeValidator component from the same namespace.
  Engine::Registry::RegisterData<MyLib::Time::TimeValidationParameter>("TimeValidationParameter");
}
