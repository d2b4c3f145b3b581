#pragma once
// The share choice over the result screen: two small pictures to pick from
// (the captured result screen, and the stage alone as the game camera sees it
// at a fixed size, whatever the window's shape) and where the picked one goes:
// saved, posted to X (Twitter) or to Facebook. Each answer is said on screen.
#include <memory>
#include <string>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "framework/components/ScreenShot.h"

namespace Project::Game::UI {

class SharePanel : public Engine::Behaviour {
 public:
  enum class Picture { Result, Stage };
  static constexpr const char* ShareMessage = "Gate Runner";
  // The stage picture's size: a portrait phone screen's, the same on every window.
  static constexpr int StageWidth = 540;
  static constexpr int StageHeight = 960;
  static constexpr const char* SavedNotice = "Picture saved to\n";
  static constexpr const char* TwitterNotice = "No X app here: picture and post text saved to\n";
  static constexpr const char* FacebookNotice = "No Facebook app here: picture saved to\n";
  static constexpr const char* SharedNotice = "Picture shared";
  static constexpr const char* ShareFailedNotice = "The picture could not be shared";

  // Shows the panel with the capture just taken; a missing or placeholder
  // capture is said on screen instead, and false returned. While it is shown
  // the back key, else off on the result screen, closes it.
  bool Open();
  void Close() { Close(false); }
  void Pick(Picture picture);
  Picture picked() const { return _picked; }

  void Awake() override;
  static void Reflect(Engine::Fields<SharePanel>& f) {
    f.Field("_resultPicture", &SharePanel::_resultPicture);
    f.Field("_stagePicture", &SharePanel::_stagePicture);
    f.Field("_resultMark", &SharePanel::_resultMark);
    f.Field("_stageMark", &SharePanel::_stageMark);
    f.Field("_resultPick", &SharePanel::_resultPick);
    f.Field("_stagePick", &SharePanel::_stagePick);
    f.Field("_saveButton", &SharePanel::_saveButton);
    f.Field("_twitterButton", &SharePanel::_twitterButton);
    f.Field("_facebookButton", &SharePanel::_facebookButton);
    f.Field("_closeButton", &SharePanel::_closeButton);
    f.Field("_stageCamera", &SharePanel::_stageCamera);
  }

 private:
  enum class Target { Save, Twitter, Facebook };
  void Send(Target target);
  void SendResult(Target target, const ShareManager::ResultAction& answer);
  void SendStage(Target target, const ShareManager::ResultAction& answer);
  void Close(bool byBackKey);
  void HoldBackKey();
  // `popped`: the back key has already taken the panel's action off the stack.
  void ReleaseBackKey(bool popped);

  Engine::Image* _resultPicture = nullptr;
  Engine::Image* _stagePicture = nullptr;
  Engine::GameObject* _resultMark = nullptr;  // the frame round the picked picture
  Engine::GameObject* _stageMark = nullptr;
  Engine::Button* _resultPick = nullptr;
  Engine::Button* _stagePick = nullptr;
  Engine::Button* _saveButton = nullptr;
  Engine::Button* _twitterButton = nullptr;
  Engine::Button* _facebookButton = nullptr;
  Engine::Button* _closeButton = nullptr;
  CaptchaRenderTexture* _stageCamera = nullptr;  // on the game camera
  std::unique_ptr<Engine::Texture> _stage;
  Picture _picked = Picture::Result;
  bool _holdsBackKey = false;  // its close action is on the back-key stack
};

}  // namespace Project::Game::UI
