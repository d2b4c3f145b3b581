// Layout from the 1080 x 1920 reference onto real screens, and the draw list.
#include <cmath>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UI.h"
#include "engine/ui/UiFixture.h"

using namespace Engine;

// Checks how a canvas turns reference units into pixels, and what it then draws and hits. The
// fixture builds one canvas with a scaler; the tests hang objects under it, change fields and read
// the results straight back. No frame runs in between, so the answers have to follow field changes
// on demand. The scale suite takes its screens from a table, while pixel values in the other tests
// rest on a 540 x 960 screen, where two units make one pixel. Rects are x, y, width and height,
// with y growing upwards from the bottom left.
struct ScaleCase {
  int width, height;
  float match;
  float scale;
};

class CanvasScaleTest : public TestSupport::UiFixture,
                        public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(CanvasScaleTest, ReferenceMapsOntoTheScreen) {
  const ScaleCase c = GetParam();
  // The fixture has already built the canvas at this point, so the new size and match must reach
  // an existing canvas.
  Screen::SetSize(c.width, c.height);
  canvas->gameObject()->GetComponent<CanvasScaler>()->matchWidthOrHeight = c.match;
  RectTransform* box = MakeRect("Box", canvas->transform(), {400, 200}, {100, -50});
  EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-5f);
  const Rect r = box->ScreenRect();
  EXPECT_NEAR(r.width, 400 * c.scale, 1e-3f);
  EXPECT_NEAR(r.height, 200 * c.scale, 1e-3f);
  // Offsets are in units from the screen centre and scale with the box. At 540 x 960 and scale 0.5
  // the centre lands on (270 + 50, 480 - 25) = (320, 455).
  EXPECT_NEAR(r.center().x, c.width / 2.0f + 100 * c.scale, 1e-3f);
  EXPECT_NEAR(r.center().y, c.height / 2.0f - 50 * c.scale, 1e-3f);
  const Rect root = canvas->rectTransform()->ScreenRect();
  // The root covers the whole screen in pixels whatever the scale, even where the screen's shape
  // differs from the reference.
  EXPECT_EQ(root, (Rect{0, 0, float(c.width), float(c.height)}));
}

// At 1080 x 960 the width ratio is 1 and the height ratio 0.5. Match 0 takes the first, match 1
// the second, and 0.5 their geometric mean, sqrt(1 * 0.5) or about 0.707, not the plain average
// 0.75.
INSTANTIATE_TEST_SUITE_P(Screens, CanvasScaleTest,
                         ::testing::Values(ScaleCase{540, 960, 0, 0.5f},
                                           ScaleCase{1080, 1920, 0, 1}, ScaleCase{1080, 960, 0, 1},
                                           ScaleCase{1080, 960, 1, 0.5f},
                                           ScaleCase{1080, 960, 0.5f, std::sqrt(0.5f)}),
                         [](const auto& info) {
                           const ScaleCase& c = info.param;
                           // Three cases share one screen size, so the match has to be in the name
                           // to keep it unique. It is written as a whole percentage because test
                           // names can't hold a dot: 1080x960Match50.
                           return std::to_string(c.width) + "x" + std::to_string(c.height) +
                                  "Match" + std::to_string(int(c.match * 100));
                         });

class CanvasTest : public TestSupport::UiFixture {};

TEST_F(CanvasTest, AnchorsStretchAndPinToCorners) {
  // With the anchors spread over the parent, a size of zero means exactly the parent's size.
  RectTransform* full = MakeRect("Full", canvas->transform(), {0, 0});
  full->anchorMin = {0, 0};
  full->anchorMax = {1, 1};
  EXPECT_EQ(full->ScreenRect(), (Rect{0, 0, 540, 960}));
  // Pinned to the top-right corner with its own top-right pivot, inset 20 units.
  RectTransform* corner = MakeRect("Corner", full, {100, 60}, {-20, -20});
  // The pivot sits 20 units, or 10 pixels, in from (540, 960), at (530, 950). The 50 x 30 pixel
  // box extends left and down from there, to (480, 920).
  corner->anchorMin = corner->anchorMax = corner->pivot = {1, 1};
  EXPECT_EQ(corner->ScreenRect(), (Rect{480, 920, 50, 30}));
  // A bar 40 units high stretched along the bottom with a 10 unit margin each side.
  RectTransform* bar = MakeRect("Bar", full, {-20, 40});
  bar->anchorMin = {0, 0};
  bar->anchorMax = {1, 0};
  bar->pivot = {0.5f, 0};
  // On a stretched axis the size is added to the anchor span: 540 - 10 = 530 pixels wide, centred,
  // so it starts at x 5. The other axis has no span and is just 40 units, 20 pixels.
  EXPECT_EQ(bar->ScreenRect(), (Rect{5, 0, 530, 20}));
  corner->SetLocalScale({2, 2, 1});  // scales about the pivot
  EXPECT_EQ(corner->ScreenRect(), (Rect{430, 890, 100, 60}));
}

