/*
 * Calls the number-text functions directly, without an engine, and compares their results with
 * known text and values.
 */
#include <gtest/gtest.h>

#include "toolbox/NumberFormat.h"

namespace {

TEST(NumberFormatTest, FixedTextRoundsTheExactValueHalfAwayFromZero) {
  struct Case {
    double value;
    int decimals;
    const char* text;
  };
  // 1.005 gives 1.00 because the nearest double lies just below 1.005, so it is no tie. 0.125 is
  // exact in binary, a true tie, and goes away from zero to 0.13.
  const Case cases[] = {
      {0.5, 0, "1"},       {1.5, 0, "2"},       {2.5, 0, "3"},      {-2.5, 0, "-3"},
      {0.125, 2, "0.13"},  {1.005, 2, "1.00"},  {9.999, 2, "10.00"}, {-0.0001, 2, "0.00"},
      {138.0, 0, "138"},   {3.14159, 4, "3.1416"}, {0.0, 2, "0.00"}, {999.5, 0, "1000"},
  };
  for (const Case& c : cases) EXPECT_EQ(StaticTool::formatFixed(c.value, c.decimals), c.text) << c.value;
}

TEST(NumberFormatTest, RoundTripThroughTheFormat) {
  EXPECT_EQ(StaticTool::roundThroughFormat(120.0000076f, "F0"), 120.0f);
  EXPECT_EQ(StaticTool::roundThroughFormat(1.23456f, "F2"), 1.23f);
  EXPECT_EQ(StaticTool::roundThroughFormat(1.23456f, "G"), 1.23456f);
  EXPECT_EQ(StaticTool::fixedDecimals("F15"), 15);
  EXPECT_EQ(StaticTool::fixedDecimals("0.####"), -1);
}

}  // namespace
