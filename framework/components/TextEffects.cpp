/*
 * Reveals a caption character by character on real time and scrolls a marquee on game time. The
 * BeginChangingCaption forms all end in the one taking a text and a callback, which records the
 * full string, its length and the start time. Update then turns elapsed time into a character
 * count and hands it to the subclass's UpdateText. UpdateText overwrites the visible text, so the
 * full string is kept apart in currentText. The marquee steps through In, Hold, Out and Pause,
 * sharing one countdown between the two waiting phases.
 */
#include "framework/components/TextEffects.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/render/Font.h"
#include "framework/util/ActionExtensions.h"

namespace {

// Byte offset where code point `n` of UTF-8 `s` starts (the size when past the end).
size_t CodePointOffset(const std::string& s, int n) {
  size_t i = 0;
  // Bytes of the form 10xxxxxx continue a letter and are not counted. In "aé" (3 bytes) code point
  // 1 starts at offset 1, and asking for 2 gives the size, 3.
  for (int seen = 0; i < s.size(); ++i) {
    if ((static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) continue;
    if (seen++ == n) return i;
  }
  return s.size();
}

int CodePointCount(const std::string& s) {
  return static_cast<int>(std::count_if(
      s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

}  // namespace

void TextWithCaptionSpeedParent::BeginChangingCaption(const std::string& value, float interval,
                                                      Action callback) {
  // Stays set, so later forms without an interval run at this pace too.
  intervalForCharacterDisplay = interval;
  BeginChangingCaption(value, std::move(callback));
}

void TextWithCaptionSpeedParent::BeginChangingCaption(const std::string& value, float interval) {
  BeginChangingCaption(value, interval, ActionExtensions::EmptyAction);
}

void TextWithCaptionSpeedParent::BeginChangingCaption(float interval, Action callback) {
  BeginChangingCaption(text, interval, std::move(callback));
}

void TextWithCaptionSpeedParent::BeginChangingCaption(float interval) {
  BeginChangingCaption(text, interval, ActionExtensions::EmptyAction);
}

void TextWithCaptionSpeedParent::BeginChangingCaption(const std::string& value) {
  BeginChangingCaption(value, ActionExtensions::EmptyAction);
}

void TextWithCaptionSpeedParent::BeginChangingCaption(Action callback) {
  BeginChangingCaption(std::string(text), std::move(callback));
}

void TextWithCaptionSpeedParent::BeginChangingCaption() {
  BeginChangingCaption(std::string(text), ActionExtensions::EmptyAction);
}

void TextWithCaptionSpeedParent::BeginChangingCaption(const std::string& value, Action callback) {
  isChangingCaption = true;
  currentText = value;
  // An empty std::function would throw when invoked, so a no-op takes its place.
  onEndChangingCaption.Add(callback ? std::move(callback) : ActionExtensions::EmptyAction);
  // Characters are code points: a multi-byte letter is revealed whole, in one step.
  textLength = CodePointCount(currentText);
  // 10 characters at 0.05 s each take 0.5 s.
  timeUntilDisplay = intervalForCharacterDisplay * static_cast<float>(textLength);
  // Holds the moment the reveal began, not a duration; Update subtracts it from the current time.
  timeElapsed = static_cast<float>(Engine::Time::realtimeSinceStartup());
  // No count equals -1, so the first Update writes the text even when 0 characters are due.
  lastUpdateCharacter = -1;
}

void TextWithCaptionSpeedParent::ImmidiateEnd() {
  // Cleared before the callbacks run, so a reveal begun by one of them stays switched on.
  isChangingCaption = false;
  onEndChangingCaption.Invoke();
  UpdateText(currentText, textLength);
}

void TextWithCaptionSpeedParent::Update() {
  if (!isChangingCaption) return;
  // No time to spread over (an empty text, a zero interval): everything at once.
  int n = textLength;
  if (timeUntilDisplay > 0) {
    const float elapsed = static_cast<float>(Engine::Time::realtimeSinceStartup()) - timeElapsed;
    // Rounds down: 0.12 s into 0.5 s for 10 characters is 2.4, so 2 are shown. The clamp ends the
    // count at textLength however late the frame comes.
    n = static_cast<int>(std::clamp(elapsed / timeUntilDisplay, 0.0f, 1.0f) *
                         static_cast<float>(textLength));
  }
  if (n == lastUpdateCharacter) return;
  UpdateText(currentText, n);
  // Stored before ImmidiateEnd, whose callbacks may begin a new reveal and set this back to -1.
  lastUpdateCharacter = n;
  if (n == textLength) ImmidiateEnd();
}

void TextWithCaptionSpeed::Reflect(Engine::Fields<TextWithCaptionSpeed>& f) {
  CaptionFields(f);
}

void TextWithCaptionSpeed::UpdateText(const std::string& value, int n) {
  text = value.substr(0, CodePointOffset(value, n));
}

void RichTextWithCaptionSpeed::Reflect(Engine::Fields<RichTextWithCaptionSpeed>& f) {
  CaptionFields(f);
}

void RichTextWithCaptionSpeed::Awake() {
  TextWithCaptionSpeedParent::Awake();
  // The hiding colour tag works only when the text is read as rich text.
  supportRichText = true;
}

void RichTextWithCaptionSpeed::UpdateText(const std::string& value, int n) {
  const size_t at = CodePointOffset(value, n);
  // "Hello" with 2 shown becomes "He<color=#ffffff00>llo</color>". At full length the tags enclose
  // nothing.
  text = value.substr(0, at) + HiddenTag + value.substr(at) + "</color>";
}

void AutoScrollText::Reflect(Engine::Fields<AutoScrollText>& f) {
  f.Field("speed", &AutoScrollText::speed);
}

void AutoScrollText::Start() {
  // Without a RectTransform parent the width is 0, so the text starts at 0 and goes to Hold on its
  // first Update.
  auto* parent = dynamic_cast<Engine::RectTransform*>(transform()->parent());
  parentSizeX = parent ? parent->rect().width : 0;
  // Places the text again now that parentSizeX is known; an earlier OnEnable would have used 0.
  OnEnable();
}

void AutoScrollText::OnEnable() {
  _phase = Phase::In;
  rectTransform()->SetAnchoredPosition({parentSizeX, rectTransform()->anchoredPosition().y});
}

float AutoScrollText::TextWidth() const {
  const auto* t = gameObject()->GetComponent<Engine::Text>();
  return t ? t->preferredWidth() : rectTransform()->rect().width;
}

void AutoScrollText::Update() {
  const float dt = Engine::Time::DeltaTime();
  Engine::RectTransform* rt = rectTransform();
  glm::vec2 p = rt->anchoredPosition();
  switch (_phase) {
    case Phase::In:
      // Comes in at three times the speed: at the default 100, a parent 600 wide is crossed in 2
      // s.
      p.x -= 3 * speed * dt;
      // Snaps to 0, so the overshoot of a long frame does not shift the held text.
      if (p.x <= 0) p.x = 0, _phase = Phase::Hold, _wait = 2;
      break;
    case Phase::Hold:
    case Phase::Pause:
      _wait -= dt;
      if (_wait > 0) break;
      if (_phase == Phase::Hold)
        _phase = Phase::Out;
      else
        _phase = Phase::In, p.x = parentSizeX;
      break;
    case Phase::Out:
      p.x -= speed * dt;
      // Gone once it has moved its own width past 0: 250 units at speed 100 take 2.5 s.
      if (p.x <= -TextWidth()) _phase = Phase::Pause, _wait = 0.5f;
      break;
  }
  rt->SetAnchoredPosition(p);
}

void ButtonWithText::Reflect(Engine::Fields<ButtonWithText>& f) {
  f.Inherit<Engine::Button>();
  f.Field("textObject", &ButtonWithText::textObject);
}
