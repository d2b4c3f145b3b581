// A UI built from content files: a scene with a canvas, a button with an
// animator whose controller and clips are files of their own.
#include <fstream>

#include "engine/animation/Animator.h"
#include "engine/assets/Assets.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Selectable.h"
#include "support/EngineFixture.h"

using namespace Engine;

namespace {

// Plays a button built wholly from content files, from scene to controller to clips. The fixture
// writes these texts into a temporary folder before the engine starts on it; each test then loads
// the scene by name and drives the button with an injected pointer. The controller's one
// transition leads from Up back to Normal, so Down and Up are entered by the button itself,
// through its states' names.
constexpr const char* ButtonController = R"({
  "defaultState": "Normal",
  "states": [
    {"name": "Normal", "clip": "Animations/ButtonNormal.anim"},
    {"name": "Down", "clip": "Animations/ButtonDown.anim"},
    {"name": "Up", "clip": "Animations/ButtonUp.anim"}
  ],
  "transitions": [{"from": "Up", "to": "Normal", "hasExitTime": true, "duration": 0.05}]})";

// The tests look the button up as OkButton, and the animator's path has to match the controller
// file that SetUp writes.
constexpr const char* UiSceneFile = R"({"objects": [
  {"name": "EventSystem", "components": [{"type": "EventSystem"}]},
  {"name": "Canvas", "components": [
    {"type": "RectTransform"},
    {"type": "Canvas", "fields": {"sortingOrder": 1}},
    {"type": "CanvasScaler", "fields": {"referenceResolution": [1080, 1920], "matchWidthOrHeight": 0}}],
   "children": [
    {"id": "ok", "name": "OkButton", "components": [
      {"type": "RectTransform", "fields": {"anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "pivot": [0.5, 0],
                                           "anchoredPosition": [0, 100], "sizeDelta": [400, 200]}},
      {"type": "Image", "fields": {"color": "#FF8800", "type": 1, "border": [8, 8, 8, 8]}},
      {"type": "Button", "fields": {"transition": 1}},
      {"type": "Animator", "fields": {"_controller": "UI/Button.controller", "updateMode": 1}}]}]}]})";

}  // namespace

class UiSceneTest : public TestSupport::EngineFixture {
 protected:
  // The base fixture asks for this folder, so the field must be set before its SetUp runs.
  std::filesystem::path ContentDir() const override { return content; }

  void SetUp() override {
    content = TestSupport::MakeTempDir("content");
    // The project settings are the one file taken from the real content folder; a missing one
    // throws here.
    std::filesystem::copy_file(std::filesystem::path(GATERUNNER_CONTENT_DIR) / "project.json",
                               content / "project.json");
    Write("UI/Button.controller", ButtonController);
    Write("Animations/ButtonNormal.anim",
          R"({"curves": [{"property": "localScale", "keys": [[0, 1, 1, 1]]}]})");
    // Down shrinks the button to 0.9 within 0.1 seconds and Up starts from 0.9, so the scale
    // doesn't jump between them.
    Write(
        "Animations/ButtonDown.anim",
        R"({"curves": [{"property": "localScale", "keys": [[0, 1, 1, 1], [0.1, 0.9, 0.9, 1]]}]})");
    Write(
        "Animations/ButtonUp.anim",
        R"({"curves": [{"property": "localScale", "keys": [[0, 0.9, 0.9, 1], [0.1, 1, 1, 1]]}]})");
    Write("UiScene.scene", UiSceneFile);
    // Comes last, so that the engine starts with all the files in place.
    EngineFixture::SetUp();
  }

  void TearDown() override {
    // The engine is shut down before its content folder is deleted.
    EngineFixture::TearDown();
    std::filesystem::remove_all(content);
  }

  void Write(const std::string& name, const char* text) {
    // Names may contain folders, which are made first because opening a stream doesn't create
    // them.
    std::filesystem::create_directories((content / name).parent_path());
    // The temporary stream closes at the end of the statement, so the file is complete on return.
    std::ofstream(content / name) << text;
  }

  std::filesystem::path content;
};

TEST_F(UiSceneTest, ButtonFromContentPlaysItsStatesAndClicks) {
  ASSERT_TRUE(SceneManager::LoadScene("UiScene", LoadSceneMode::Single));
  Frames(1);
  GameObject* ok = GameObject::Find("OkButton");
  ASSERT_TRUE(ok);
  // Fails if the scene file's RectTransform did not replace the object's plain transform.
  auto* rect = dynamic_cast<RectTransform*>(ok->transform());
  ASSERT_TRUE(rect);
  // 400 x 200 units, 100 units above the bottom centre: at 540 x 960, x 170-370 and y 50-150.
  EXPECT_EQ(rect->ScreenRect(), (Rect{170, 50, 200, 100}));
  auto* button = ok->GetComponent<Button>();
  auto* animator = ok->GetComponent<Animator>();
  int clicks = 0;
  button->onClick.Add([&clicks] { ++clicks; });

  Time::SetTimeScale(0);  // the pause of a dialog: the unscaled animator still runs
  Input::InjectPointerDown({270, 100});
  // Long enough for the 0.1 second clip to finish, so the scale rests at its last key.
  Frames(10);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Down"));
  EXPECT_NEAR(ok->transform()->localScale().x, 0.9f, 1e-5f);
  Input::InjectPointerUp({270, 100});
  Frames(1);
  // The click comes in the frame that handles the release, and by its end the animator has already
  // moved on to Up.
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Up"));
  // No input leads back to Normal: the Up clip plays out, then its exit transition blends for 0.05
  // seconds. The limit keeps a stuck animator from hanging the test.
  ASSERT_TRUE(runtime->RunUntil(
      [&] { return animator->GetCurrentAnimatorStateInfo(0).IsName("Normal"); }, 20));
  EXPECT_EQ(ok->transform()->localScale(), glm::vec3(1));
  // A bad path or field in the content could pass the checks above but still be logged.
  EXPECT_TRUE(Log::Errors().empty());
}

TEST_F(UiSceneTest, SlidingOffTheButtonReturnsItToNormal) {
  ASSERT_TRUE(SceneManager::LoadScene("UiScene", LoadSceneMode::Single));
  Frames(1);
  auto* animator = GameObject::Find("OkButton")->GetComponent<Animator>();
  Input::InjectPointerDown({270, 100});
  Frames(2);
  // The button ends at y 150, so the pointer is outside it but still down.
  Input::InjectPointerMove({270, 400});
  Frames(1);
  // Normal comes in the very next frame, without a release and without passing through Up.
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Normal"));
}
