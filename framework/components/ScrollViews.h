#pragma once
/// \file
/// Scroll views and small layout helpers: a pager that snaps a horizontal grid
/// to whole pages (with optional previous and next buttons), a scroll view
/// that tells whether it is being dragged, a start position from an item
/// index, an object moved to the end of its siblings, and raw images whose
/// texture scrolls endlessly.
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"

class ScrollRectWrap : public Engine::ScrollRect {
 public:
  bool IsScroll() const { return isScroll; }
  void OnBeginDrag(Engine::PointerEventData& e) override;
  void OnEndDrag(Engine::PointerEventData& e) override;
  static void Reflect(Engine::Fields<ScrollRectWrap>& f) { f.Inherit<Engine::ScrollRect>(); }

 private:
  bool isScroll = false;
};

// The pages are the content's children, laid out one beside the other by the
// content's grid; one page is a cell plus the spacing after it.
class PageScrollRect : public ScrollRectWrap, public Engine::IPointerDownHandler {
 public:
  using PageChangedEvent = Engine::Event<int>;
  // A drag whose last movement is at least this many pixels turns the page.
  static constexpr float FlickPixels = 5;

  float duration = 0.2f;  // seconds of real time per page width
  Engine::Button* prevButton = nullptr;
  Engine::Button* nextButton = nullptr;

  PageChangedEvent& OnPageChanged() { return onPageChanged; }
  int PageCount() const;
  // The page last asked for, and the page last reached.
  int PageIndex() const { return prevPageIndex; }
  int ReachedPageIndex() const { return prevPageIndexLate; }
  float PageWidth() const { return pageWidth; }

  void ChangePage(int pageIndex);
  void ImmediateChangePage(int pageIndex);

  void Awake() override;
  void OnDrag(Engine::PointerEventData& e) override;
  void OnEndDrag(Engine::PointerEventData& e) override;
  void OnPointerDown(Engine::PointerEventData& e) override;
  static void Reflect(Engine::Fields<PageScrollRect>& f);

 private:
  void ShowButtons(int pageIndex);
  void SetContentX(float x);
  PageChangedEvent onPageChanged;
  float pageWidth = 0;
  int prevPageIndex = 0;
  int prevPageIndexLate = 0;
  Engine::RoutineId routine = 0;
  float _lastDragX = 0;  // the last horizontal movement of the drag, pixels
};

// Sets the scroll view on its object to an item's place when it starts.
class ScrollNormalizedPositionInitializer : public Engine::Behaviour {
 public:
  bool initializeHorizontal = false;
  bool initializeVertical = false;
  int firstIndex = 1;
  void Start() override;
  static void Reflect(Engine::Fields<ScrollNormalizedPositionInitializer>& f);
};

class SiblingIndexLastSetter : public Engine::Behaviour {
 public:
  void Start() override { transform()->SetAsLastSibling(); }
  static void Reflect(Engine::Fields<SiblingIndexLastSetter>&) {}
};

// Scrolls the texture of the raw image on its object, on game time.
class ImageScroller : public Engine::Behaviour {
 public:
  float speedX = 0, speedY = 0;  // texture units per second
  bool isStretchWidth = false;   // keep the texture's width on screens wider than 9:16

  void Awake() override;
  void LateUpdate() override { Scroll(Engine::Time::DeltaTime()); }
  static void Reflect(Engine::Fields<ImageScroller>& f);

 protected:
  void Scroll(float step);

 private:
  Engine::RawImage* rawImage = nullptr;
  Engine::Rect rect;
};

// The same on real time, so it runs while the game is paused.
class ImageScrollerUnscaled : public ImageScroller {
 public:
  void LateUpdate() override { Scroll(Engine::Time::UnscaledDeltaTime()); }
  static void Reflect(Engine::Fields<ImageScrollerUnscaled>& f) { f.Inherit<ImageScroller>(); }
};
