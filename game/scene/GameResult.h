#pragma once
#include "engine/core/Component.h"

namespace MyLib::UI {
class AnimationButton;
}

namespace Project::Game::UI {

// One result screen (success or failure) with its OK button.
class GameResult : public Engine::Behaviour {
 public:
  void Init();  // hidden, OK button wired to OnClickOkButton
  // Shows the screen; on Android API level 33 it also advances by itself after 1 s.
  void Open();
  void OnClickOkButton();

  // With framework/ui, Reflect lists _okButton.

 private:
  MyLib::UI::AnimationButton* _okButton = nullptr;
};

}  // namespace Project::Game::UI
