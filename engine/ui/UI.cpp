/*
 * Walks the hierarchy under each root canvas to make draw lists for the renderer and hits for the
 * pointer. Both use the same walk, which carries layout, group state and clip from parent to
 * child, so hits are tested against the rectangles that are drawn. Attach() puts event processing
 * and drawing into the frame loop, and Reset() empties the shared state behind them.
 */
#include "engine/ui/UI.h"

#include "engine/core/Loop.h"
#include "engine/render/Graphics.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"

namespace Engine::UI {

namespace {

// Rectangles that do not meet give an empty one, not a negative size: for x spans 0..10 and
// 20..30, lo is 20, the smaller end is 10, and the outer max lifts hi to 20, so the width is 0.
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
  RectTransform::Layout layout;  // of the nearest rectangle above
};

// `placed`: the state's layout is already this node's (the canvas itself).
void Walk(Transform* t, WalkState state, const GraphicVisitor& visit, bool placed) {
  // The state is a copy, so a mask or group met here reaches this object and its children but not
  // its siblings.
  GameObject* go = t->gameObject();
  if (!go->activeInHierarchy() || go->IsDestroying()) return;
  auto* rt = dynamic_cast<RectTransform*>(t);
  if (rt && !placed) state.layout = rt->PlaceIn(state.layout);
  const Rect rect = state.layout.screenRect();
  // Graphics are gathered first and visited after the loop, so a group or mask later in the
  // component list still affects them.
  std::vector<Graphic*> graphics;
  for (auto& c : go->components()) {
    if (c.get() == t) continue;  // a transform is never a UI behaviour; no cast needed to know
    auto* ui = dynamic_cast<UIBehaviour*>(c.get());
    if (!ui || !ui->enabled() || ui->IsDestroying()) continue;
    if (auto* g = dynamic_cast<Graphic*>(ui))
      graphics.push_back(g);
    else if (auto* group = dynamic_cast<CanvasGroup*>(ui))
      state.group.Combine(*group);
    else if (rt && dynamic_cast<RectMask2D*>(ui)) {
      state.clip = state.clipped ? Intersect(state.clip, rect) : rect;
      state.clipped = true;
    }
  }
  // Without a RectTransform an object's own graphics are skipped, but its children are still
  // walked.
  if (rt) {
    const GraphicContext ctx{rect, state.layout.scale, state.group.alpha, state.clipped,
                             state.clip};
    for (Graphic* g : graphics) visit(*g, ctx, state.group);
  }
  for (Transform* child : t->children()) Walk(child, state, visit, false);
}

DrawSink& Sink() {
  static DrawSink sink;
  return sink;
}

}  // namespace

void ForEachGraphic(Canvas& canvas, const GraphicVisitor& visit) {
  WalkState start;
  // The walk starts from this layout, so it is told not to place the canvas again.
  if (auto* rt = canvas.rectTransform()) start.layout = rt->ComputeLayout();
  Walk(canvas.transform(), start, visit, true);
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

namespace {
// The hits of one canvas in draw order (the last on top).
std::vector<GameObject*> CanvasHits(Canvas& canvas, glm::vec2 p) {
  std::vector<GameObject*> hits;
  ForEachGraphic(canvas, [&](Graphic& g, const GraphicContext& ctx, const GroupState& group) {
    // Alpha plays no part here: a fully transparent graphic can still take the pointer.
    if (!g.raycastTarget || !group.blocksRaycasts) return;
    if (!Inside(ctx.rect, p) || (ctx.clipped && !Inside(ctx.clip, p))) return;
    hits.push_back(g.gameObject());
  });
  return hits;
}
}  // namespace

GameObject* Raycast(glm::vec2 p) {
  const std::vector<Canvas*> canvases = Canvas::RootCanvasesInDrawOrder();
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it)
    if (std::vector<GameObject*> hits = CanvasHits(**it, p); !hits.empty()) return hits.back();
  return nullptr;
}

std::vector<GameObject*> RaycastAll(glm::vec2 p) {
  std::vector<GameObject*> out;
  const std::vector<Canvas*> canvases = Canvas::RootCanvasesInDrawOrder();
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
    std::vector<GameObject*> hits = CanvasHits(**it, p);
    // Hits come in draw order, so they are appended reversed; an object with two hit graphics
    // appears twice.
    out.insert(out.end(), hits.rbegin(), hits.rend());
  }
  return out;
}

void SetDrawSink(DrawSink sink) {
  Sink() = std::move(sink);
}

void Attach(Loop& runtime) {
  runtime.onPollInput.Add([] {
    if (EventSystem* es = EventSystem::current()) es->Process();
  });
  // With neither a sink nor attached graphics, no lists are built.
  runtime.onRender.Add([] {
    if (Sink())
      Sink()(BuildDrawLists());
    else if (Graphics::Attached())
      DrawWithRenderer2D(BuildDrawLists());
  });
}

void Reset() {
  Canvas::ClearRegistry();
  Sink() = nullptr;  // a sink from an earlier runtime would outlive its renderer
  EventSystem::ClearRegistry();
  ReleaseTextures();
}

}  // namespace Engine::UI
