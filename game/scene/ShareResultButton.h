#pragma once
// The result screen's share button: captures the screen without itself,
// hands the picture to the platform's share chooser and says on screen how
// it went (on a desktop, where the picture was saved).
#include <string>

#include "engine/assets/Fields.h"
#include "engine/ui/Selectable.h"

namespace Project::Game::UI {

class ShareResultButton : public Engine::Behaviour {
 public:
  static constexpr const char* ShareMessage = "Gate Runner";
  static constexpr const char* SavedNotice = "Picture saved to\n";
  static constexpr const char* SharedNotice = "Picture shared";
  static constexpr const char* ShareFailedNotice = "The picture could not be shared";
  static constexpr const char* CaptureFailedNotice = "The screen could not be captured";

  void Start() override;
  void OnClickShareButton();

  static void Reflect(Engine::Fields<ShareResultButton>& f) {
    f.Field("_button", &ShareResultButton::_button);
  }

 private:
  void Share();
  void ShowButton(bool shown);

  Engine::Button* _button = nullptr;
  bool _busy = false;  // one capture at a time
};

}  // namespace Project::Game::UI
