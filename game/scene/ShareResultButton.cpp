/*
 * Allows one capture at a time: a press takes the busy flag, and whichever of the last two
 * callbacks runs releases it, opening the panel or posting the notice.
 */
#include "game/scene/ShareResultButton.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "framework/components/ScreenShot.h"
#include "framework/ui/NoticeBoard.h"
#include "game/scene/SharePanel.h"

namespace Project::Game::UI {

void ShareResultButton::Start() {
  if (_button) _button->onClick.Add([this] { OnClickShareButton(); });
}

void ShareResultButton::OnClickShareButton() {
  if (_busy || !ScreenShotManager::ExistsInstance() || !ShareManager::ExistsInstance()) return;
  // Set before the call, so a callback that runs at once still leaves the flag cleared.
  _busy = true;
  ScreenShotManager::Instance()->CaptureScreenShot(
      [this] { ShowButton(false); }, [this] { ShowButton(true); },
      [this] {
        _busy = false;
        if (_panel) _panel->Open();
      },
      [this] {
        _busy = false;
        MyLib::UI::NoticeBoard::Post(CaptureFailedNotice);
      });
}

// The picture shows the result, not the button that took it.
void ShareResultButton::ShowButton(bool shown) {
  for (auto* g : gameObject()->GetComponentsInChildren<Engine::Graphic>(true)) g->SetEnabled(shown);
}

}  // namespace Project::Game::UI
