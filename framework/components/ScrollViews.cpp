/*
 * Adds page snapping to a scroll rect, sets a list's starting position and scrolls an image by its
 * UV rectangle. In the pager, a drag's end or a button leads to ChangePage, which animates the
 * content to the page's x, at minus the page width times its index. prevPageIndex is the page
 * being headed for and changes at once; prevPageIndexLate is the page last reached and follows
 * when the move ends. `routine` holds the running animation, which must be stopped before another
 * one starts.
 */
#include "framework/components/ScrollViews.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/Screen.h"
#include "engine/ui/GridLayoutGroup.h"
#include "framework/util/BehaviourExtensions.h"

namespace {

// Counts by each child's own active flag, whatever the state of its parents.
int ActiveChildren(const Engine::RectTransform* content) {
  if (!content) return 0;
  int n = 0;
  for (Engine::Transform* c : content->children()) n += c->gameObject()->activeSelf() ? 1 : 0;
  return n;
}

}  // namespace

void ScrollRectWrap::OnBeginDrag(Engine::PointerEventData& e) {
  // Set before the base handler and cleared after it in OnEndDrag, so isScroll is true throughout
  // both.
  isScroll = true;
  ScrollRect::OnBeginDrag(e);
}

void ScrollRectWrap::OnEndDrag(Engine::PointerEventData& e) {
  ScrollRect::OnEndDrag(e);
  isScroll = false;
}

void PageScrollRect::Reflect(Engine::Fields<PageScrollRect>& f) {
  f.Inherit<ScrollRectWrap>();
  f.Field("duration", &PageScrollRect::duration);
  f.Field("prevButton", &PageScrollRect::prevButton);
  f.Field("nextButton", &PageScrollRect::nextButton);
}

// Every child is a page, shown or not.
int PageScrollRect::PageCount() const {
  return content ? static_cast<int>(content->children().size()) : 0;
}

void PageScrollRect::Awake() {
  ScrollRectWrap::Awake();
  const auto* grid =
      content ? content->gameObject()->GetComponent<Engine::GridLayoutGroup>() : nullptr;
  // One page is a cell plus its gap: a cell of 700 with spacing 20 gives 720. Without a grid the
  // width is 0, and ChangePage then jumps instead of animating.
  pageWidth = grid ? grid->cellSize.x + grid->spacing.x : 0;
  if (prevButton) {
    prevButton->gameObject()->SetActive(prevPageIndex > 0);
    // Counts from the page last reached, not the one headed for: pressing next again while moving
    // from 2 to 3 asks for 3 once more.
    prevButton->onClick.Add([this] { ChangePage(prevPageIndexLate - 1); });
  }
  if (nextButton) nextButton->onClick.Add([this] { ChangePage(prevPageIndexLate + 1); });
}

void PageScrollRect::OnDrag(Engine::PointerEventData& e) {
  ScrollRectWrap::OnDrag(e);
  _lastDragX = e.delta.x;
}

void PageScrollRect::OnEndDrag(Engine::PointerEventData& e) {
  ScrollRectWrap::OnEndDrag(e);
  // Ends the leftover scroll speed, which would otherwise compete with the snap animation over the
  // position.
  StopMovement();
  // Without a page width there is no page to snap to.
  if (!content || pageWidth <= 0) return;
  const float a = content->anchoredPosition().x / pageWidth;
  // The content moves left as pages advance, hence the sign. At x = -250 and width 100, a is -2.5,
  // which rounds to -2 and gives page 2.
  int i = -static_cast<int>(std::nearbyint(a));  // ties to even
  // A quick flick turns the page even when the nearest page is still the current one. Dragging
  // left (negative delta) goes to the next page; ChangePage clamps the result at either end.
  if (i == prevPageIndex && std::abs(_lastDragX) >= FlickPixels) i += _lastDragX >= 0 ? -1 : 1;
  ChangePage(i);
}

// A touch halts the animation where it is. `reached` then does not run, so prevPageIndexLate keeps
// the old page until another move completes.
void PageScrollRect::OnPointerDown(Engine::PointerEventData&) {
  BehaviourExtensions::SafeStopRoutine(this, routine);
  routine = 0;
}

void PageScrollRect::SetContentX(float x) {
  content->SetAnchoredPosition({x, content->anchoredPosition().y});
}

