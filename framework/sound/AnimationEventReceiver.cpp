/*
 * Turns named events fired by an animation clip into sounds, voice lines, vibrations and callbacks
 * on the object that carries the receiver. The animator calls OnAnimationEvent, whose static table
 * maps the event's name to a small function that picks the string, int or float parameter its
 * method needs. Sound requests leave through SoundEvents and vibrations through VibrationManager,
 * so neither is played here. Indexed events check their index first and log the object's path when
 * it does not fit. Awake has to run before OnRandomInt can have an effect, because it fetches the
 * animator.
 */
#include "framework/sound/AnimationEventReceiver.h"

#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/platform/Log.h"
#include "framework/sound/SoundEvents.h"
#include "framework/sound/VibrationManager.h"
#include "framework/util/ArrayExtensions.h"
#include "framework/util/TransformExtensions.h"

namespace {

using Receiver = AnimationEventReceiver;

// Takes the pattern as a member pointer, so each vibration row in the table differs only in the
// method it names. With no manager instance the event does nothing.
void Vibrate(void (VibrationManager::*play)()) {
  if (VibrationManager* v = VibrationManager::Instance()) (v->*play)();
}

}  // namespace

const std::string& AnimationEventReceiver::FilenameArray::GetRandom() const {
  // The result is a reference, so the empty case needs a string that outlives the call.
  static const std::string none;
  return stringArray.empty() ? none : ArrayExtensions::RandomChoose(stringArray);
}

void AnimationEventReceiver::Awake() {
  animator = gameObject()->GetComponent<Engine::Animator>();
}

bool AnimationEventReceiver::OnAnimationEvent(const Engine::ClipEvent& e) {
  using E = const Engine::ClipEvent&;
  // Built on the first event and shared by all receivers, which is why the functions take the
  // receiver as an argument instead of capturing one. The strings must match the event names
  // stored in the clips; renaming a method here is harmless, renaming its string is not.
  static const Engine::AnimationEventMethods<Receiver> methods = {
      {"OnPlaySE", [](Receiver& r, E e) { r.OnPlaySE(e.stringParameter); }},
      {"OnPlaySEMaxCount", [](Receiver& r, E e) { r.OnPlaySEMaxCount(e); }},
      {"OnPlaySEVolume", [](Receiver& r, E e) { r.OnPlaySEVolume(e); }},
      {"OnPlayRandomSE", [](Receiver& r, E e) { r.OnPlayRandomSE(e.intParameter); }},
      {"OnPlayVoice", [](Receiver& r, E e) { r.OnPlayVoice(e.stringParameter); }},
      {"OnPlayVoiceMaxCount", [](Receiver& r, E e) { r.OnPlayVoiceMaxCount(e); }},
      {"OnPlayVoiceVolume", [](Receiver& r, E e) { r.OnPlayVoiceVolume(e); }},
      {"OnPlayRandomVoice", [](Receiver& r, E e) { r.OnPlayRandomVoice(e.intParameter); }},
      {"OnPlayVibrationOnce", [](Receiver&, E) { Vibrate(&VibrationManager::PlayVibrationOnce); }},
      {"OnPlayVibrationOnceStrong",
       [](Receiver&, E) { Vibrate(&VibrationManager::PlayVibrationOnceStrong); }},
      {"OnPlayVibrationOnceWeak",
       [](Receiver&, E) { Vibrate(&VibrationManager::PlayVibrationOnceWeak); }},
      {"OnPlayVibrationDoubleStrong",
       [](Receiver&, E) { Vibrate(&VibrationManager::PlayVibrationDoubleStrong); }},
      {"OnPlayVibrationDoubleWeak",
       [](Receiver&, E) { Vibrate(&VibrationManager::PlayVibrationDoubleWeak); }},
      {"OnPlayVibrationTriple",
       [](Receiver&, E) { Vibrate(&VibrationManager::PlayVibrationTriple); }},
      {"OnEvent1", [](Receiver& r, E) { r.OnEvent1(); }},
      {"OnEvent2", [](Receiver& r, E) { r.OnEvent2(); }},
      {"OnEvent3", [](Receiver& r, E) { r.OnEvent3(); }},
      {"OnEventArray", [](Receiver& r, E e) { r.OnEventArray(e.intParameter); }},
      {"OnRandomInt", [](Receiver& r, E) { r.OnRandomInt(); }},
      {"DestroyObject", [](Receiver& r, E) { r.DestroyObject(); }},
      {"DisableObject", [](Receiver& r, E) { r.DisableObject(); }},
  };
  return Engine::CallAnimationEvent(*this, methods, e);
}

