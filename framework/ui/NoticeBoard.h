#pragma once
/// \file
/// One plain line near the bottom of the screen that tells the player what play
/// goes on without: a damaged save and the stage it went back to, progress or
/// settings that could not be saved. It sits on the persistent start-up object,
/// so a notice outlives the reload between attempts, and its canvas draws over
/// the game and its dialogs without taking a touch. Notices show one after
/// another, each for ShowSeconds of real time (a paused game counts too).
#include <deque>
#include <set>
#include <string>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "framework/runtime/SingletonBehaviour.h"

namespace MyLib::UI {

class NoticeBoard : public SingletonBehaviour<NoticeBoard> {
 public:
  static constexpr float ShowSeconds = 4.0f;

  // Writes the text to the log and queues it for the screen, once per run: the
  // same text posted again (the next failed save) adds nothing. Two short
  // lines at most, split by '\n'.
  static void Post(const std::string& text);

  void Awake() override;
  void Update() override;

  static void Reflect(Engine::Fields<NoticeBoard>& f) {
    f.Field("_panel", &NoticeBoard::_panel);
    f.Field("_text", &NoticeBoard::_text);
  }

 private:
  void Queue(const std::string& text);
  void Show(const std::string& text);

  Engine::GameObject* _panel = nullptr;  // the backing strip, shown while a notice is
  Engine::Text* _text = nullptr;
  std::deque<std::string> _pending;
  std::set<std::string> _posted;
  float _secondsLeft = 0;
};

}  // namespace MyLib::UI
