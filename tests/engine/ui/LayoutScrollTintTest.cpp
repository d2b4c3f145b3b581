// Grid layout, scroll-view inertia and placement, and the colour tint of selectables.
#include "engine/core/Time.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiFixture.h"

using namespace Engine;

// Runs the parts of the UI that need time to pass: a grid that places its children, a scroll view
// that glides after release, and a button that fades between colours. Each test builds its
// objects, then alternates injected input with frames, because layout, dragging and fading take
// effect as frames run. MakePager supplies the scroll view, whose content is a grid that sizes
// itself.
class LayoutScrollTintTest : public TestSupport::UiFixture {
 protected:
  // A 400 x 400 view over a horizontal grid of `pages` cells of 400 x 400.
  ScrollRect* MakePager(int pages) {
    RectTransform* view = MakeRect("View", canvas->transform(), {400, 400});
    view->gameObject()->AddComponent<Image>();
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    scroll->vertical = false;
    scroll->content = MakePageRow(view, pages);
    // The grid sets the content's width during a frame, so one has to pass before the pager can be
    // dragged.
    Frames(1);
    return scroll;
  }
};

TEST_F(LayoutScrollTintTest, GridPlacesCellsRowByRowAndSizesItself) {
  RectTransform* box = MakeRect("Grid", canvas->transform(), {300, 0});
  auto* grid = box->gameObject()->AddComponent<GridLayoutGroup>();
  grid->cellSize = {100, 50};
  grid->spacing = {10, 5};
  grid->padding = {4, 0, 6, 0};
  grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
  grid->constraintCount = 2;
  grid->fitContent = true;
  std::vector<RectTransform*> cells;
  for (int i = 0; i < 5; ++i) cells.push_back(MakeRect("Cell", box, {1, 1}));
  cells[4]->gameObject()->SetActive(false);  // inactive children take no cell
  Frames(1);
  // Four active cells in two columns need two rows. Had the inactive fifth counted, there would be
  // three.
  EXPECT_EQ(grid->GridSize(4), glm::ivec2(2, 2));
  EXPECT_EQ(cells[1]->sizeDelta, glm::vec2(100, 50));
  // Cell centres are measured from the box's top left: 4 + 100 / 2 = 54 across and 6 + 50 / 2 = 31
  // down. The next column is 110 further, the next row 55.
  EXPECT_EQ(cells[0]->anchoredPosition(), glm::vec2(54, -31));
  EXPECT_EQ(cells[1]->anchoredPosition(), glm::vec2(164, -31));
  EXPECT_EQ(cells[3]->anchoredPosition(), glm::vec2(164, -86));
  // Padding, cells and gaps added up: 4 + 100 + 10 + 100 wide, 6 + 50 + 5 + 50 high.
  EXPECT_EQ(box->sizeDelta, glm::vec2(214, 111));
}

TEST_F(LayoutScrollTintTest, ReleasedWhileMovingTheContentGlidesSlowsAndStopsAtTheEnd) {
  ScrollRect* scroll = MakePager(3);
  RectTransform* content = scroll->content;
  EXPECT_FLOAT_EQ(content->sizeDelta.x, 1200);
  // A fast drag left (pixels: 2 units each), released while still moving.
  Input::InjectPointerDown({350, 480});
  Frames(1);
  for (int i = 1; i <= 4; ++i) {
    Input::InjectPointerMove({350.0f - 20.0f * static_cast<float>(i), 480});
    Frames(1);
  }
  // Released at the last move's position, so the release itself adds no movement and the glide
  // comes from the earlier steps.
  Input::InjectPointerUp({270, 480});
  Frames(1);
  const float released = content->anchoredPosition().x;
  EXPECT_LT(scroll->velocity().x, 0);
  Frames(10);
  const float glided = content->anchoredPosition().x;
  EXPECT_LT(glided, released);  // still going left
  Frames(600);
  // Inertia has to end at exactly zero, not fade towards it for ever.
  EXPECT_EQ(scroll->velocity(), glm::vec2(0.0f));
  EXPECT_GE(content->anchoredPosition().x, -800.0f);  // never past the end

  scroll->SetNormalizedPosition(0, 0.5f);
  // The content can travel 1200 - 400 = 800 units, and half of that is 400 to the left.
  EXPECT_FLOAT_EQ(content->anchoredPosition().x, -400);
  EXPECT_FLOAT_EQ(scroll->normalizedPosition().x, 0.5f);
  // Values outside 0 to 1 are clamped, so 3 means the far end.
  scroll->SetNormalizedPosition({3, 0});
  EXPECT_FLOAT_EQ(content->anchoredPosition().x, -800);
}

TEST_F(LayoutScrollTintTest, ColourTintFollowsPressDragOffAndInteractable) {
  Image* image = MakeImage("Button", canvas->transform(), {400, 200});
  auto* button = image->gameObject()->AddComponent<Button>();
  button->transition = Selectable::Transition::ColorTint;
  button->colors.pressedColor = {0.5f, 0.5f, 0.5f, 1};
  button->colors.highlightedColor = {0.9f, 0.9f, 0.9f, 1};
  button->colors.disabledColor = {0.2f, 0.2f, 0.2f, 0.5f};
  button->colors.fadeDuration = 0.1f;
  button->interactable = false;
  Frames(1);
  EXPECT_EQ(image->tint, button->colors.disabledColor);  // the first look at once
  button->interactable = true;
  // Two frames are shorter than the 0.1 second fade, so the tint is caught between the disabled
  // 0.2 and white.
  Frames(2);
  EXPECT_GT(image->tint.r, 0.2f);
  EXPECT_LT(image->tint.r, 1.0f);  // fading
  Frames(10);
  EXPECT_EQ(image->tint, glm::vec4(1.0f));
  Input::InjectPointerDown({270, 480});
  Frames(12);
  EXPECT_EQ(image->tint, button->colors.pressedColor);
  Input::InjectPointerMove({270, 900});  // off the button, still pressed
  Frames(12);
  // Dragged off, the button shows its normal colour although the pointer is still down, and coming
  // back restores the pressed one.
  EXPECT_EQ(image->tint, glm::vec4(1.0f));
  Input::InjectPointerMove({270, 480});
  Frames(12);
  EXPECT_EQ(image->tint, button->colors.pressedColor);
  Input::InjectPointerUp({270, 480});
  Frames(12);
  // The pointer was lifted over the button, yet no highlight stays behind; 0.9 would show here.
  EXPECT_EQ(image->tint, glm::vec4(1.0f));
}
