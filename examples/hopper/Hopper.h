#pragma once
// Hopper: a small endless game on the GateRunner engine and framework. Pillars slide in from
// the right; a tap (or Space) makes the cube hop; every pillar passed scores one; a fall ends
// the run, and the game-over dialog offers another.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace Engine {
class AudioSource;
struct Collision;
class EventSystem;
class Rigidbody;
class Text;
class Transform;
}  // namespace Engine

namespace Hopper {

// The hopping cube. Jumps only from a pillar's top; once half of it is below the tops it has
// dropped into a gap, and the run is over.
class HopperPlayer : public Engine::Behaviour {
 public:
  static constexpr float FallLimit = 0.0f;
  void Awake() override;
  void Update() override;
  void OnCollisionEnter(const Engine::Collision& collision) override;
  bool Grounded() const { return _grounded; }
  bool Fallen() const;
  // A hop, if standing; true when it hopped.
  bool Hop();

  static void Reflect(Engine::Fields<HopperPlayer>& f);

 private:
  float _jumpSpeed = 7.0f;
  Engine::AudioSource* _jumpSound = nullptr;
  Engine::Rigidbody* _body = nullptr;
  bool _grounded = false;
};

// Keeps a row of pillars sliding left at a steady speed, reusing each one that leaves the
// screen at the far right with a new gap and height drawn from the engine's random generator.
class PillarTrack : public Engine::Behaviour {
 public:
  void Start() override;
  void FixedUpdate() override;
  // Pillars whose right edge has passed the player since the run began.
  int Passed() const { return _passed; }
  // The gap's near edge ahead of x (the right edge of the pillar under or behind x), if any.
  bool NextEdgeAfter(float x, float& edge) const;

  static void Reflect(Engine::Fields<PillarTrack>& f);

 private:
  struct Pillar {
    Engine::Transform* transform = nullptr;
    Engine::Rigidbody* body = nullptr;
    bool counted = false;
  };
  void Place(Pillar& pillar, float left);

  float _speed = 3.5f;
  int _count = 6;
  float _width = 3.5f;
  float _minGap = 2.4f;
  float _maxGap = 3.0f;
  std::vector<Pillar> _pillars;
  int _passed = 0;
};

// The run: the score label (with a tween's pop on each point), the best score in the engine's
// stored settings, and the game-over dialog a moment after the player has fallen.
class HopperGame : public Engine::Behaviour {
 public:
  static constexpr const char* SceneAddress = "Hopper";
  static constexpr const char* BestKey = "HopperBest";
  static constexpr float DialogDelay = 0.4f;
  void Start() override;
  void Update() override;
  int Score() const { return _score; }
  bool Over() const { return _over; }
  HopperPlayer* Player() const { return _player; }
  PillarTrack* Track() const { return _track; }
  static HopperGame* Instance();

  static void Reflect(Engine::Fields<HopperGame>& f);

 private:
  void EndRun();

  HopperPlayer* _player = nullptr;
  PillarTrack* _track = nullptr;
  Engine::Text* _scoreText = nullptr;
  Engine::EventSystem* _eventSystem = nullptr;
  int _score = 0;
  bool _over = false;
};

void RegisterHopperTypes();

}  // namespace Hopper
