#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>

#include "engine/CalcState.h"

namespace {

TCalcState state;

TEST(CalcState, ResetSetsInputsAndKeepsResults) {
  state.reP1 = 5.5;
  state.reW1 = 1450;
  state.reU = 2;
  state.inBeltType = 2;
  state.inRollersInside = 2;
  state.inRollerOutside = 1;
  state.reKd = 1.7;
  state.inZ1 = 20;
  state.reA = 412.346;
  state.inZp = 80;
  state.reW2 = 725;
  state.ResetInputs();
  EXPECT_EQ(state.reP1, 0);
  EXPECT_EQ(state.reW1, 0);
  EXPECT_EQ(state.reU, 0);
  EXPECT_EQ(state.inBeltType, 1);
  EXPECT_EQ(state.inRollersInside, 0);
  EXPECT_EQ(state.inRollerOutside, 0);
  EXPECT_EQ(state.reKd, 1.0);
  EXPECT_EQ(state.inZ1, 0);
  EXPECT_EQ(state.reA, 412.346);
  EXPECT_EQ(state.inZp, 80);
  EXPECT_EQ(state.reW2, 725);
  EXPECT_EQ(state.BeltTypeName(1), "трапецеидальный");
  EXPECT_EQ(state.BeltTypeName(2), "полукруглый");
  EXPECT_EQ(state.BeltTypeName(3), "");
}

TEST(CalcState, RoundDecimalJudgesTwoFollowingDigits) {
  struct Case {
    int digits;
    double x, expected;
  };
  const Case cases[] = {
      {3, 2.71850, 2.719}, {3, 2.71849, 2.718}, {3, -2.7185, -2.719}, {3, 2.7184999, 2.718},
      {3, 0.0005, 0.001},  {3, -0.0005, -0.001}, {3, 0.00049, 0},      {0, 2.5, 3},
      {0, -2.5, -3},       {0, 2.49, 2},        {-1, 7.5, 8},         {3, 412.3456, 412.346},
      {3, 1e9 + 0.0004, 1e9}, {2, 1.005, 1}, {3, -0.00049, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(RoundDecimal(c.digits, c.x), c.expected) << c.digits << " " << c.x;
}

// A load factor of 1e120 once made a belt width that no 64-bit integer holds.
TEST(CalcState, RoundDecimalKeepsTheDigitsOfLargeValues) {
  // Above 2^53 / 1000 the rounded count q no longer fits a double: divided in extended precision the
  // result is the double nearest to the rounded decimal (36352615884592.845 is stored as ...592.84375;
  // through a double q of ...592848 it came out as ...592.8515625).
  struct Case {
    double x, expected;
  };
  const Case cases[] = {
      {36352615884592.84, 36352615884592.845},
      {-36352615884592.84, -36352615884592.845},
      {9007199254740.993, 9007199254740.993},
      // At the edge of the 64-bit range of x * 100 000 (2^63 = 9223372036854775808): still rounded.
      {92233720368547.75, 92233720368547.75},
      {-92233720368547.75, -92233720368547.75},
  };
  for (const auto& c : cases) EXPECT_EQ(RoundDecimal(3, c.x), c.expected) << std::setprecision(20) << c.x;
}

TEST(CalcState, RoundDecimalKeepsValuesBeyondItsIntegers) {
  for (double x : {2.5e123, -1e300, 1e16, HUGE_VAL, -HUGE_VAL}) EXPECT_EQ(RoundDecimal(3, x), x) << x;
  EXPECT_TRUE(std::isnan(RoundDecimal(3, std::nan(""))));
}

}  // namespace
