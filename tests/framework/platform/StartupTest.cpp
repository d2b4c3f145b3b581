/*
 * Runs the start-up code in a small content folder and checks what it leaves behind: a persistent
 * object, its audio clip, the frame rate and the first analytics calls. The fixture swaps in an
 * analytics service that only counts, while activations are read from the app event service.
 * Creating an object reports an activation at once, but analytics waits for a frame, so the tests
 * compare the counters before and after stepping. The last test pins shared text constants.
 */
#include <gtest/gtest.h>

#include "engine/assets/Assets.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/Services.h"
#include "framework/FrameworkTypes.h"
#include "framework/platform/AnalyticsInit.h"
#include "framework/platform/Const.h"
#include "framework/platform/InitializeEngineSettings.h"
#include "support/EngineFixture.h"

namespace {

// Counts calls and does nothing else. It never answers a permission request, so a start that
// waited for an answer would show up as a missing initialization.
class CountingAnalytics : public Engine::Analytics {
 public:
  int initializations = 0;
  int permissionRequests = 0;
  void Initialize() override { ++initializations; }
  bool IsInitialized() const override { return initializations > 0; }
  void RequestTrackingAuthorization(Engine::TrackingListener&) override { ++permissionRequests; }
  void Progression(Engine::ProgressionStatus, const std::string&) override {}
};

class StartupTest : public TestSupport::EngineFixture {
 protected:
  std::filesystem::path ContentDir() const override {
    return std::filesystem::path(GATERUNNER_TEST_DATA) / "startup";
  }
  void SetUp() override {
    // The base set-up comes first, and the framework's types are registered before a test loads
    // any template or scene.
    EngineFixture::SetUp();
    RegisterFrameworkTypes();
    auto a = std::make_unique<CountingAnalytics>();
    // The plain pointer is kept for reading the counters after ownership has passed to the
    // services.
    analytics = a.get();
    Engine::Services::Provide(std::move(a));
  }
  int Activations() const { return Engine::Services::AppEvents().activations(); }
  CountingAnalytics* analytics = nullptr;
};

TEST_F(StartupTest, StartupObjectOutlivesASceneLoad) {
  InitializeEngineSettings::Initialize();
  EXPECT_EQ(Engine::Time::TargetFrameRate(), 60);
  Engine::GameObject* kept = Engine::GameObject::Find("DontDestroyObject");
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(kept->scene(), Engine::SceneManager::DontDestroyOnLoadScene());
  EXPECT_EQ(Engine::Assets::RefCount("DontDestroyObject"), 0);  // the template handle is released

  // Loading in single mode replaces the ordinary scenes; the kept object survives because it lives
  // in the separate persistent scene.
  ASSERT_NE(Engine::SceneManager::LoadScene("Stage", Engine::LoadSceneMode::Single), nullptr);
  Frames(2);
  // The same pointer is demanded, so a second copy created by the new scene in place of the first
  // would not pass.
  EXPECT_EQ(Engine::GameObject::Find("DontDestroyObject"), kept);
  EXPECT_NE(Engine::GameObject::Find("Managers"), nullptr);
  EXPECT_NE(Engine::GameObject::Find("StageRoot"), nullptr);
  EXPECT_TRUE(Engine::Log::Errors().empty());
}

TEST_F(StartupTest, StartupObjectKeepsTheAssetsItRefersTo) {
  InitializeEngineSettings::Initialize();
  auto* source = Engine::GameObject::Find("DontDestroyObject")->GetComponent<Engine::AudioSource>();
  ASSERT_NE(source, nullptr);
  ASSERT_NE(source->clip, nullptr);
  // The template itself has been released by now, so this reference has to be held on behalf of
  // the living object, or the clip would go while it is still needed.
  EXPECT_GE(Engine::Assets::RefCount("Sounds/Chime.wav"), 1);
  bool ended = false;
  source->PlayOneShot(source->clip, 1, [&] { ended = true; });
  // 0.1 s is 6 frames, and two more leave room for the end to be reported.
  Frames(8);  // the clip lasts 0.1 s
  EXPECT_TRUE(ended);
}

TEST_F(StartupTest, AnalyticsStartsInTheFirstFrameWithoutAsking) {
  InitializeEngineSettings::Initialize();
  EXPECT_EQ(analytics->initializations, 0);
  EXPECT_EQ(Activations(), 1);  // at creation
  Frames(1);
  EXPECT_EQ(analytics->initializations, 1);
  EXPECT_EQ(analytics->permissionRequests, 0);
  // More frames must not start analytics again.
  Frames(5);
  EXPECT_EQ(analytics->initializations, 1);
}

TEST_F(StartupTest, ResumingReportsAnotherActivationPausingDoesNot) {
  auto* init = Engine::GameObject::Create("Init")->AddComponent<AnalyticsInit>();
  ASSERT_NE(init, nullptr);
  Frames(1);
  EXPECT_EQ(Activations(), 1);
  Engine::Application::NotifyPause(true);
  Frames(1);
  EXPECT_EQ(Activations(), 1);
  Engine::Application::NotifyPause(false);
  // No frame is run after the resume, so the activation has to be reported inside the notification
  // itself.
  EXPECT_EQ(Activations(), 2);
}

TEST_F(StartupTest, TrackingAnswerStartsAnalyticsOnTheNextFrame) {
  auto* init = Engine::GameObject::Create("Init")->AddComponent<AnalyticsInit>();
  Frames(1);
  // The count is taken after the first frame, so whatever the component started by itself does not
  // disturb the comparison.
  const int before = analytics->initializations;
  // A refusal starts analytics too, but the call only marks the work: the count stays the same
  // until the next frame, then rises by one and no further.
  init->TrackingListenerDenied();
  EXPECT_EQ(analytics->initializations, before);
  Frames(1);
  EXPECT_EQ(analytics->initializations, before + 1);
  Frames(1);
  EXPECT_EQ(analytics->initializations, before + 1);
}

// The texts are compared with literals, so any change to a constant has to be made here knowingly
// as well.
TEST(ConstTest, SharedTexts) {
  EXPECT_EQ(Const::GameDataTag, "GameData");
  EXPECT_EQ(Const::VibrationTag, "Vibration");
  EXPECT_EQ(Const::LanguageDataTypeTag, "LanguageDataType");
  EXPECT_EQ(Const::LocalNotificationTag, "LocalNotification");
  EXPECT_EQ(Const::DefaultAppVersion, "0.1.0");
}

}  // namespace
