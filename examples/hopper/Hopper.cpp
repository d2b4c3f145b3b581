/*
 * Runs a hopping game in which the cube jumps in place while pillars slide towards it. The track
 * moves and recycles the pillars in FixedUpdate() and counts those that have gone by; the game
 * polls that count and the player's height in Update(), shows the score and ends the run on a
 * fall. Ending a run stores the best score and, after a delay, opens the game over dialog, which
 * loads the game scene afresh.
 */
#include "Hopper.h"

#include <algorithm>
#include <system_error>

#include <fmt/format.h>

#include "GameOverDialog.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Log.h"
#include "engine/platform/StoredSettings.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tween.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "framework/ui/BackButtonManager.h"
#include "framework/util/BehaviourExtensions.h"

namespace Hopper {

namespace {
// The pillars' tops are at y = 0; the cube stands on them.
constexpr float PillarHeight = 8.0f;
constexpr float PillarDepth = 2.0f;
constexpr float FirstPillarLeft = -1.75f;  // the cube starts over the first pillar's middle
}  // namespace

// ---- HopperPlayer ----

void HopperPlayer::Awake() {
  _body = gameObject()->GetComponent<Engine::Rigidbody>();
}

bool HopperPlayer::Fallen() const {
  return transform()->position().y < FallLimit;
}

bool HopperPlayer::Hop() {
  // Each landing allows one hop: the flag is cleared here and set again by a contact from below.
  if (!_grounded || !_body) return false;
  _grounded = false;
  glm::vec3 v = _body->velocity();
  // Only the vertical speed is replaced, not added to, so a hop is equally strong whatever the
  // body's vertical motion was.
  v.y = _jumpSpeed;
  _body->SetVelocity(v);
  if (_jumpSound) _jumpSound->Play();
  return true;
}

void HopperPlayer::Update() {
  // Walking off an edge is not standing: no hop once the fall has begun.
  if (_body && _body->velocity().y < -1.0f) _grounded = false;
  // Input is read after the fall check above, so a press in the frame where the fall is noticed is
  // refused.
  if (Engine::Input::GetMouseButtonDown(0) || Engine::Input::GetKeyDown(Engine::KeyCode::Space))
    Hop();
}

void HopperPlayer::OnCollisionEnter(const Engine::Collision& collision) {
  // For a unit normal, y above 0.5 means the surface faces within 60 degrees of straight up.
  for (const Engine::ContactPoint& c : collision.contacts)
    if (c.normal.y > 0.5f) _grounded = true;  // landed on a top, not hit a side
}

// ---- PillarTrack ----

void PillarTrack::Start() {
  float left = FirstPillarLeft;
  for (int i = 0; i < _count; ++i) {
    Engine::GameObject* go = Engine::GameObject::Create(fmt::format("Pillar{}", i), transform());
    Engine::AddPrimitive(go, Engine::PrimitiveType::Cube, glm::vec4(0.35f, 0.7f, 0.45f, 1));
    go->transform()->SetLocalScale({_width, PillarHeight, PillarDepth});
    // Kinematic before it joins the world, so that it never takes a step under gravity.
    go->SetActive(false);
    go->AddComponent<Engine::BoxCollider>();
    auto* body = go->AddComponent<Engine::Rigidbody>();
    body->SetIsKinematic(true);
    go->SetActive(true);
    _pillars.push_back({go->transform(), body, false});
    // The first pillar is long and under the cube, so every run starts standing.
    Place(_pillars.back(), left);
    // The first gap is the smallest one, later ones are random. With a width of 3 and a smallest
    // gap of 2, the second pillar's left edge is at -1.75 + 3 + 2 = 3.25.
    left += _width + (i == 0 ? _minGap : Engine::Random::Range(_minGap, _maxGap));
  }
}

// Takes the left edge and works out the centre; half the height below zero puts the top at y = 0.
// Transform and body are both set so that they agree at once, and clearing `counted` lets a
// recycled pillar score again.
void PillarTrack::Place(Pillar& pillar, float left) {
  const glm::vec3 p{left + _width / 2, -PillarHeight / 2, 0};
  pillar.transform->SetPosition(p);
  pillar.body->SetPosition(p);
  pillar.counted = false;
}

void PillarTrack::FixedUpdate() {
  const float step = _speed * Engine::Time::DeltaTime();
  float rightmost = -1e9f;
  // The furthest centre is found before the loop below, since a recycled pillar is placed behind
  // it.
  for (const Pillar& p : _pillars) rightmost = std::max(rightmost, p.transform->position().x);
  for (Pillar& p : _pillars) {
    glm::vec3 pos = p.transform->position();
    pos.x -= step;
    const float right = pos.x + _width / 2;
    // A pillar scores once, when its right edge passes x = 0; the flag stops it from scoring again
    // on every later step.
    if (!p.counted && right < 0) {
      p.counted = true;
      ++_passed;
    }
    if (right < -8.0f) {
      // `rightmost` is a centre, so half a width leads to that pillar's right edge. With width 3,
      // centre 20 and gap 2, the new left edge is 23.5 and the new centre 25.
      Place(p, rightmost + _width / 2 + Engine::Random::Range(_minGap, _maxGap));
      // Now the furthest one, so another pillar recycled in this step goes behind it and not on
      // top of it.
      rightmost = p.transform->position().x;
      // Moving on to `pos` would pull the pillar back to its old place.
      continue;
    }
    p.body->MovePosition(pos);
  }
}

// Finds the nearest right edge at or beyond x: with edges at 4 and 9, x = 5 gives 9. When there is
// none it returns false and leaves `edge` untouched.
bool PillarTrack::NextEdgeAfter(float x, float& edge) const {
  bool found = false;
  for (const Pillar& p : _pillars) {
    const float right = p.transform->position().x + _width / 2;
    if (right >= x && (!found || right < edge)) {
      edge = right;
      found = true;
    }
  }
  return found;
}

// ---- HopperGame ----

namespace {
Engine::WeakRef<HopperGame> current;
}

HopperGame* HopperGame::Instance() {
  return current.Get();
}

void HopperGame::Start() {
  current = this;
  if (_scoreText) _scoreText->text = "0";
  // The back key (Escape) closes the dialog on top, else it quits.
  if (auto* back = BackButtonManager::Instance())
    back->SetGenericAction([] { Engine::Application::Quit(); });
}

void HopperGame::Update() {
  // Once the run is over the score is frozen, even if pillars still go by before the dialog opens.
  if (_over || !_player || !_track) return;
  if (_track->Passed() != _score) {
    _score = _track->Passed();
    if (_scoreText) {
      _scoreText->text = fmt::to_string(_score);
      // A short pop of the label for each point.
      Engine::Transform* t = _scoreText->transform();
      t->SetLocalScale(glm::vec3(1.3f));
      Engine::Tweens::Scale(t, glm::vec3(1), 0.2f)
          ->SetEase(Engine::Ease::OutBack)
          ->SetLink(t->gameObject());
    }
  }
  // Checked after the score, so a pillar passed in the frame of the fall still counts.
  if (_player->Fallen()) EndRun();
}

void HopperGame::EndRun() {
  // Set first, so that Update() cannot end the same run twice during the delay.
  _over = true;
  // With nothing stored the best counts as 0; a stored 12 and a score of 9 keep 12.
  const int best = std::max(_score, Engine::StoredSettings::GetInt(BestKey, 0));
  Engine::StoredSettings::SetInt(BestKey, best);
  try {
    Engine::StoredSettings::Save();
  } catch (const std::system_error& e) {
    // A failed save is only logged, and the dialog still opens with the right best score.
    Engine::Log::Error("The best score could not be stored: {}", e.what());
  }
  fmt::print("hopper: run over, score {} (best {})\n", _score, best);
  // The fall is seen for a moment before the dialog covers it.
  BehaviourExtensions::CallWaitForSeconds(
      this, DialogDelay, [this, best] { GameOverDialog::OpenDialog(_eventSystem, _score, best); });
}

void HopperPlayer::Reflect(Engine::Fields<HopperPlayer>& f) {
  f.Field("_jumpSpeed", &HopperPlayer::_jumpSpeed);
  f.Field("_jumpSound", &HopperPlayer::_jumpSound);
}

// The pillar list and the passed count are not fields, as they are built up while the game runs.
void PillarTrack::Reflect(Engine::Fields<PillarTrack>& f) {
  f.Field("_speed", &PillarTrack::_speed);
  f.Field("_count", &PillarTrack::_count);
  f.Field("_width", &PillarTrack::_width);
  f.Field("_minGap", &PillarTrack::_minGap);
  f.Field("_maxGap", &PillarTrack::_maxGap);
}

void HopperGame::Reflect(Engine::Fields<HopperGame>& f) {
  f.Field("_player", &HopperGame::_player);
  f.Field("_track", &HopperGame::_track);
  f.Field("_scoreText", &HopperGame::_scoreText);
  f.Field("_eventSystem", &HopperGame::_eventSystem);
}

// The dialog is registered here too, because its own source file does not do it.
void RegisterHopperTypes() {
  Engine::Registry::RegisterComponent<HopperPlayer>("HopperPlayer");
  Engine::Registry::RegisterComponent<PillarTrack>("PillarTrack");
  Engine::Registry::RegisterComponent<HopperGame>("HopperGame");
  Engine::Registry::RegisterComponent<GameOverDialog>("GameOverDialog");
}

}  // namespace Hopper
