/*
 * Shows the result of a run in a scene of its own and starts the next run when it closes.
 * OpenDialog() leaves the scores in statics because the dialog object comes with the scene;
 * Start() then reads them, pauses the game and opens the dialog.
 */
#include "GameOverDialog.h"

#include <fmt/format.h>

#include "Hopper.h"
#include "engine/core/Scene.h"
#include "engine/ui/Graphic.h"
#include "framework/ui/DialogHost.h"

namespace Hopper {

void GameOverDialog::OpenDialog(Engine::EventSystem* eventSystem, int score, int best) {
  _score = score;
  _best = best;
  MyLib::UI::DialogHost::OpenScene(SceneAddress, eventSystem, _eventSystem, _handle);
}

void GameOverDialog::Reflect(Engine::Fields<GameOverDialog>& f) {
  AnimationButtonDialogFields(f);
  f.Field("_scoreText", &GameOverDialog::_scoreText);
}

void GameOverDialog::Start() {
  MyLib::UI::DialogHost::Pause();
  if (_scoreText)
    _scoreText->text = fmt::format("SCORE {}\nBEST {}\n\nTAP TO HOP AGAIN", _score, _best);
  Init(_eventSystem.Get(), [this] { Close(false); }, {});
  // The dialog goes with its scene before `done` runs, so nothing of it is captured.
  OnCompleteClose = [] {
    // The pause taken in Start() is lifted only here, once the unload is done.
    MyLib::UI::DialogHost::UnloadScene(_handle, [] {
      MyLib::UI::DialogHost::UnPause();
      Engine::SceneManager::LoadScene(HopperGame::SceneAddress, Engine::LoadSceneMode::Single);
    });
  };
  Open();
}

}  // namespace Hopper