TEST_F(CanvasTest, DrawListFollowsHierarchyWithGroupAlphaAndFill) {
  Image* back = MakeImage("Back", canvas->transform(), {1080, 1920});
  back->color = {0, 0, 0, 1};
  RectTransform* panel = MakeRect("Panel", canvas->transform(), {800, 100});
  auto* group = panel->gameObject()->AddComponent<CanvasGroup>();
  group->alpha = 0.5f;
  // A second group on the same object multiplies with the first, so the children draw at 0.5 * 0.5
  // = 0.25.
  auto* inner = panel->gameObject()->AddComponent<CanvasGroup>();
  inner->alpha = 0.5f;
  Image* gauge = MakeImage("Gauge", panel, {800, 100});
  gauge->type = Image::Type::Filled;
  gauge->fillAmount = 0.25f;
  Text* label = MakeRect("Label", panel, {800, 100})->gameObject()->AddComponent<Text>();
  label->text = "阶段 12";
  label->fontSize = 40;
  // An inactive object adds no item, and neither does the panel, which has no graphic of its own.
  // That leaves three.
  MakeImage("Hidden", canvas->transform(), {10, 10})->gameObject()->SetActive(false);

  const auto lists = UI::BuildDrawLists();
  ASSERT_EQ(lists.size(), 1u);
  const auto& items = lists[0].items;
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0].source, back);
  EXPECT_EQ(items[0].quad.rect, (Rect{0, 0, 540, 960}));
  EXPECT_EQ(items[1].source, gauge);
  EXPECT_FLOAT_EQ(items[1].color.a, 0.25f);
  EXPECT_EQ(items[1].quad.rect, (Rect{70, 455, 100, 50}));  // a quarter of 400 px
  // The texture is cut to the same quarter as the quad, so filling reveals the picture instead of
  // squeezing it.
  EXPECT_EQ(items[1].quad.uv, (Rect{0, 0, 0.25f, 1}));
  EXPECT_EQ(items[2].kind, UiDrawItem::Kind::Text);
  EXPECT_EQ(items[2].textRun.text, "阶段 12");
  // Font sizes are scaled to pixels as well: 40 units at 0.5.
  EXPECT_FLOAT_EQ(items[2].textRun.fontSize, 20);
}

TEST_F(CanvasTest, TextBoundsGrowWithLengthAndFollowTheMeasurer) {
  Text* t = MakeRect("T", canvas->transform(), {100, 100})->gameObject()->AddComponent<Text>();
  t->fontSize = 40;
  t->text = "阶段 1";
  const float shortWidth = t->preferredWidth();
  t->text = "阶段 12345";
  EXPECT_GT(t->preferredWidth(), shortWidth);
  // The measurer is static and shared by all texts. This one ignores the string, so the expected
  // size is exact: 7 * 40 by 40, in units and not halved to pixels.
  Text::SetMeasurer(
      [](const std::string&, const std::string&, float size) { return glm::vec2(7 * size, size); });
  EXPECT_EQ(t->Measure(), glm::vec2(280, 40));
  // Taken out again so that the fixed widths don't leak into later tests.
  Text::SetMeasurer(nullptr);
}

