#pragma once
// Test behaviours that write what happens to them into one shared journal.
#include <string>
#include <vector>

#include "engine/assets/Fields.h"
#include "engine/assets/Registry.h"
#include "engine/core/GameObject.h"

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

inline void RegisterTestTypes() { Engine::Registry::RegisterComponent<Recorder>("Recorder"); }

}  // namespace TestSupport
