// Frame time at 540 × 960 on the offscreen GL driver: 1,000 walkers drawn as
// one instanced crowd (in full detail, and with the far ones beyond 25 units as
// the far humanoid) versus 1,000 separate mesh renderers of the same mesh, and
// the game's crowd: the zombie model playing its baked clips (far: ZombieFar).
#include <benchmark/benchmark.h>

#include <glm/gtc/matrix_transform.hpp>

#include "BenchGame.h"
#include "engine/assets/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/CrowdRenderer.h"
#include "engine/render/Graphics.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Model.h"
#include "engine/runtime/Runtime.h"

#include <epoxy/gl.h>

namespace {

using namespace Engine;

constexpr int Walkers = 1000;

glm::vec3 Spot(int i) {
  return {(i % 40 - 19.5f) * 0.8f, 0, (i / 40) * 0.8f};
}

struct Stage {
  std::unique_ptr<Runtime> runtime;
  std::unique_ptr<Window> window;

  Stage() {
    Log::SetQuiet(true);
    Runtime::Options o;
    o.contentDir = GATERUNNER_CONTENT_DIR;
    o.dataDir = std::filesystem::temp_directory_path() / "gaterunner-bench";
    runtime = std::make_unique<Runtime>(o);
    window = BenchGame::OpenWindow(*runtime);
    if (!window) return;
    auto* cam = GameObject::Create("Camera");
    cam->tag = "MainCamera";
    cam->transform()->SetPosition({0, 8, -14});
    cam->transform()->SetEulerAngles({25, 0, 0});
    cam->AddComponent<Camera>();
    GameObject::Create("Sun")->AddComponent<Light>()->transform()->SetEulerAngles({45, 30, 0});
  }
  ~Stage() {
    window.reset();
    runtime.reset();
  }
  // One frame, finished on the GPU so its cost is counted here, never paced.
  void Frame() {
    BenchGame::TimedFrame(*runtime, [] {});
  }
};

void Report(benchmark::State& state) {
  state.counters["draw_calls"] = Graphics::FrameStats().drawCalls;
  state.counters["instances"] = Graphics::FrameStats().instances;
  state.counters["triangles"] = Graphics::FrameStats().triangles;
}

// Argument: the crowd's level-of-detail distance (0: every walker in full detail).
void BM_CrowdInstanced(benchmark::State& state) {
  Stage stage;
  if (!stage.window) return state.SkipWithError("no offscreen GL window");
  auto* crowd = GameObject::Create("Crowd")->AddComponent<CrowdRenderer>();
  crowd->lodDistance = static_cast<float>(state.range(0));
  for (int i = 0; i < Walkers; ++i)
    crowd->Add(glm::translate(glm::mat4(1), Spot(i)), static_cast<float>(i % 10) * 0.1f);
  stage.Frame();
  for (auto _ : state) stage.Frame();
  Report(state);
}
BENCHMARK(BM_CrowdInstanced)->Arg(0)->Arg(25)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Argument: as above. The walkers play the walk clip out of step, as the game's do.
void BM_CrowdModelClips(benchmark::State& state) {
  Stage stage;
  if (!stage.window) return state.SkipWithError("no offscreen GL window");
  LoadHandle near = Assets::LoadSync("Models/Zombie.glb"),
             far = Assets::LoadSync("Models/ZombieFar.glb");
  auto* crowd = GameObject::Create("Crowd")->AddComponent<CrowdRenderer>();
  std::string error;
  if (!crowd->UseModel(near.As<Model>(), far.As<Model>(),
                       {{"Walk", true, ""}, {"Hit", false, "Walk"}, {"Die", false, ""}}, error))
    return state.SkipWithError(error.c_str());
  crowd->lodDistance = static_cast<float>(state.range(0));
  for (int i = 0; i < Walkers; ++i)
    crowd->Add(glm::translate(glm::mat4(1), Spot(i)), static_cast<float>(i % 10) * 0.09f);
  stage.Frame();
  for (auto _ : state) stage.Frame();
  Report(state);
  near.Release();
  far.Release();
}
BENCHMARK(BM_CrowdModelClips)->Arg(0)->Arg(25)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_CrowdSeparateRenderers(benchmark::State& state) {
  Stage stage;
  if (!stage.window) return state.SkipWithError("no offscreen GL window");
  for (int i = 0; i < Walkers; ++i) {
    auto* go = GameObject::Create("Walker");
    go->transform()->SetPosition(Spot(i));
    AddPrimitive(go, PrimitiveType::Humanoid);
  }
  stage.Frame();
  for (auto _ : state) stage.Frame();
  Report(state);
}
BENCHMARK(BM_CrowdSeparateRenderers)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_EmptyFrame(benchmark::State& state) {
  Stage stage;
  if (!stage.window) return state.SkipWithError("no offscreen GL window");
  stage.Frame();
  for (auto _ : state) stage.Frame();
  Report(state);
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace

BENCHMARK_MAIN();
