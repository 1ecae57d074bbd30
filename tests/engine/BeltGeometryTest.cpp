#include "engine/BeltGeometry.h"

#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

namespace {

constexpr long double Pi = std::numbers::pi_v<long double>;

TEST(ExactCentreDistance, MatchesWorkedDrives) {
  struct Case {
    long double d1, d2, length, centre;
  };
  // Module 5, z1 20, z2 40: worked by hand for belts of 53 and 60 teeth (p = 5π).
  const Case cases[] = {
      {100, 200, 53 * 5 * Pi, 173.3807513L},
      {100, 200, 60 * 5 * Pi, 230.1669424L},
      // Equal pulleys: two straight spans and one circumference, a = (L − π·d) / 2.
      {60, 60, 400, (400 - 60 * Pi) / 2},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(double(ExactCentreDistance(c.d1, c.d2, c.length)), double(c.centre), 1e-6);
    // The order of the pulleys does not matter.
    EXPECT_NEAR(double(ExactCentreDistance(c.d2, c.d1, c.length)), double(c.centre), 1e-6);
  }
}

TEST(ExactCentreDistance, NoRootWhenTheLineCannotCloseAroundBothCircles) {
  EXPECT_TRUE(std::isnan(ExactCentreDistance(100, 200, 200 * Pi)));   // the large circle alone
  EXPECT_TRUE(std::isnan(ExactCentreDistance(100, 200, 100)));
  EXPECT_TRUE(std::isnan(ExactCentreDistance(100, NAN, 1000)));
  EXPECT_TRUE(std::isnan(ExactCentreDistance(100, 200, INFINITY)));
}

}  // namespace
