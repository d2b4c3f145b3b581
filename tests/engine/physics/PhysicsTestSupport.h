#pragma once
// Small helpers for physics tests: objects with a body and a collider, and a
// behaviour that writes down every contact event it is given.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"

namespace TestSupport {

struct ContactLog : Engine::Behaviour {
  std::vector<std::string> events;  // "enter Gate", "exit Gate", "hit Other"
  std::vector<Engine::Collision> collisions;
  std::function<void(Engine::Collider*)> onEnter;

  void OnTriggerEnter(Engine::Collider* other) override {
    events.push_back("enter " + other->gameObject()->name);
    if (onEnter) onEnter(other);
  }
  void OnTriggerExit(Engine::Collider* other) override {
    events.push_back("exit " + other->gameObject()->name);
  }
  void OnCollisionEnter(const Engine::Collision& c) override {
    events.push_back("hit " + c.gameObject()->name);
    collisions.push_back(c);
  }
};

// Moves a body along a constant velocity each fixed step, by physics move
// (MovePosition) or by writing the transform.
struct Mover : Engine::Behaviour {
  glm::vec3 velocity{0.0f};
  bool byTransform = false;
  void FixedUpdate() override {
    const glm::vec3 step = velocity * 0.02f;
    if (byTransform) {
      transform()->Translate(step);
    } else {
      auto* rb = gameObject()->GetComponent<Engine::Rigidbody>();
      rb->MovePosition(rb->position() + step);
    }
  }
};

inline Engine::GameObject* MakeBox(const std::string& name, const glm::vec3& at, const glm::vec3& size,
                                   bool trigger) {
  auto* go = Engine::GameObject::Create(name);
  go->transform()->SetPosition(at);
  auto* box = go->AddComponent<Engine::BoxCollider>();
  box->SetSize(size);
  box->SetIsTrigger(trigger);
  return go;
}

inline Engine::Rigidbody* AddBody(Engine::GameObject* go, bool kinematic, bool gravity = true) {
  auto* rb = go->AddComponent<Engine::Rigidbody>();
  rb->SetIsKinematic(kinematic);
  rb->SetUseGravity(gravity);
  return rb;
}

inline int Count(const std::vector<std::string>& v, const std::string& s) {
  int n = 0;
  for (auto& e : v) n += e == s;
  return n;
}

}  // namespace TestSupport
