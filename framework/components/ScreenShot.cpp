#include "framework/components/ScreenShot.h"

#include <filesystem>
#include <system_error>

#include "engine/core/Application.h"
#include "engine/platform/Log.h"
#include "engine/platform/Services.h"
#include "engine/render/Graphics.h"

std::string ScreenShotManager::ImagePath() const {
  return Engine::Application::persistentDataPath() + "/" + shareImageFileName;
}

bool ScreenShotManager::ExistsScreenShot() const {
  std::error_code ec;
  return std::filesystem::exists(ImagePath(), ec);
}

void ScreenShotManager::CaptureScreenShot(Action justBeforeAction, Action justAfterAction,
                                          Action callback, Action failed) {
  Engine::StartRoutine(this, Capture(std::move(justBeforeAction), std::move(justAfterAction),
                                     std::move(callback), std::move(failed)));
}

Engine::Routine ScreenShotManager::Capture(Action justBefore, Action justAfter, Action callback,
                                           Action failed) {
  std::error_code ec;
  std::filesystem::remove(ImagePath(), ec);
  co_await Engine::NextFrame{};
  if (justBefore) justBefore();
  // This frame's present shows the screen without what justBefore hid, and writes it.
  Engine::Graphics::CaptureScreenshot(ImagePath());
  co_await Engine::NextFrame{};
  if (justAfter) justAfter();
  // A capture that never lands (no screen, a full disk) must not leave the caller waiting.
  for (int frame = 0; !ExistsScreenShot(); ++frame) {
    if (frame >= CaptureWaitFrames) {
      Engine::Log::Error("The screen capture {} did not appear", ImagePath());
      if (failed) failed();
      co_return;
    }
    co_await Engine::NextFrame{};
  }
  if (callback) callback();
}

void ShareManager::Awake() {
  if (CheckInstance()) return;
  _texturePath = Engine::Application::persistentDataPath() + "/SNSTexture.png";
  Engine::Services::Android().onShareResult = [this](const std::string& r) {
    OnShareManagerResult(r);
  };
}

void ShareManager::OnDestroy() {
  if (!_texturePath.empty())
    Engine::Services::Android().onShareResult = {};  // it was the one listening
  SingletonBehaviour::OnDestroy();
}

void ShareManager::ShareTwitter(const std::string& message, const std::string& path,
                                ResultAction cb) {
  callback = std::move(cb);
  PostTwitter(message, path);
}

void ShareManager::ShareFacebook(const std::string& /*message*/, const std::string& path,
                                 ResultAction cb) {
  callback = std::move(cb);
  PostFacebook(path);
}

void ShareManager::PostTwitter(const std::string& message, const std::string& imagePath) {
  Engine::Services::Android().PostTwitterOrFacebook(true, message, "", imagePath);
}

void ShareManager::PostFacebook(const std::string& imagePath) {
  Engine::Services::Android().PostTwitterOrFacebook(false, "", "", imagePath);
}

void ShareManager::CreateChooser(const std::string& message, const std::string& imagePath) {
  Engine::Services::Android().CreateChooser(message, imagePath);
}

void ShareManager::OnShareManagerResult(const std::string& result) {
  if (callback) callback(result == "0");
}
