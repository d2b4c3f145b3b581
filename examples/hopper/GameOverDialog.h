#pragma once
// The end of a run: the score and the best so far, over a dimmed screen; a tap anywhere on it
// starts the next run. A framework dialog in a scene of its own, added on top while the game
// is paused.
#include "engine/core/Fields.h"
#include "framework/runtime/SceneLoader.h"
#include "framework/ui/AnimationDialog.h"

namespace Engine {
class Text;
}

namespace Hopper {

class GameOverDialog : public MyLib::UI::AnimationButtonDialog {
 public:
  static constexpr const char* SceneAddress = "GameOverDialog";
  static void OpenDialog(Engine::EventSystem* eventSystem, int score, int best);

  void Start() override;

  static void Reflect(Engine::Fields<GameOverDialog>& f);

 private:
  Engine::Text* _scoreText = nullptr;
  static inline int _score = 0;
  static inline int _best = 0;
  static inline MyLib::Utility::SceneLoadHandle _handle;
  static inline Engine::WeakRef<Engine::EventSystem> _eventSystem;
};

}  // namespace Hopper
