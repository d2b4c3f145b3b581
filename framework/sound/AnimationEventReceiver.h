#pragma once
/// \file
/// Methods that animation clips call by name at their event frames: sounds,
/// voice lines, vibrations, designer events, a random int parameter, and
/// removing or hiding the object.
#include <string>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationTargets.h"
#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Fields.h"

class AnimationEventReceiver : public Engine::Behaviour, public Engine::IAnimatorListener {
 public:
  struct FilenameArray {
    std::vector<std::string> stringArray;
    const std::string& GetRandom() const;
    static void Reflect(Engine::Fields<FilenameArray>& f) {
      f.Field("stringArray", &FilenameArray::stringArray);
    }
  };

  // Wired by the code that owns the object.
  Engine::Event<> onEvent1, onEvent2, onEvent3;
  std::vector<Engine::Event<>> eventArray;

  void OnPlaySE(const std::string& filename);
  void OnPlaySEMaxCount(const Engine::ClipEvent& e);
  void OnPlaySEVolume(const Engine::ClipEvent& e);
  void OnPlayRandomSE(int index);
  void OnPlayVoice(const std::string& filename);
  void OnPlayVoiceMaxCount(const Engine::ClipEvent& e);
  void OnPlayVoiceVolume(const Engine::ClipEvent& e);
  void OnPlayRandomVoice(int index);
  void OnEvent1();
  void OnEvent2() { onEvent2.Invoke(); }
  void OnEvent3() { onEvent3.Invoke(); }
  void OnEventArray(int index);
  void OnRandomInt();
  void DestroyObject();
  void DisableObject();

  void Awake() override;
  bool OnAnimationEvent(const Engine::ClipEvent& e) override;

  static void Reflect(Engine::Fields<AnimationEventReceiver>& f) {
    f.Field("randomIntMin", &AnimationEventReceiver::randomIntMin);
    f.Field("randomIntMax", &AnimationEventReceiver::randomIntMax);
    f.Field("randomPlaySEFilenames", &AnimationEventReceiver::randomPlaySEFilenames);
    f.Field("randomPlayVoiceFilenames", &AnimationEventReceiver::randomPlayVoiceFilenames);
  }

  int randomIntMin = 0;
  int randomIntMax = 0;
  std::vector<FilenameArray> randomPlaySEFilenames;
  std::vector<FilenameArray> randomPlayVoiceFilenames;

 private:
  // The entry at `index`, or null with a logged error when there is none.
  const FilenameArray* Entry(const std::vector<FilenameArray>& list, int index, const char* what);

  Engine::Animator* animator = nullptr;
  int randomIntHash = Engine::Animator::StringToHash("RandomInt");
};