TEST_F(CanvasTest, MaskClipsDrawingAndHits) {
  RectTransform* view = MakeRect("View", canvas->transform(), {200, 200});
  view->gameObject()->AddComponent<RectMask2D>();
  Image* big = MakeImage("Big", view, {1000, 1000});
  const auto lists = UI::BuildDrawLists();
  ASSERT_EQ(lists[0].items.size(), 1u);
  EXPECT_TRUE(lists[0].items[0].clipped);
  // The view's 200 units are 100 pixels around (270, 480). The clip is the mask's rect, not the
  // image's.
  EXPECT_EQ(lists[0].items[0].clip, (Rect{220, 430, 100, 100}));
  EXPECT_EQ(UI::Raycast({270, 480}), big->gameObject());
  // This point is inside the image, which spans x 20 to 520, but outside the mask, which ends at
  // 320.
  EXPECT_EQ(UI::Raycast({400, 480}), nullptr);
}

TEST_F(CanvasTest, RectTransformTakesThePlainTransformsPlace) {
  GameObject* parent = GameObject::Create("Parent");
  GameObject* a = GameObject::Create("A", parent->transform());
  GameObject* b = GameObject::Create("B", parent->transform());
  GameObject* child = GameObject::Create("Child", a->transform());
  a->transform()->SetLocalPosition({1, 2, 3});
  // Held weakly because the exchange destroys the old transform; a raw pointer would dangle.
  WeakRef<Transform> old = a->transform();
  RectTransform* rt = RectTransform::Ensure(a);
  EXPECT_FALSE(old);
  EXPECT_EQ(a->transform(), rt);
  EXPECT_EQ(a->GetComponent<Transform>(), rt);
  EXPECT_EQ(rt->localPosition(), glm::vec3(1, 2, 3));
  EXPECT_EQ(rt->parent(), parent->transform());
  EXPECT_EQ(rt->GetSiblingIndex(), 0);
  EXPECT_EQ(b->transform()->GetSiblingIndex(), 1);
  // Children have to be handed over too, or they would keep a destroyed parent.
  EXPECT_EQ(child->transform()->parent(), rt);
  // A second call finds the RectTransform in place and returns it unchanged.
  EXPECT_EQ(RectTransform::Ensure(a), rt);
}

TEST_F(CanvasTest, NestedGroupsMultiplyUnlessOneIgnoresItsParents) {
  RectTransform* outer = MakeRect("Outer", canvas->transform(), {100, 100});
  auto* outerGroup = outer->gameObject()->AddComponent<CanvasGroup>();
  outerGroup->alpha = 0.5f;
  outerGroup->interactable = false;
  RectTransform* inner = MakeRect("Inner", outer, {100, 100});
  auto* innerGroup = inner->gameObject()->AddComponent<CanvasGroup>();
  innerGroup->alpha = 0.5f;
  EXPECT_FLOAT_EQ(CanvasGroup::Effective(inner).alpha, 0.25f);
  EXPECT_FALSE(CanvasGroup::Effective(inner).interactable);
  innerGroup->ignoreParentGroups = true;
  EXPECT_FLOAT_EQ(CanvasGroup::Effective(inner).alpha, 0.5f);
  EXPECT_TRUE(CanvasGroup::Effective(inner).interactable);
  // Disabling the group also drops its ignore flag, so this 0.5 is the outer group's alpha, not
  // the inner one's.
  innerGroup->SetEnabled(false);
  EXPECT_FLOAT_EQ(CanvasGroup::Effective(inner).alpha, 0.5f);  // only the outer one counts
}

TEST_F(CanvasTest, ScreenPointsMapIntoARectanglesOwnUnits) {
  RectTransform* panel = MakeRect("Panel", canvas->transform(), {400, 200}, {100, 0});
  panel->pivot = {0, 0};  // pixels (320, 480) to (520, 580)
  EXPECT_EQ(panel->rect(), (Rect{0, 0, 400, 200}));
  // The origin is the pivot: 100 and 50 pixels from (320, 480) are 200 and 100 units.
  EXPECT_EQ(panel->ScreenPointToLocal({420, 530}), glm::vec2(200, 100));
  EXPECT_TRUE(panel->ContainsScreenPoint({320, 480}));
  // Edges count as inside, the far corner included.
  EXPECT_TRUE(panel->ContainsScreenPoint({520, 580}));
  EXPECT_FALSE(panel->ContainsScreenPoint({521, 580}));
}
