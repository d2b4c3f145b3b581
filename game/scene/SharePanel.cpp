/*
 * Runs the share choice from opening to answer. Open checks the capture, renders the stage
 * picture, picks the result picture and takes over the back key; Pick moves the mark, and Send
 * passes the picked picture to the share managers and closes the panel. The stage texture belongs
 * to the panel and lives only from Open to Close. Answers are posted as notices that use nothing
 * of the panel, because they may arrive after it is gone.
 */
#include "game/scene/SharePanel.h"

#include <stdexcept>

#include "engine/platform/Log.h"
#include "engine/platform/Services.h"
#include "framework/ui/BackButtonManager.h"
#include "framework/ui/NoticeBoard.h"
#include "framework/util/TextureExtensions.h"
#include "game/scene/ShareResultButton.h"

namespace Project::Game::UI {

void SharePanel::Awake() {
  auto wire = [](Engine::Button* button, auto action) {
    // A button left unset in the scene is skipped, so the panel works with fewer choices.
    if (button) button->onClick.Add(action);
  };
  wire(_resultPick, [this] { Pick(Picture::Result); });
  wire(_stagePick, [this] { Pick(Picture::Stage); });
  wire(_saveButton, [this] { Send(Target::Save); });
  wire(_twitterButton, [this] { Send(Target::Twitter); });
  wire(_facebookButton, [this] { Send(Target::Facebook); });
  wire(_closeButton, [this] { Close(); });
}

bool SharePanel::Open() {
  // SendResult and SendStage use these instances without checking again, so the panel does not
  // open unless both exist.
  if (!ScreenShotManager::ExistsInstance() || !ShareManager::ExistsInstance()) return false;
  const Engine::Sprite shot = ScreenShotManager::Instance()->GetSprite();
  if (TextureExtensions::isBogus(shot.texture)) {
    MyLib::UI::NoticeBoard::Post(ShareResultButton::CaptureFailedNotice);
    return false;
  }
  gameObject()->SetActive(true);
  if (_resultPicture) _resultPicture->runtimeSprite = shot;
  _stage = _stageCamera ? _stageCamera->CaptchaToTexture2D(StageWidth, StageHeight, 24, false,
                                                           false, Engine::TextureFormat::RGBA8)
                        : nullptr;
  if (_stagePicture) _stagePicture->runtimeSprite = Texture2DExtensions::ToSprite(_stage.get());
  // Without a stage picture its pick button is hidden, leaving the result picture as the only
  // choice.
  if (_stagePick) _stagePick->gameObject()->SetActive(_stage != nullptr);
  Pick(Picture::Result);
  HoldBackKey();
  return true;
}

void SharePanel::Close(bool byBackKey) {
  // The sprites are cleared before the texture is freed, so no image is left pointing at a
  // destroyed stage picture.
  if (_resultPicture) _resultPicture->runtimeSprite = {};
  if (_stagePicture) _stagePicture->runtimeSprite = {};
  _stage.reset();
  ReleaseBackKey(byBackKey);
  gameObject()->SetActive(false);
}

void SharePanel::HoldBackKey() {
  // The flag keeps a second Open from stacking another close action.
  if (_holdsBackKey || !BackButtonManager::ExistsInstance()) return;
  BackButtonManager* back = BackButtonManager::Instance();
  // A reload may take the panel while its action is on the stack: the manager then drops it.
  Engine::WeakRef<SharePanel> self = this;
  back->SetAction(this, [self](bool) {
    if (SharePanel* panel = self.Get()) panel->Close(true);
  });
  back->SetEnable();
  _holdsBackKey = true;
}

// Back to the result screen's rule: the key does nothing there.
void SharePanel::ReleaseBackKey(bool popped) {
  if (!_holdsBackKey) return;
  _holdsBackKey = false;
  if (!BackButtonManager::ExistsInstance()) return;
  BackButtonManager* back = BackButtonManager::Instance();
  // When the back key closed the panel, its action is already off the stack; destroying one more
  // would remove an action that belongs to something else.
  if (!popped) back->DestroyOneAction();
  back->SetDisable();
}

void SharePanel::Pick(Picture picture) {
  // Picking the stage while no texture was captured falls back to the result picture, so _picked
  // never names a missing stage.
  _picked = picture == Picture::Stage && _stage ? Picture::Stage : Picture::Result;
  if (_resultMark) _resultMark->SetActive(_picked == Picture::Result);
  if (_stageMark) _stageMark->SetActive(_picked == Picture::Stage);
}

void SharePanel::Send(Target target) {
  // The answer may come after this screen is gone, so it reaches for nothing of it.
  const char* kept = target == Target::Twitter    ? TwitterNotice
                     : target == Target::Facebook ? FacebookNotice
                                                  : SavedNotice;
  const ShareManager::ResultAction answer = [kept](bool ok) {
    // The path is read when the answer arrives. With a path, a successful X share posts
    // TwitterNotice followed by that path; with an empty one it posts SharedNotice.
    const std::string where = Engine::Services::Android().SharedPicturePath();
    if (!ok)
      MyLib::UI::NoticeBoard::Post(ShareFailedNotice);
    else
      MyLib::UI::NoticeBoard::Post(where.empty() ? SharedNotice : kept + where);
  };
  try {
    if (_picked == Picture::Stage && _stage)
      SendStage(target, answer);
    else
      SendResult(target, answer);
  } catch (const std::exception& e) {
    Engine::Log::Error("{}", e.what());
    // An exception while sending is reported through the same answer, so the player sees the
    // failure notice and the panel still closes.
    answer(false);
  }
  Close();
}

void SharePanel::SendResult(Target target, const ShareManager::ResultAction& answer) {
  ScreenShotManager* shots = ScreenShotManager::Instance();
  switch (target) {
    case Target::Save:
      // The callback is set before the chooser is started, so it is in place for any answer.
      ShareManager::Instance()->callback = answer;
      ShareManager::Instance()->CreateChooser(ShareMessage, shots->ImagePath());
      break;
    case Target::Twitter:
      shots->ShareTwitter(ShareMessage, answer);
      break;
    case Target::Facebook:
      shots->ShareFacebook(ShareMessage, answer);
      break;
  }
}

void SharePanel::SendStage(Target target, const ShareManager::ResultAction& answer) {
  ShareManager* share = ShareManager::Instance();
  switch (target) {
    case Target::Save:
      share->callback = answer;
      // The texture exists only in memory, so it is written to TexturePath before the chooser is
      // given that path.
      ShareManager::SaveTexture(*_stage, share->TexturePath());
      share->CreateChooser(ShareMessage, share->TexturePath());
      break;
    case Target::Twitter:
      share->ShareTwitter(ShareMessage, *_stage, answer);
      break;
    case Target::Facebook:
      share->ShareFacebook(ShareMessage, *_stage, answer);
      break;
  }
}

}  // namespace Project::Game::UI
