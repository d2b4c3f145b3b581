/*
 * Keeps a ranged counter and its text in step: a change goes to _counter first, and the value read
 * back from it is what is shown, at once or at the end of a tween.
 */
#include "framework/text/CounterText.h"

#include <string>

namespace MyLib::UI {

void CounterText::Init(int value, int min, int max) {
  _counter.Init(value, min, max);
  SetValue(value);
}

void CounterText::SetValue(int value) {
  _counter.SetValue(value);
  AnimeValue = _counter.Value;
  SetText(AnimeValue);
}

void CounterText::SetText(int value) {
  if (_countText) _countText->text = std::to_string(value);
}

void CounterText::AddValueWithAnime(int value, float duration) {
  _counter.AddValue(value);
  // The new tween starts from AnimeValue, the number now on screen, so a change made midway counts
  // on from there.
  if (_tweener) _tweener->Kill(false);
  _tweener = Engine::Tweens::ToInt([this] { return AnimeValue; },
                                   [this](int v) {
                                     AnimeValue = v;
                                     SetText(v);
                                   },
                                   _counter.Value, duration);
  _tweener->SetEase(Engine::Ease::Linear);
  _tweener->SetLink(gameObject());
}

}  // namespace MyLib::UI
