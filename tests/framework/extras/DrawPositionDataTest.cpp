/*
 * Checks how a drawn stroke is recorded as evenly spaced points, how positions along a line of
 * points are computed, and how evenly names are picked from a list. A recorder needs Initialize
 * with a positive spacing, then BeginDraw, the moves and EndDraw for each stroke; finished strokes
 * are read back by index. The line helpers are static and take a point list with the number of
 * points to use, so they need no recorder. The name test seeds the shared random generator, which
 * makes its statistic repeatable.
 */
#include "framework/extras/DrawPositionData.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <stdexcept>

#include "engine/core/Random.h"
#include "framework/extras/PersonalNameList.h"

using Tovra::Utilities::Draw::DrawPositionData;

namespace {

// A move of 0.35 at spacing 0.1 gives the start, three filled-in points and the moving end, five
// in all. The next move to 0.38 is only 0.08 from the last fixed point at 0.3, so it shifts the
// end and adds nothing.
TEST(DrawPositionDataTest, FastStrokesAreFilledAtTheSpacing) {
  DrawPositionData d;
  EXPECT_EQ(d.DrawCount(), 0);
  d.Initialize(0.1f);
  d.BeginDraw({0, 0, 0});
  EXPECT_EQ(d.DrawCount(), 1);
  EXPECT_TRUE(d.Drawing({0.35f, 0, 0}));
  ASSERT_EQ(d.GetPositionCount(0), 5);
  const float xs[] = {0, 0.1f, 0.2f, 0.3f, 0.35f};
  for (int i = 0; i < 5; ++i) EXPECT_NEAR(d.GetPositions(0)[static_cast<size_t>(i)].x, xs[i], 1e-6);
  EXPECT_FALSE(d.Drawing({0.38f, 0, 0}));  // only the moving end follows
  EXPECT_EQ(d.GetPositionCount(0), 5);
  d.EndDraw();
  EXPECT_EQ(d.DrawCount(), 1);
  EXPECT_NEAR(d.GetLength(0), 0.38f, 1e-6);
}

// A spacing that is unset, zero or negative never brings the filling closer to the pointer, so
// Drawing has to throw before it starts to fill.
TEST(DrawPositionDataTest, DrawingRefusesInsteadOfLooping) {
  DrawPositionData fresh;
  fresh.BeginDraw({0, 0, 0});
  EXPECT_THROW(fresh.Drawing({5, 0, 0}), std::logic_error);  // no Initialize
  DrawPositionData zero;
  zero.Initialize(0);
  zero.BeginDraw({0, 0, 0});
  EXPECT_THROW(zero.Drawing({5, 0, 0}), std::logic_error);
  DrawPositionData negative;
  negative.Initialize(-1);
  negative.BeginDraw({0, 0, 0});
  EXPECT_THROW(negative.Drawing({5, 0, 0}), std::logic_error);
}

TEST(DrawPositionDataTest, LongStrokesGrowTheArrayAndKeepEveryLine) {
  DrawPositionData d;
  d.Initialize(0.01f);
  d.BeginDraw({0, 0, 0});
  // 10.005 / 0.01 is 1000.5, so the stroke holds the start, 1000 filled points and the end. The
  // extra half step keeps the end off a multiple of the spacing, where rounding could change the
  // count.
  d.Drawing({0, 0, 10.005f});  // a thousand points: the working array doubles past 512
  EXPECT_EQ(d.GetPositionCount(0), 1002);
  d.EndDraw();
  d.BeginDraw({1, 0, 0});
  // This move is not filled in: at spacing 0.01 a stroke one unit long would otherwise hold about
  // a hundred points instead of three.
  d.DrawingSimple({1, 0, 1});
  d.EndDraw();
  EXPECT_EQ(d.DrawCount(), 2);
  EXPECT_EQ(d.GetPositionCount(1), 3);
  d.AllReset();
  EXPECT_EQ(d.DrawCount(), 0);
}

TEST(DrawPositionDataTest, InterpolationAndEvenSplits) {
  // The arguments after the list are the point count and the total length, here 2 + 2 = 4. A
  // fraction of 0.75 is 3 units along, one unit up the second leg, and a fraction of 2 stops at
  // the last point.
  const std::vector<glm::vec3> bend = {{0, 0, 0}, {2, 0, 0}, {2, 2, 0}};
  EXPECT_EQ(DrawPositionData::Lerp(bend, 3, 4, 0.5f), glm::vec3(2, 0, 0));
  EXPECT_EQ(DrawPositionData::Lerp(bend, 3, 4, 0.75f), glm::vec3(2, 1, 0));
  EXPECT_EQ(DrawPositionData::Lerp(bend, 3, 4, 2), glm::vec3(2, 2, 0));
  EXPECT_THROW(DrawPositionData::Lerp(bend, 0, 4, 0.5f), std::invalid_argument);

  std::vector<std::pair<int, glm::vec3>> calls;
  auto record = [&](int k, const glm::vec3& p) { calls.emplace_back(k, p); };
  // Four parts mean five calls, k = 0 to 4, because both ends are reported.
  DrawPositionData::LerpSplit(4, {{0, 0, 0}, {4, 0, 0}}, 2, 4, record);
  ASSERT_EQ(calls.size(), 5u);
  for (int k = 0; k <= 4; ++k) {
    EXPECT_EQ(calls[static_cast<size_t>(k)].first, k);
    EXPECT_EQ(calls[static_cast<size_t>(k)].second, glm::vec3(k, 0, 0));
  }
  calls.clear();
  // Two equal points have length 0, so the step must not be found by dividing by it; each call
  // gets that one point.
  DrawPositionData::LerpSplit(3, {{1, 1, 1}, {1, 1, 1}}, 2, 0, record);
  ASSERT_EQ(calls.size(), 4u);
  for (const auto& c : calls) EXPECT_EQ(c.second, glm::vec3(1, 1, 1));
}

TEST(DrawPositionDataTest, NearestPointIsClampedToTheWholeSegment) {
  // The point beside the middle of a 10-unit segment is its middle, not one unit from its start.
  EXPECT_EQ(DrawPositionData::NearestPointOnLineSegment({0, 0, 0}, {10, 0, 0}, {5, 3, 0}),
            glm::vec3(5, 0, 0));
  EXPECT_EQ(DrawPositionData::NearestPointOnLineSegment({0, 0, 0}, {10, 0, 0}, {12, 3, 0}),
            glm::vec3(10, 0, 0));
  EXPECT_EQ(DrawPositionData::NearestPointOnLineSegment({0, 0, 0}, {10, 0, 0}, {-2, 3, 0}),
            glm::vec3(0, 0, 0));
  const std::vector<glm::vec3> bend = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}};
  // The second leg wins with (10, 6), 2 units away; the nearest point of the first leg is the
  // corner (10, 0), more than 6 away.
  EXPECT_EQ(DrawPositionData::NearestPointOnLinesSegment(bend, 3, {12, 6, 0}), glm::vec3(10, 6, 0));
  // The count, not the list size, limits the search, so with 1 only the first point is considered.
  EXPECT_EQ(DrawPositionData::NearestPointOnLinesSegment(bend, 1, {12, 6, 0}), glm::vec3(0, 0, 0));
  EXPECT_THROW(DrawPositionData::NearestPointOnLinesSegment(bend, 0, {0, 0, 0}),
               std::invalid_argument);
}

