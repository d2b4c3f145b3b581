#pragma once
// ScreenShotManager captures the screen into a file in the persistent data
// directory; ShareManager hands a picture and a message to the player
// activity (through the Android bridge), which shares it and answers back.
// Both are scene singletons.
#include <functional>
#include <string>

#include "engine/assets/Fields.h"
#include "engine/core/Routine.h"
#include "framework/runtime/SingletonBehaviour.h"

class ScreenShotManager : public MyLib::SingletonBehaviour<ScreenShotManager> {
 public:
  using Action = std::function<void()>;
  // Frames the capture may take to reach its file before it is given up.
  static constexpr int CaptureWaitFrames = 30;

  std::string ImagePath() const;
  bool ExistsScreenShot() const;

  // justBeforeAction (to hide what the picture should not show), the capture,
  // justAfterAction, then `callback` once the file is there; `failed` instead
  // when it has not appeared within CaptureWaitFrames frames.
  void CaptureScreenShot(Action justBeforeAction, Action justAfterAction, Action callback,
                         Action failed = {});

  void Awake() override { CheckInstance(); }
  static void Reflect(Engine::Fields<ScreenShotManager>& f) {
    f.Field("shareImageFileName", &ScreenShotManager::shareImageFileName);
  }

 private:
  Engine::Routine Capture(Action justBefore, Action justAfter, Action callback, Action failed);
  std::string shareImageFileName = "ScreenShot.png";
};

class ShareManager : public MyLib::SingletonBehaviour<ShareManager> {
 public:
  using ResultAction = std::function<void(bool)>;
  ResultAction callback = [](bool) {};

  const std::string& TexturePath() const { return _texturePath; }

  void ShareTwitter(const std::string& message, const std::string& path, ResultAction cb);
  void ShareFacebook(const std::string& message, const std::string& path, ResultAction cb);
  void PostTwitter(const std::string& message, const std::string& imagePath);
  void PostFacebook(const std::string& imagePath);
  void CreateChooser(const std::string& message, const std::string& imagePath);
  // The activity's answer: "0" is success.
  void OnShareManagerResult(const std::string& result);

  void Awake() override;
  void OnDestroy() override;
  static void Reflect(Engine::Fields<ShareManager>&) {}

 private:
  std::string _texturePath;
};
