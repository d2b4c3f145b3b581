// Random picks are checked against their expected frequencies with a chi-square
// bound (0.1 % level) on fixed seeds, not against exact sequences.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <numeric>

#include "engine/core/Random.h"
#include "framework/text/IntExtensions.h"
#include "framework/text/MathEx.h"
#include "framework/util/ArrayExtensions.h"
#include "framework/util/ListExtensions.h"
#include "framework/util/MyRandom.h"

namespace {

// Chi-square of observed counts against expected probabilities.
double ChiSquare(const std::vector<int>& observed, const std::vector<double>& p) {
  const double n = std::accumulate(observed.begin(), observed.end(), 0.0);
  double chi = 0;
  for (size_t i = 0; i < observed.size(); ++i) {
    const double e = n * p[i];
    chi += (observed[i] - e) * (observed[i] - e) / e;
  }
  return chi;
}

// Upper 0.1 % points of the chi-square distribution by degrees of freedom.
double Critical(size_t df) {
  static const std::map<size_t, double> table = {
      {1, 10.83}, {2, 13.82}, {3, 16.27}, {5, 20.52}, {19, 43.82}};
  return table.at(df);
}

struct Item : ChooseData {
  explicit Item(float r) { ratio = r; }
};

TEST(SelectionTest, IntegerWeightsPickInProportion) {
  // With weights (0, 3, 1) the draw a in 1..4 gives index 1 for 1..3 and index 2 for 4.
  std::mt19937 rand(7);
  const int weights[] = {0, 3, 1};
  std::vector<int> counts(3);
  for (int i = 0; i < 40000; ++i)
    ++counts[static_cast<size_t>(IntExtensions::RandomChooseRatio(rand, weights))];
  EXPECT_EQ(counts[0], 0);
  EXPECT_LT(ChiSquare({counts[1], counts[2]}, {0.75, 0.25}), Critical(1));
  const int none[] = {0, 0};
  EXPECT_EQ(IntExtensions::RandomChooseRatio(rand, none), -1);
  // The sum of two int maxima needs 64 bits; each side still gets half.
  const int big[] = {std::numeric_limits<int>::max(), std::numeric_limits<int>::max()};
  std::vector<int> halves(2);
  for (int i = 0; i < 20000; ++i)
    ++halves[static_cast<size_t>(IntExtensions::RandomChooseRatio(rand, big))];
  EXPECT_LT(ChiSquare(halves, {0.5, 0.5}), Critical(1));
}

TEST(SelectionTest, FloatWeightsPickInProportionAndNeverGiveNoneWithAWeightLeft) {
  std::mt19937 rand(11);
  Item a(0.1f), b(0.2f), zero(0), c(0.7f);
  const std::vector<Item*> items = {&a, &b, &zero, &c};
  std::vector<int> counts(3);
  for (int i = 0; i < 60000; ++i) {
    Item* pick = ListExtensions::RandomChooseRatio(items, rand);
    ASSERT_NE(pick, nullptr);
    ASSERT_NE(pick, &zero);
    ++counts[pick == &a ? 0 : pick == &b ? 1 : 2];
  }
  EXPECT_LT(ChiSquare(counts, {0.1, 0.2, 0.7}), Critical(2));
  Item z1(0), z2(0);
  EXPECT_EQ(ListExtensions::RandomChooseRatio(std::vector<Item*>{&z1, &z2}, rand), nullptr);
  EXPECT_EQ(ListExtensions::RandomChooseRatio(std::vector<Item*>{}, rand), nullptr);
}

TEST(SelectionTest, ShufflesGiveEveryOrderEqually) {
  const std::vector<int> base = {1, 2, 3};
  std::vector<std::vector<int>> orders = {{1, 2, 3}, {1, 3, 2}, {2, 1, 3},
                                          {2, 3, 1}, {3, 1, 2}, {3, 2, 1}};
  auto tally = [&](auto shuffle) {
    std::vector<int> counts(6);
    for (int i = 0; i < 30000; ++i) {
      const std::vector<int> s = shuffle();
      ++counts[static_cast<size_t>(std::find(orders.begin(), orders.end(), s) - orders.begin())];
    }
    return ChiSquare(counts, std::vector<double>(6, 1.0 / 6));
  };
  std::mt19937 rand(3);
  EXPECT_LT(tally([&] {
              std::vector<int> l = base;
              return ListExtensions::Shuffle(l, rand);
            }),
            Critical(5));
  MyLib::Utility::MyRandom mine(5);
  EXPECT_LT(tally([&] { return mine.ShuffleList(base); }), Critical(5));
  EXPECT_LT(tally([&] { return MyLib::Utility::MathEx::ShuffleList(base); }), Critical(5));
}

TEST(SelectionTest, PicksWithoutReplacement) {
  std::mt19937 rand(1);
  const std::vector<int> three = {4, 5, 6};
  EXPECT_EQ(ListExtensions::RandomChoose(three, 5, rand), three);
  EXPECT_TRUE(ListExtensions::RandomChoose(three, 0, rand).empty());
  std::vector<int> two = ListExtensions::RandomChoose(three, 2, rand);
  ASSERT_EQ(two.size(), 2u);
  EXPECT_NE(two[0], two[1]);
  Item a(1), b(1), c(1);
  const std::vector<Item*> items = {&a, &b, &c};
  std::vector<Item*> result;
  EXPECT_EQ(&ListExtensions::RandomChooseRatio(items, 5, rand, result), &items);  // the same list
  const auto& picked = ListExtensions::RandomChooseRatio(items, 3, rand, result);
  EXPECT_EQ(std::set<Item*>(picked.begin(), picked.end()).size(), 3u);
  // The same without a generator of the caller's: a fresh one per call.
  for (int round = 0; round < 20; ++round) {
    const std::vector<int> own = ListExtensions::RandomChoose(three, 2);
    ASSERT_EQ(own.size(), 2u);
    EXPECT_NE(own[0], own[1]);
    EXPECT_TRUE(std::set<int>(three.begin(), three.end()).contains(own[0]));
    const auto& weighted = ListExtensions::RandomChooseRatio(items, 2, result);
    EXPECT_EQ(&weighted, &result);
    EXPECT_EQ(std::set<Item*>(weighted.begin(), weighted.end()).size(), 2u);
  }
  EXPECT_EQ(ListExtensions::RandomChoose(three, 4), three);
  EXPECT_EQ(&ListExtensions::RandomChooseRatio(items, 4, result), &items);
}

TEST(SelectionTest, ListEndsAndPops) {
  std::vector<int> l = {1, 2, 3};
  EXPECT_EQ(ListExtensions::Head(l), 1);
  EXPECT_EQ(ListExtensions::Last(l), 3);
  EXPECT_EQ(ListExtensions::Tail(l), (std::vector<int>{2, 3}));
  ListExtensions::AddHead(l, 0);
  EXPECT_EQ(ListExtensions::PopLast(l), 3);
  EXPECT_EQ(ListExtensions::PopAt(l, 1), 1);
  EXPECT_EQ(l, (std::vector<int>{0, 2}));
  ListExtensions::RemoveHead(l);
  ListExtensions::RemoveLast(l);
  EXPECT_TRUE(ListExtensions::Empty(l));
  EXPECT_THROW(ListExtensions::Head(l), std::out_of_range);
}

TEST(SelectionTest, PolylineLengthAndPointAtAFraction) {
  const std::vector<glm::vec3> l = {{0, 0, 0}, {2, 0, 0}, {2, 2, 0}};
  EXPECT_FLOAT_EQ(ListExtensions::Length(l), 4);
  EXPECT_EQ(ListExtensions::Lerp(l, 0.75f), glm::vec3(2, 1, 0));
  EXPECT_EQ(ListExtensions::Lerp(l, 0.25f), glm::vec3(1, 0, 0));
  EXPECT_EQ(ListExtensions::Lerp(l, -1), l.front());
  EXPECT_EQ(ListExtensions::Lerp(l, 1), l.back());
  EXPECT_EQ(ListExtensions::Lerp({}, 0.5f), glm::vec3(0));
  // A length past the end by rounding only gives the last point; by more it is an error.
  EXPECT_EQ(ListExtensions::Lerp(l, 4.0001f, 0.9999999f), l.back());
  EXPECT_THROW(ListExtensions::Lerp(l, 8, 0.9f), std::out_of_range);
}

TEST(SelectionTest, ArraySearches) {
  const std::vector<int> a = {3, 8, 5, 8, 1};
  auto eight = [](int v) { return v == 8; };
  EXPECT_TRUE(ArrayExtensions::Exists(a, eight));
  EXPECT_EQ(ArrayExtensions::FindIndex(a, eight), 1);
  EXPECT_EQ(ArrayExtensions::FindLastIndex(a, eight), 3);
  EXPECT_EQ(ArrayExtensions::FindAll(a, [](int v) { return v > 4; }), (std::vector<int>{8, 5, 8}));
  EXPECT_EQ(ArrayExtensions::Find(a, [](int v) { return v > 9; }), 0);  // the default
  EXPECT_EQ(ArrayExtensions::FindLast(a, [](int v) { return v < 5; }), 1);
  const std::vector<const int*> none = {};
  EXPECT_EQ(ArrayExtensions::Find(none, [](const int*) { return true; }), nullptr);
}

TEST(SelectionTest, OwnStreamsRepeatAndLeaveTheGlobalSequenceAlone) {
  Engine::Random::InitState(99);
  const Engine::Random::State before = Engine::Random::GetState();
  MyLib::Utility::MyRandom a(42), b(42);
  std::vector<int> ra, rb;
  for (int i = 0; i < 20; ++i) {
    ra.push_back(a.Range(0, 1000));
    rb.push_back(b.Range(0, 1000));
  }
  EXPECT_EQ(ra, rb);
  EXPECT_EQ(Engine::Random::GetState(), before);
  EXPECT_FLOAT_EQ(a.Range(2.0f, 2.0f), 2.0f);
}

TEST(SelectionTest, UniformArrayPicksFromTheGlobalGenerator) {
  Engine::Random::InitState(2024);
  const std::vector<int> a = {0, 1, 2, 3, 4, 5};
  std::vector<int> counts(6);
  for (int i = 0; i < 30000; ++i) ++counts[static_cast<size_t>(ArrayExtensions::RandomChoose(a))];
  EXPECT_LT(ChiSquare(counts, std::vector<double>(6, 1.0 / 6)), Critical(5));
  std::vector<int> signs(2);
  for (int i = 0; i < 20000; ++i) ++signs[IntExtensions::RandomPlusMinus() > 0];
  EXPECT_LT(ChiSquare(signs, {0.5, 0.5}), Critical(1));
}

}  // namespace