void AnimationEventReceiver::OnPlaySE(const std::string& filename) {
  SoundEvents::PlaySE(filename);
}
void AnimationEventReceiver::OnPlaySEMaxCount(const Engine::ClipEvent& e) {
  SoundEvents::PlaySE(e.stringParameter, e.intParameter);
}
void AnimationEventReceiver::OnPlaySEVolume(const Engine::ClipEvent& e) {
  // The volume is the third argument, so 0 fills the place of the count that OnPlaySEMaxCount
  // passes.
  SoundEvents::PlaySE(e.stringParameter, 0, e.floatParameter);
}
void AnimationEventReceiver::OnPlayVoice(const std::string& filename) {
  SoundEvents::PlayVoice(filename);
}
void AnimationEventReceiver::OnPlayVoiceMaxCount(const Engine::ClipEvent& e) {
  SoundEvents::PlayVoice(e.stringParameter, e.intParameter);
}
void AnimationEventReceiver::OnPlayVoiceVolume(const Engine::ClipEvent& e) {
  SoundEvents::PlayVoice(e.stringParameter, 0, e.floatParameter);
}

// The pointer refers into the list itself, so use it before the list is changed. For a list of 3,
// indexes 0 to 2 give an entry, while -1 and 3 are logged and give null.
const AnimationEventReceiver::FilenameArray* AnimationEventReceiver::Entry(
    const std::vector<FilenameArray>& list, int index, const char* what) {
  if (index >= 0 && index < static_cast<int>(list.size())) return &list[static_cast<size_t>(index)];
  Engine::Log::Error("{}: {} index {} is outside a list of {}.",
                     TransformExtensions::GetPath(transform()), what, index, list.size());
  return nullptr;
}

void AnimationEventReceiver::OnPlayRandomSE(int index) {
  if (auto* entry = Entry(randomPlaySEFilenames, index, "random effect"))
    SoundEvents::PlaySE(entry->GetRandom());
}

void AnimationEventReceiver::OnPlayRandomVoice(int index) {
  if (auto* entry = Entry(randomPlayVoiceFilenames, index, "random voice"))
    SoundEvents::PlayVoice(entry->GetRandom());
}

// An index error in a listener names the object it came from.
void AnimationEventReceiver::OnEvent1() {
  try {
    // Only out_of_range is caught and rethrown with the object's path in front; other exceptions
    // pass through unchanged.
    onEvent1.Invoke();
  } catch (const std::out_of_range& e) {
    throw std::out_of_range(TransformExtensions::GetPath(transform()) + " " + e.what());
  }
}

void AnimationEventReceiver::OnEventArray(int index) {
  // The size is cast to int to keep the comparison signed. With two events, index 2 is logged and
  // nothing is invoked.
  if (index < 0 || index >= static_cast<int>(eventArray.size()))
    return Engine::Log::Error("{}: event index {} is outside a list of {}.",
                              TransformExtensions::GetPath(transform()), index, eventArray.size());
  eventArray[static_cast<size_t>(index)].Invoke();
}

void AnimationEventReceiver::OnRandomInt() {
  // Stays null when Awake found no Animator on this object; the event is then ignored.
  if (animator)
    animator->SetInteger(randomIntHash, Engine::Random::Range(randomIntMin, randomIntMax));
}

void AnimationEventReceiver::DestroyObject() {
  // Removes the whole game object, not just this component.
  Engine::Destroy(gameObject());
}

void AnimationEventReceiver::DisableObject() {
  // The object is kept and can be activated again later.
  gameObject()->SetActive(false);
}
