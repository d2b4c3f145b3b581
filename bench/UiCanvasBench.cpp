// A frame of a full UI canvas: layout, draw lists and the event system's
// raycast for a screen of some 300 graphics in nested groups.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/input/Input.h"
#include "engine/platform/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UI.h"

using namespace Engine;

namespace {

RectTransform* Rect(const std::string& name, Transform* parent, glm::vec2 size, glm::vec2 pos) {
  auto* rt = RectTransform::Ensure(GameObject::Create(name, parent));
  rt->sizeDelta = size;
  rt->SetAnchoredPosition(pos);
  return rt;
}

// Ten panels of a background, a title and ten rows of icon, label and button.
void BuildScreen() {
  GameObject::Create("EventSystem")->AddComponent<EventSystem>();
  auto* root = RectTransform::Ensure(GameObject::Create("Canvas"));
  root->gameObject()->AddComponent<CanvasScaler>();
  root->gameObject()->AddComponent<Canvas>();
  for (int p = 0; p < 10; ++p) {
    RectTransform* panel = Rect("Panel", root, {1000, 1800}, {float(p) * 4, 0});
    panel->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.9f;
    panel->gameObject()->AddComponent<Image>()->type = Image::Type::Sliced;
    Rect("Title", panel, {800, 100}, {0, 800})->gameObject()->AddComponent<Text>()->text =
        "阶段 12";
    for (int r = 0; r < 10; ++r) {
      RectTransform* row = Rect("Row", panel, {900, 150}, {0, 600 - float(r) * 160});
      row->gameObject()->AddComponent<Image>();
      Rect("Icon", row, {120, 120}, {-350, 0})->gameObject()->AddComponent<Image>();
      Rect("Label", row, {500, 100}, {0, 0})->gameObject()->AddComponent<Text>()->text = "Row";
      Rect("Go", row, {150, 100}, {350, 0})
          ->gameObject()
          ->AddComponent<Image>()
          ->gameObject()
          ->AddComponent<Button>();
    }
  }
}

void BM_UiCanvasFrame(benchmark::State& state) {
  Log::SetQuiet(true);
  Runtime::Options o;
  o.contentDir = GATERUNNER_CONTENT_DIR;
  o.dataDir = std::filesystem::temp_directory_path() / "gaterunner-bench-ui";
  Runtime runtime(o);
  BuildScreen();
  size_t items = 0;
  UI::SetDrawSink(
      [&items](const std::vector<UiDrawList>& lists) { items = lists[0].items.size(); });
  runtime.RunFrames(2);
  bool down = false;
  for (auto _ : state) {
    // A finger held and dragged over the buttons keeps the raycast busy every frame.
    down ? Input::InjectPointerMove({300, 500}) : Input::InjectPointerDown({300, 500});
    down = true;
    runtime.Frame(Runtime::HeadlessFrame);
  }
  state.counters["draw_items"] = static_cast<double>(items);
}
BENCHMARK(BM_UiCanvasFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
