#pragma once
/// \file
/// UI texts that move: a typewriter that reveals its characters one by one on
/// real time (plain, or keeping the whole text's layout while the rest is
/// transparent), a marquee that runs a text too wide for its clipping parent
/// through it, and a button that exposes its label's text.
#include <functional>
#include <string>

#include "engine/core/Event.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

class TextWithCaptionSpeedParent : public Engine::Text {
 public:
  using Action = std::function<void()>;

  Engine::Event<> onEndChangingCaption;
  float intervalForCharacterDisplay = 0.05f;

  bool IsChangingCaption() const { return isChangingCaption; }
  float TimeUnitlDisplay() const { return timeUntilDisplay; }

  // Forms with `interval` set intervalForCharacterDisplay first; forms without
  // `text` reveal the current text. Every callback given is kept and runs at
  // the end of this and every later reveal.
  void BeginChangingCaption(const std::string& text, float interval, Action callback);
  void BeginChangingCaption(const std::string& text, float interval);
  void BeginChangingCaption(float interval, Action callback);
  void BeginChangingCaption(float interval);
  void BeginChangingCaption(const std::string& text, Action callback);
  void BeginChangingCaption(const std::string& text);
  void BeginChangingCaption(Action callback);
  void BeginChangingCaption();

  void ImmidiateEnd();
  void Update() override;

  template <class T>
  static void CaptionFields(Engine::Fields<T>& f) {
    f.template Inherit<Engine::Text>();
    f.template Field<float>("intervalForCharacterDisplay", &T::intervalForCharacterDisplay);
  }

 protected:
  // Shows the first `displayCharacterCount` characters (code points) of `currentText`.
  virtual void UpdateText(const std::string& currentText, int displayCharacterCount) = 0;

 private:
  bool isChangingCaption = false;
  float timeUntilDisplay = 0;
  std::string currentText;
  float timeElapsed = 1;
  int lastUpdateCharacter = -1;
  int textLength = 0;
};

class TextWithCaptionSpeed : public TextWithCaptionSpeedParent {
 public:
  static void Reflect(Engine::Fields<TextWithCaptionSpeed>& f);

 protected:
  void UpdateText(const std::string& currentText, int displayCharacterCount) override;
};

// The unshown rest is laid out in a transparent colour, so a centred or
// wrapped text does not move while it is revealed. Reads its text as rich text.
class RichTextWithCaptionSpeed : public TextWithCaptionSpeedParent {
 public:
  static constexpr const char* HiddenTag = "<color=#ffffff00>";
  void Awake() override;
  static void Reflect(Engine::Fields<RichTextWithCaptionSpeed>& f);

 protected:
  void UpdateText(const std::string& currentText, int displayCharacterCount) override;
};

// Runs its text in from the right edge of its parent, holds it at the left
// edge for 2 s, runs it out, and starts again after 0.5 s; on game time.
class AutoScrollText : public Engine::UIBehaviour {
 public:
  float speed = 100;  // canvas units per second

  void Start() override;
  void OnEnable() override;
  void Update() override;
  static void Reflect(Engine::Fields<AutoScrollText>& f);

 private:
  enum class Phase { In, Hold, Out, Pause };
  float TextWidth() const;
  float parentSizeX = 0;
  Phase _phase = Phase::In;
  float _wait = 0;
};

class ButtonWithText : public Engine::Button {
 public:
  Engine::Text* textObject = nullptr;

  std::string text() const { return textObject ? textObject->text : std::string(); }
  void SetText(const std::string& value) {
    if (textObject) textObject->text = value;
  }
  static void Reflect(Engine::Fields<ButtonWithText>& f);
};
