/*
 * Shows posted messages one at a time on a panel. Post hands a text to the live instance, which
 * drops repeats, logs it and appends it to a queue; Update counts down the shown message and then
 * takes the next, hiding the panel once the queue is empty.
 */
#include "framework/ui/NoticeBoard.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Log.h"

namespace MyLib::UI {

void NoticeBoard::Post(const std::string& text) {
  if (ExistsInstance()) {
    Instance()->Queue(text);
  } else {
    Engine::Log::Warning("{}", text);  // a tool or test without the start-up object
  }
}

void NoticeBoard::Awake() {
  if (CheckInstance()) return;
  if (_panel) _panel->SetActive(false);
}

void NoticeBoard::Queue(const std::string& text) {
  if (!_posted.insert(text).second) return;
  std::string line = text;
  std::replace(line.begin(), line.end(), '\n', ' ');
  Engine::Log::Warning("{}", line);
  _pending.push_back(text);
  // With nothing on screen the message appears at once; otherwise it waits until Update has
  // counted down those before it.
  if (_secondsLeft <= 0) Update();
}

void NoticeBoard::Update() {
  if (_secondsLeft > 0) _secondsLeft -= Engine::Time::UnscaledDeltaTime();
  if (_secondsLeft > 0) return;
  if (_pending.empty()) {
    if (_panel && _panel->activeSelf()) _panel->SetActive(false);
    return;
  }
  Show(_pending.front());
  _pending.pop_front();
}

void NoticeBoard::Show(const std::string& text) {
  _secondsLeft = ShowSeconds;
  if (_text) _text->text = text;
  if (_panel) _panel->SetActive(true);
}

}  // namespace MyLib::UI
