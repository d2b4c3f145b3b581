#include "game/scene/ShareResultButton.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/platform/Services.h"
#include "engine/ui/Graphic.h"
#include "framework/components/ScreenShot.h"
#include "framework/ui/NoticeBoard.h"

namespace Project::Game::UI {

void ShareResultButton::Start() {
  if (_button) _button->onClick.Add([this] { OnClickShareButton(); });
}

void ShareResultButton::OnClickShareButton() {
  if (_busy || !ScreenShotManager::ExistsInstance() || !ShareManager::ExistsInstance()) return;
  _busy = true;
  ScreenShotManager::Instance()->CaptureScreenShot(
      [this] { ShowButton(false); }, [this] { ShowButton(true); }, [this] { Share(); },
      [this] {
        _busy = false;
        MyLib::UI::NoticeBoard::Post(CaptureFailedNotice);
      });
}

// The picture shows the result, not the button that took it.
void ShareResultButton::ShowButton(bool shown) {
  for (auto* g : gameObject()->GetComponentsInChildren<Engine::Graphic>(true)) g->SetEnabled(shown);
}

void ShareResultButton::Share() {
  _busy = false;
  ShareManager* share = ShareManager::Instance();
  // The answer may come after this screen is gone, so it reaches for nothing of it.
  share->callback = [](bool ok) {
    const std::string kept = Engine::Services::Android().SharedPicturePath();
    if (!ok)
      MyLib::UI::NoticeBoard::Post(ShareFailedNotice);
    else
      MyLib::UI::NoticeBoard::Post(kept.empty() ? SharedNotice : SavedNotice + kept);
  };
  try {
    share->CreateChooser(ShareMessage, ScreenShotManager::Instance()->ImagePath());
  } catch (const std::exception& e) {
    Engine::Log::Error("{}", e.what());
    share->OnShareManagerResult("1");
  }
}

}  // namespace Project::Game::UI
