#include "engine/ui/UI.h"

#include "engine/core/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"

namespace Engine::UI {

namespace {

Rect Intersect(const Rect& a, const Rect& b) {
  const glm::vec2 lo = glm::max(a.min(), b.min());
  const glm::vec2 hi = glm::max(lo, glm::min(a.max(), b.max()));
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// Pointer hits count on the edges too, so a press on a border is inside.
bool Inside(const Rect& r, glm::vec2 p) {
  return p.x >= r.x && p.x <= r.xMax() && p.y >= r.y && p.y <= r.yMax();
}

struct WalkState {
  GroupState group;
  bool clipped = false;
  Rect clip;
};

void Walk(Transform* t, WalkState state, const GraphicVisitor& visit) {
  GameObject* go = t->gameObject();
  if (!go->activeInHierarchy() || go->IsDestroying()) return;
  for (auto* g : go->GetComponents<CanvasGroup>())
    if (g->enabled()) state.group.Combine(*g);
  auto* rt = dynamic_cast<RectTransform*>(t);
  if (auto* m = go->GetComponent<RectMask2D>(); m && m->enabled() && rt) {
    const Rect r = rt->ScreenRect();
    state.clip = state.clipped ? Intersect(state.clip, r) : r;
    state.clipped = true;
  }
  if (rt) {
    for (auto& c : go->components()) {
      auto* g = dynamic_cast<Graphic*>(c.get());
      if (!g || !g->enabled() || g->IsDestroying()) continue;
      GraphicContext ctx{rt->ScreenRect(), rt->ScreenScale(), state.group.alpha, state.clipped, state.clip};
      visit(*g, ctx, state.group);
    }
  }
  const std::vector<Transform*> children = t->children();
  for (Transform* child : children) Walk(child, state, visit);
}

DrawSink& Sink() {
  static DrawSink sink;
  return sink;
}

}  // namespace

void ForEachGraphic(Canvas& canvas, const GraphicVisitor& visit) {
  Walk(canvas.transform(), WalkState{}, visit);
}

std::vector<UiDrawList> BuildDrawLists() {
  std::vector<UiDrawList> lists;
  for (Canvas* canvas : Canvas::RootCanvasesInDrawOrder()) {
    UiDrawList& list = lists.emplace_back();
    list.sortingOrder = canvas->sortingOrder;
    ForEachGraphic(*canvas, [&list](Graphic& g, const GraphicContext& ctx, const GroupState&) {
      g.Populate(list, ctx);
    });
  }
  return lists;
}

GameObject* Raycast(glm::vec2 p) {
  const std::vector<Canvas*> canvases = Canvas::RootCanvasesInDrawOrder();
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
    GameObject* hit = nullptr;
    ForEachGraphic(**it, [&](Graphic& g, const GraphicContext& ctx, const GroupState& group) {
      if (!g.raycastTarget || !group.blocksRaycasts) return;
      if (!Inside(ctx.rect, p) || (ctx.clipped && !Inside(ctx.clip, p))) return;
      hit = g.gameObject();  // later in draw order is on top
    });
    if (hit) return hit;
  }
  return nullptr;
}

void SetDrawSink(DrawSink sink) { Sink() = std::move(sink); }

void Attach(Runtime& runtime) {
  Canvas::ClearRegistry();
  Sink() = nullptr;  // a sink from an earlier runtime would outlive its renderer
  EventSystem::ClearRegistry();
  runtime.onPollInput.Add([] {
    if (EventSystem* es = EventSystem::current()) es->Process();
  });
  runtime.onRender.Add([] {
    if (Sink()) Sink()(BuildDrawLists());
  });
}

}  // namespace Engine::UI