void PageScrollRect::ShowButtons(int pageIndex) {
  if (prevButton) prevButton->gameObject()->SetActive(pageIndex > 0);
  if (nextButton) nextButton->gameObject()->SetActive(pageIndex < PageCount() - 1);
}

void PageScrollRect::ChangePage(int pageIndex) {
  const int maxPage = PageCount() - 1;
  if (!content || maxPage < 0) return;  // no pages
  const int i = std::clamp(pageIndex, 0, maxPage);
  const float destX = -pageWidth * static_cast<float>(i);
  prevPageIndex = i;
  const float from = content->anchoredPosition().x;
  // Already in place: nothing moves and onPageChanged is not raised.
  if (from == destX) return;
  BehaviourExtensions::SafeStopRoutine(this, routine);
  auto reached = [this, i] {
    prevPageIndexLate = i;
    ShowButtons(i);
    onPageChanged.Invoke(i);
  };
  if (pageWidth <= 0) {
    SetContentX(destX);
    return reached();
  }
  // `duration` is the time for one full page, so shorter moves take less: with width 100, going
  // from -150 to -200 takes half of it. Squaring t starts the move slowly (a quarter of the way at
  // t = 0.5), and the min keeps a t past 1 from overshooting.
  routine = BehaviourExtensions::CallLerpRealtime(
      this, duration * std::abs(from - destX) / pageWidth,
      [this, from, destX](float t) { SetContentX(from + std::min(t * t, 1.0f) * (destX - from)); },
      reached);
}

// Jumps without animation and without raising onPageChanged. The inner max keeps the clamp's upper
// bound at 0 or more when there are no pages.
void PageScrollRect::ImmediateChangePage(int pageIndex) {
  const int i = std::clamp(pageIndex, 0, std::max(PageCount() - 1, 0));
  if (content) {
    const float destX = -pageWidth * static_cast<float>(i);
    if (content->anchoredPosition().x != destX) {
      BehaviourExtensions::SafeStopRoutine(this, routine);
      SetContentX(destX);
    }
  }
  ShowButtons(i);
  prevPageIndex = prevPageIndexLate = i;
}

void ScrollNormalizedPositionInitializer::Reflect(
    Engine::Fields<ScrollNormalizedPositionInitializer>& f) {
  f.Field("initializeHorizontal", &ScrollNormalizedPositionInitializer::initializeHorizontal);
  f.Field("initializeVertical", &ScrollNormalizedPositionInitializer::initializeVertical);
  f.Field("firstIndex", &ScrollNormalizedPositionInitializer::firstIndex);
}

void ScrollNormalizedPositionInitializer::Start() {
  auto* scroll = gameObject()->GetComponent<Engine::ScrollRect>();
  const int n = scroll ? ActiveChildren(scroll->content) : 0;
  // One item or none has no range to place in.
  if (n <= 1) return;
  // With five active items and firstIndex 0, `at` is 1/4: the horizontal position becomes 0.25 and
  // the vertical one, which is mirrored, 0.75.
  const float at = static_cast<float>(firstIndex + 1) / static_cast<float>(n - 1);
  if (initializeHorizontal) scroll->SetNormalizedPosition(0, at);
  if (initializeVertical) scroll->SetNormalizedPosition(1, 1 - at);
}

void ImageScroller::Reflect(Engine::Fields<ImageScroller>& f) {
  f.Field("speedX", &ImageScroller::speedX);
  f.Field("speedY", &ImageScroller::speedY);
  f.Field("isStretchWidth", &ImageScroller::isStretchWidth);
}

void ImageScroller::Awake() {
  rawImage = gameObject()->GetComponent<Engine::RawImage>();
  if (!rawImage) return;
  rect = rawImage->uvRect;
  const float h = static_cast<float>(Engine::Screen::height());
  // 0.5625 is 9/16, so a 1080x1920 screen keeps its width, while a square one shows about 1.78
  // times as much of the texture across.
  if (isStretchWidth && h > 0)
    rect.width *= (static_cast<float>(Engine::Screen::width()) / h) / 0.5625f;
}

// Writes back the whole stored rectangle, so a change made directly to the image's uvRect after
// Awake is overwritten here.
void ImageScroller::Scroll(float step) {
  if (!rawImage) return;
  rect.x += speedX * step;
  rect.y += speedY * step;
  rawImage->uvRect = rect;
}
