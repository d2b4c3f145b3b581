#pragma once
// The result screen's share button: captures the screen without itself, then
// opens the share choice with the picture (or says that there is none).
#include "engine/core/Fields.h"
#include "engine/ui/Selectable.h"
#include "game/scene/SharePanel.h"

namespace Project::Game::UI {

class ShareResultButton : public Engine::Behaviour {
 public:
  static constexpr const char* CaptureFailedNotice = "The screen could not be captured";

  void Start() override;
  void OnClickShareButton();

  static void Reflect(Engine::Fields<ShareResultButton>& f) {
    f.Field("_button", &ShareResultButton::_button);
    f.Field("_panel", &ShareResultButton::_panel);
  }

 private:
  void ShowButton(bool shown);

  Engine::Button* _button = nullptr;
  SharePanel* _panel = nullptr;
  bool _busy = false;  // one capture at a time
};

}  // namespace Project::Game::UI
