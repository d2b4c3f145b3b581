#include "framework/util/Counter.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(CounterTest, InitLimitsTheValueAndAddStaysInRange) {
  Counter c;
  c.Init(15, 0, 10);
  EXPECT_EQ(c.Value, 10);
  c.AddValue(-20);
  EXPECT_EQ(c.Value, 0);
  c.AddValue(4);
  EXPECT_EQ(c.Value, 4);
  c.SetValue(-3);
  EXPECT_EQ(c.Value, 0);
  c.SetValue(11);
  EXPECT_EQ(c.Value, 10);
}

TEST(CounterTest, MinIsTestedFirstWhenTheRangeIsInverted) {
  Counter c;
  c.Init(5, 8, 2);
  EXPECT_EQ(c.Value, 8);
}

TEST(CounterTest, AddingNeverWrapsAround) {
  Counter c;
  const int32_t big = std::numeric_limits<int32_t>::max();
  c.Init(big - 1, 0, big);
  c.AddValue(10);
  EXPECT_EQ(c.Value, big);
}

}  // namespace
