#pragma once
// Test behaviours that write what happens to them into one shared journal.
#include <string>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"

namespace TestSupport {

inline std::vector<std::string>& Journal() {
  static std::vector<std::string> j;
  return j;
}

class Recorder : public Engine::Behaviour {
 public:
  std::string label;
  int updates = 0;
  int fixedUpdates = 0;
  Engine::GameObject* peer = nullptr;
  Recorder* peerRecorder = nullptr;

  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override {
    if (updates++ == 0) Note("Update");
  }
  void FixedUpdate() override { ++fixedUpdates; }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

  static void Reflect(Engine::Fields<Recorder>& f) {
    f.Field("label", &Recorder::label);
    f.Field("peer", &Recorder::peer);
    f.Field("peerRecorder", &Recorder::peerRecorder);
  }

 private:
  void Note(const char* what) { Journal().push_back(label + "." + what); }
};

// Refers to a text asset, to follow asset lifetimes.
class NoteReader : public Engine::Behaviour {
 public:
  Engine::TextAsset* note = nullptr;
  static void Reflect(Engine::Fields<NoteReader>& f) { f.Field("note", &NoteReader::note); }
};

// A base in front of the engine's one, so that a type's engine base does not start at its
// own address.
struct Stamp {
  virtual ~Stamp() = default;
  std::string stamp = "unset";
};

// Tuning data whose DataAsset base comes second.
class StampedData : public Stamp, public Engine::DataAsset {
 public:
  int count = 0;
  static void Reflect(Engine::Fields<StampedData>& f) { f.Field("count", &StampedData::count); }
};

// A behaviour whose Behaviour base comes second, with a field of every kind the loader sets late
// or through another file.
class StampedRecorder : public Stamp, public Engine::Behaviour {
 public:
  int count = 0;
  Recorder* peer = nullptr;
  Engine::WeakRef<Recorder> watched;
  StampedData* data = nullptr;
  static void Reflect(Engine::Fields<StampedRecorder>& f) {
    f.Field("count", &StampedRecorder::count);
    f.Field("peer", &StampedRecorder::peer);
    f.Field("watched", &StampedRecorder::watched);
    f.Field("data", &StampedRecorder::data);
  }
};

inline void RegisterTestTypes() {
  Engine::Registry::RegisterComponent<Recorder>("Recorder");
  Engine::Registry::RegisterComponent<NoteReader>("NoteReader");
  Engine::Registry::RegisterComponent<StampedRecorder>("StampedRecorder");
  Engine::Registry::RegisterData<StampedData>("StampedData");
}

}  // namespace TestSupport
