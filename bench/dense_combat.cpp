// Dense combat on the shipped content: zombie groups around the waiting vehicle, the chasers
// crowding in on it: about 300 zombies in three groups, then 1,239 packed into the same three
// groups (groups farther than the generation distance make no units, so a larger crowd on the
// shipped content is a denser one). Each frame runs exactly one physics step.
// The engine's physics time a frame (the step and its contact events, from the frame profile) is
// set against a bare Bullet world holding the same bodies: each zombie a dynamic capsule put
// where the engine's step left it, every box collider a static box. Prints both, their ratio,
// and how each grows with the crowd.
#include <btBulletDynamicsCommon.h>
#include <fmt/format.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

#include "BenchGame.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Log.h"
#include "engine/runtime/Runtime.h"
#include "framework/FrameworkTypes.h"
#include "framework/platform/InitializeEngineSettings.h"
#include "game/GameTypes.h"
#include "game/enemy/ZombieUnit.h"
#include "game/scene/GameSceneManager.h"
#include "support/TestStage.h"

namespace {

using Project::Game::Enemy::ZombieUnit;

constexpr float Step = 0.02f;  // the fixed step: one physics step a frame
constexpr int Settle = 60;     // the units are made and start walking
constexpr int Timed = 300;

btVector3 Bt(const glm::vec3& v) {
  return {v.x, v.y, v.z};
}
btTransform Pose(const Engine::Transform* t) {
  const glm::quat q = t->rotation();
  return btTransform(btQuaternion(q.x, q.y, q.z, q.w), Bt(t->position()));
}

std::filesystem::path Content(int groups, int perGroup) {
  const auto dir = std::filesystem::temp_directory_path() / "gaterunner-bench-dense-content";
  std::filesystem::remove_all(dir);
  TestSupport::LinkContentButStages(GATERUNNER_CONTENT_DIR, dir);
  std::vector<nlohmann::json> objects;
  for (int g = 0; g < groups; ++g) objects.push_back(BenchGame::ZombieGroup(g, perGroup));
  TestSupport::WriteFirstStage(dir, objects);
  return dir;
}

// The same bodies without the engine: zombies follow the engine's poses, boxes stand still.
class BareWorld {
 public:
  BareWorld() {
    _world.setGravity(btVector3(0, 0, 0));
    _world.getSolverInfo().m_numIterations = 6;
    for (auto* box : Engine::FindObjectsOfType<Engine::BoxCollider>()) {
      const Engine::Transform* t = box->transform();
      auto& shape = _shapes.emplace_back(
          std::make_unique<btBoxShape>(Bt(box->size() * t->lossyScale() * 0.5f)));
      auto& object = _statics.emplace_back(std::make_unique<btCollisionObject>());
      object->setCollisionShape(shape.get());
      btTransform pose = Pose(t);
      pose.setOrigin(pose * Bt(box->center() * t->lossyScale()));
      object->setWorldTransform(pose);
      if (box->isTrigger()) object->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE);
      _world.addCollisionObject(object.get());
    }
  }
  ~BareWorld() {
    for (auto& [unit, body] : _zombies) _world.removeRigidBody(body.get());
    for (auto& o : _statics) _world.removeCollisionObject(o.get());
  }

  // Zombies gone from the engine leave; each one left is put where the engine has it.
  void Follow(const std::vector<ZombieUnit*>& live) {
    std::map<ZombieUnit*, std::unique_ptr<btRigidBody>> next;
    for (ZombieUnit* unit : live) {
      auto it = _zombies.find(unit);
      if (it == _zombies.end()) it = _zombies.emplace(unit, Make(unit)).first;
      it->second->setWorldTransform(Pose(unit->transform()));
      it->second->setLinearVelocity(btVector3(0, 0, 0));
      it->second->setAngularVelocity(btVector3(0, 0, 0));
      next.emplace(unit, std::move(it->second));
      _zombies.erase(it);
    }
    for (auto& [unit, body] : _zombies) _world.removeRigidBody(body.get());
    _zombies.swap(next);
  }
  void Step() { _world.stepSimulation(::Step, 1, ::Step); }