TEST(PersonalNameListTest, TwoThousandDistinctNamesPickedUniformly) {
  using Tovra::Utilities::PersonalNameList;
  std::map<std::string, size_t> position;
  for (size_t i = 0; i < PersonalNameList::USNameList.size(); ++i) {
    const std::string name = PersonalNameList::USNameList[i];
    ASSERT_FALSE(name.empty());
    // A repeated name would overwrite its earlier entry, so a map size of 2000 proves that the
    // names are distinct.
    position[name] = i;
  }
  EXPECT_EQ(position.size(), 2000u);
  Engine::Random::InitState(77);
  std::vector<int> buckets(20);  // 100 names each
  for (int i = 0; i < 40000; ++i) {
    auto it = position.find(PersonalNameList::RandomName());
    ASSERT_NE(it, position.end());
    // Integer division sorts list positions into groups: 0 to 99 go to bucket 0 and 1900 to 1999
    // to bucket 19. With 40000 draws, each is expected to hold 2000.
    ++buckets[it->second / 100];
  }
  double chi = 0;
  for (int b : buckets) chi += (b - 2000.0) * (b - 2000.0) / 2000.0;
  EXPECT_LT(chi, 43.82);  // chi-square, 19 degrees of freedom, 0.1 %
}

}  // namespace
