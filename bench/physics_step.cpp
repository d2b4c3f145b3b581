// Cost of one physics tick in a busy stretch of road: 300 walking capsules
// (dynamic, rotation frozen, steered by velocity), 40 static trigger gates
// and one kinematic vehicle driving through them all.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/runtime/Runtime.h"

namespace {

using namespace Engine;

constexpr float HalfWidth = 3.5f;
constexpr float Length = 60.0f;

// Walks in a random heading and turns back at the edge of the road.
struct Walker : Behaviour {
  glm::vec3 heading{0.0f};
  void Start() override { Turn(); }
  void Turn() {
    const float a = Random::Range(0.0f, 6.2831853f);
    heading = glm::vec3(std::sin(a), 0, std::cos(a)) * 1.5f;
  }
  void FixedUpdate() override {
    auto* rb = gameObject()->GetComponent<Rigidbody>();
    const glm::vec3 p = rb->position();
    // Bounce off the edges of the area, as the game's walkers do.
    if (std::fabs(p.x) > HalfWidth)
      heading.x = p.x > 0 ? -std::fabs(heading.x) : std::fabs(heading.x);
    if (p.z < 0 || p.z > Length) heading.z = p.z > 0 ? -std::fabs(heading.z) : std::fabs(heading.z);
    rb->SetVelocity({heading.x, rb->velocity().y, heading.z});
  }
};

struct Vehicle : Behaviour {
  void FixedUpdate() override {
    auto* rb = gameObject()->GetComponent<Rigidbody>();
    glm::vec3 p = rb->position() + glm::vec3(0, 0, 10 * 0.02f);
    if (p.z > Length) p.z = 0;
    rb->MovePosition(p);
  }
};

void Build() {
  auto* ground = GameObject::Create("Ground");
  ground->transform()->SetPosition({0, -0.5f, Length / 2});
  ground->AddComponent<BoxCollider>()->SetSize({2 * HalfWidth + 4, 1, Length + 10});
  for (int i = 0; i < 40; ++i) {
    auto* gate = GameObject::Create("Gate");
    gate->transform()->SetPosition({i % 2 ? 1.8f : -1.8f, 1, 1.5f * static_cast<float>(i)});
    auto* box = gate->AddComponent<BoxCollider>();
    box->SetSize({3.5f, 2, 0.5f});
    box->SetIsTrigger(true);
  }
  for (int i = 0; i < 300; ++i) {
    auto* zombie = GameObject::Create("Zombie");
    zombie->transform()->SetPosition(
        {Random::Range(-HalfWidth, HalfWidth), 0.02f, Random::Range(0.0f, Length)});
    auto* capsule = zombie->AddComponent<CapsuleCollider>();
    capsule->SetRadius(0.3f);
    capsule->SetHeight(1.8f);
    capsule->SetCenter({0, 0.9f, 0});
    auto* rb = zombie->AddComponent<Rigidbody>();
    rb->SetConstraints(RigidbodyConstraints::FreezeRotation);
    zombie->AddComponent<Walker>();
  }
  auto* car = GameObject::Create("Vehicle");
  car->transform()->SetPosition({0, 0.6f, 0});
  car->AddComponent<BoxCollider>()->SetSize({2, 1.2f, 3.5f});
  car->AddComponent<Rigidbody>()->SetIsKinematic(true);
  car->AddComponent<Vehicle>();
}

void BM_PhysicsStep(benchmark::State& state) {
  const auto data = std::filesystem::temp_directory_path() / "gaterunner-bench-physics";
  Runtime::Options o;
  o.contentDir = GATERUNNER_CONTENT_DIR;
  o.dataDir = data;
  o.seed = 7;
  {
    Runtime runtime(o);
    Build();
    runtime.RunFrames(120);                     // let the crowd settle on the ground
    for (auto _ : state) runtime.Frame(0.02f);  // exactly one fixed step per frame
    state.SetItemsProcessed(state.iterations());
  }
  std::filesystem::remove_all(data);
}
BENCHMARK(BM_PhysicsStep)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