 private:
  std::unique_ptr<btRigidBody> Make(ZombieUnit* unit) {
    auto* capsule = unit->gameObject()->GetComponent<Engine::CapsuleCollider>();
    const float scale = unit->transform()->lossyScale().y;
    const float r = capsule->radius() * scale;
    auto& shape = _shapes.emplace_back(
        std::make_unique<btCapsuleShape>(r, std::max(capsule->height() * scale - 2 * r, 0.0f)));
    btVector3 inertia;
    shape->calculateLocalInertia(1, inertia);
    auto body = std::make_unique<btRigidBody>(1, nullptr, shape.get(), inertia);
    body->setActivationState(DISABLE_DEACTIVATION);
    _world.addRigidBody(body.get());
    body->setGravity(btVector3(0, 0, 0));
    return body;
  }

  btDefaultCollisionConfiguration _config;
  btCollisionDispatcher _dispatcher{&_config};
  btDbvtBroadphase _broadphase;
  btSequentialImpulseConstraintSolver _solver;
  btDiscreteDynamicsWorld _world{&_dispatcher, &_broadphase, &_solver, &_config};
  std::vector<std::unique_ptr<btCollisionShape>> _shapes;
  std::vector<std::unique_ptr<btCollisionObject>> _statics;
  std::map<ZombieUnit*, std::unique_ptr<btRigidBody>> _zombies;
};

struct Figures {
  double zombies = 0;   // live, mean over the timed frames
  double engineMs = 0;  // the engine's physics a frame
  double bareMs = 0;    // the bare world's step a frame
  double frameMs = 0;   // the whole engine frame
};

Figures Measure(int groups, int perGroup) {
  Engine::Runtime::Options o;
  o.contentDir = Content(groups, perGroup);
  o.dataDir = std::filesystem::temp_directory_path() / "gaterunner-bench-dense";
  std::filesystem::remove_all(o.dataDir);
  o.seed = 7;
  Engine::Runtime rt(o);
  BenchGame::WaitNearTheGroups(rt);
  for (int i = 0; i < Settle; ++i) rt.Frame(Step);
  BareWorld bare;
  Figures f;
  using Clock = std::chrono::steady_clock;
  for (int i = 0; i < Timed; ++i) {
    const auto start = Clock::now();
    rt.Frame(Step);
    const auto engineEnd = Clock::now();
    const std::vector<ZombieUnit*> live = Engine::FindObjectsOfType<ZombieUnit>();
    bare.Follow(live);
    const auto bareStart = Clock::now();
    bare.Step();
    f.bareMs += std::chrono::duration<double, std::milli>(Clock::now() - bareStart).count();
    f.frameMs += std::chrono::duration<double, std::milli>(engineEnd - start).count();
    f.engineMs += rt.lastFrameProfile().physics * 1000.0;
    f.zombies += static_cast<double>(live.size());
  }
  f.zombies /= Timed;
  f.engineMs /= Timed;
  f.bareMs /= Timed;
  f.frameMs /= Timed;
  return f;
}

void Print(const char* name, const Figures& f) {
  fmt::print(
      "{:<22} {:5.0f} zombies: engine physics {:6.2f} ms, bare Bullet {:6.2f} ms a step "
      "(engine / bare {:.2f}x); whole engine frame {:6.2f} ms\n",
      name, f.zombies, f.engineMs, f.bareMs, f.engineMs / f.bareMs, f.frameMs);
}

void PrintGrowth(const char* name, const Figures& from, const Figures& to) {
  fmt::print(
      "{:<22} {:.2f}x the zombies: engine physics {:.2f}x, bare Bullet {:.2f}x, frame {:.2f}x\n",
      name, to.zombies / from.zombies, to.engineMs / from.engineMs, to.bareMs / from.bareMs,
      to.frameMs / from.frameMs);
}

}  // namespace

int main() {
  const Figures small = Measure(3, 100);
  const Figures packed = Measure(3, 413);
  Print("3 groups", small);
  Print("3 groups, packed", packed);
  PrintGrowth("packed / 3 groups", small, packed);
  return 0;
}
