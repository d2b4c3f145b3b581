#pragma once
// A portrait screen with an event system and one canvas scaled from the
// 1080 x 1920 reference, plus helpers to hang UI objects under it.
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GridLayoutGroup.h"
#include "support/EngineFixture.h"

namespace TestSupport {

// Writes down every pointer event its object receives.
class PointerRecorder : public Engine::Behaviour,
                        public Engine::IPointerDownHandler,
                        public Engine::IPointerUpHandler,
                        public Engine::IPointerExitHandler,
                        public Engine::IPointerClickHandler {
 public:
  std::vector<std::string> events;
  void OnPointerDown(Engine::PointerEventData&) override { events.push_back("down"); }
  void OnPointerUp(Engine::PointerEventData&) override { events.push_back("up"); }
  void OnPointerExit(Engine::PointerEventData&) override { events.push_back("exit"); }
  void OnPointerClick(Engine::PointerEventData&) override { events.push_back("click"); }
};

class UiFixture : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    eventSystem = Engine::GameObject::Create("EventSystem")->AddComponent<Engine::EventSystem>();
    canvas = MakeCanvas("Canvas", 0);
  }

  Engine::Canvas* MakeCanvas(const std::string& name, int order) {
    auto* go = Engine::GameObject::Create(name);
    Engine::RectTransform::Ensure(go);
    go->AddComponent<Engine::CanvasScaler>();
    auto* c = go->AddComponent<Engine::Canvas>();
    c->sortingOrder = order;
    return c;
  }

  // A centred rectangle of `size` reference units at `position` from the parent's centre.
  Engine::RectTransform* MakeRect(const std::string& name, Engine::Transform* parent,
                                  glm::vec2 size, glm::vec2 position = {0, 0}) {
    auto* go = Engine::GameObject::Create(name, parent);
    auto* rt = Engine::RectTransform::Ensure(go);
    rt->sizeDelta = size;
    rt->SetAnchoredPosition(position);
    return rt;
  }

  Engine::Image* MakeImage(const std::string& name, Engine::Transform* parent, glm::vec2 size,
                           glm::vec2 position = {0, 0}) {
    return MakeRect(name, parent, size, position)->gameObject()->AddComponent<Engine::Image>();
  }

  // Under `view`, a row of `pages` cells of 400 x 400 units that sizes itself, from the view's
  // left.
  Engine::RectTransform* MakePageRow(Engine::RectTransform* view, int pages) {
    Engine::RectTransform* content = MakeRect("Content", view, {0, 400});
    content->anchorMin = content->anchorMax = content->pivot = {0, 0.5f};
    auto* grid = content->gameObject()->AddComponent<Engine::GridLayoutGroup>();
    grid->cellSize = {400, 400};
    grid->constraint = Engine::GridLayoutGroup::Constraint::FixedRowCount;
    grid->constraintCount = 1;
    grid->fitContent = true;
    for (int i = 0; i < pages; ++i) MakeRect("Page", content, {10, 10});
    return content;
  }

  void Tap(glm::vec2 p) {
    Engine::Input::InjectPointerDown(p);
    Frames(1);
    Engine::Input::InjectPointerUp(p);
    Frames(1);
  }

  Engine::EventSystem* eventSystem = nullptr;
  Engine::Canvas* canvas = nullptr;
};

}  // namespace TestSupport
