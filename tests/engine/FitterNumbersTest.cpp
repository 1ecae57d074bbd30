// What the fitter measures on a variant, over the bundled tables: the free span at the exact centre
// distance, its natural frequency at the pretension, the test deflection and its force, the shaft load
// at rest. The expected values are worked out apart from the library by fitter_numbers.py (beside this
// file), which also prints the table below.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

#include "engine/BeltSession.h"
#include "engine/clsToothedBelt.h"

namespace {

std::string BundledTables() { return (std::filesystem::current_path() / "").string(); }

struct TDrive {
  double Power, Speed, Ratio, Z1, Module, Kd;
  int RollersInside, RollerOutside;
};

// The object given the drive, with its drive row looked up.
TToothedBelt BeltFor(const TDrive& d) {
  TToothedBelt belt;
  belt.SetInputData({0, BundledTables(), 1, d.Power, d.Speed, d.Ratio, d.Module, d.Z1, d.RollersInside,
                     d.RollerOutside, d.Kd});
  belt.LoadDriveParams();
  return belt;
}

struct TCase {
  TDrive Drive;
  int Zp;
  double A, F0, Span, Frequency, Deflection, DeflectionForce, LoadAtRest, Exact;
};

// python3 fitter_numbers.py
const TCase Cases[] = {
    // The worked example, and a longer belt of its drive where A and AEX differ by 0.02 mm (on the help page).
    {{5.5, 1450, 2, 20, 5, 1, 0, 0}, 53, 173.434234681, 121.046585644, 166.014712957, 79.210120335, 2.656235407,
     7.746981481, 231.807902787, 173.380751291},
    {{5.5, 1450, 2, 20, 5, 1, 0, 0}, 60, 230.189131827, 121.046585644, 224.670472895, 58.530367704, 3.594727566,
     7.746981481, 236.311899103, 230.166942438},
    // Ratio 4: A is 1.9 mm more than AEX.
    {{10, 970, 4, 22, 7, 1, 0, 0}, 100, 433.213414944, 293.645528642, 364.244120062, 37.192824003, 5.827905921,
     18.793313833, 495.962529446, 431.317492109},
    // The shortest and the longest belt of module 4.
    {{2.2, 1450, 2.5, 20, 4, 1.4, 0, 0}, 63, 165.021520339, 66.402698411, 153.583035733, 68.497384899, 2.457328572,
     4.249772698, 123.700753951, 164.887079133},
    {{2.2, 1450, 2.5, 20, 4, 1.4, 0, 0}, 250, 1349.551064169, 66.402698411, 1348.216407286, 7.802928562,
     21.571462517, 4.249772698, 132.674078750, 1349.550844124},
    // Module 1 with few teeth in mesh: widths of 200 and 125 mm, forces below a newton.
    {{0.1, 500, 5, 13, 1, 1, 0, 0}, 71, 42.269096783, 0.555987715, 32.862864856, 17.937717724, 0.525805838,
     0.035583214, 0.872051889, 41.904270505},
    {{0.1, 500, 5, 13, 1, 1, 0, 0}, 112, 111.640558319, 0.347492322, 108.556069695, 5.430233381, 1.736897115,
     0.022239509, 0.675869696, 111.626252592},
    // Equal pulleys: the span is the centre distance, both formulas agree, the load at rest is 2 F0.
    {{0.37, 3000, 1, 16, 2, 1, 0, 0}, 80, 201.061929830, 14.553323866, 201.061929830, 43.301270189, 3.216990877,
     0.931412727, 29.106647731, 201.061929830},
    // Rollers inside and outside: Cr 0.7, a wider belt and more pretension.
    {{5.5, 1450, 2, 20, 5, 1.4, 2, 1}, 80, 389.489754662, 242.093171288, 386.262591847, 34.044315107, 6.180201470,
     15.493962962, 480.180066367, 389.485288375},
};

TEST(FitterNumbers, ResultSlotsMatchTheNumbersWorkedOutApart) {
  for (const TCase& c : Cases) {
    SCOPED_TRACE(std::to_string(c.Drive.Power) + " kW, " + std::to_string(c.Drive.Speed) + " rpm, ZP " +
                 std::to_string(c.Zp));
    TToothedBelt belt = BeltFor(c.Drive);
    ASSERT_TRUE(belt.SelectBeltTeeth());
    ASSERT_TRUE(belt.CalcVariant(static_cast<std::uint16_t>(c.Zp)));
    const TBeltResults r = belt.GetResults();
    EXPECT_NEAR(r[BeltSlot::CentreDist], c.A, 1e-6) << "another belt than the one worked out";
    EXPECT_NEAR(r[BeltSlot::F0], c.F0, 1e-6);
    const struct {
      int Slot;
      double Value;
    } fitter[] = {{BeltSlot::Span, c.Span},
                  {BeltSlot::SpanFrequency, c.Frequency},
                  {BeltSlot::TestDeflection, c.Deflection},
                  {BeltSlot::DeflectionForce, c.DeflectionForce},
                  {BeltSlot::ShaftLoadAtRest, c.LoadAtRest},
                  {BeltSlot::ExactCentreDist, c.Exact}};
    for (const auto& f : fitter) EXPECT_NEAR(r[f.Slot], f.Value, 1e-6) << f.Slot;
  }
}

// The session lists them rounded as the variant table stores them, with every other field as it was.
TEST(FitterNumbers, EveryListedVariantCarriesThemRounded) {
  for (const TCase& c : Cases) {
    SCOPED_TRACE("ZP " + std::to_string(c.Zp));
    TToothedBelt belt = BeltFor(c.Drive);
    const TBeltList list = TBeltSession(belt).ListBelts();
    const auto v = std::find_if(list.Variants.begin(), list.Variants.end(), [&](const auto& x) { return x.ZP == c.Zp; });
    ASSERT_NE(v, list.Variants.end());
    for (double TBeltVariant::*field : {&TBeltVariant::SPAN, &TBeltVariant::FREQ, &TBeltVariant::DEFL,
                                        &TBeltVariant::FDEF, &TBeltVariant::FR0, &TBeltVariant::AEX}) {
      const double unrounded = field == &TBeltVariant::SPAN   ? c.Span
                               : field == &TBeltVariant::FREQ ? c.Frequency
                               : field == &TBeltVariant::DEFL ? c.Deflection
                               : field == &TBeltVariant::FDEF ? c.DeflectionForce
                               : field == &TBeltVariant::FR0  ? c.LoadAtRest
                                                              : c.Exact;
      EXPECT_NEAR((*v).*field, unrounded, 0.0005 + 1e-9);
      EXPECT_DOUBLE_EQ((*v).*field * 1000, std::nearbyint((*v).*field * 1000)) << "three decimals";
    }
  }
  // The worked example to the last decimal shown, A beside AEX.
  TToothedBelt belt = BeltFor(Cases[0].Drive);
  const TBeltVariant first = TBeltSession(belt).ListBelts().Variants.at(0);
  ASSERT_EQ(first.ZP, 53);
  EXPECT_EQ(first.A, 173.434);
  EXPECT_EQ(first.AEX, 173.381);
  EXPECT_EQ(first.SPAN, 166.015);
  EXPECT_EQ(first.FREQ, 79.21);
  EXPECT_EQ(first.DEFL, 2.656);
  EXPECT_EQ(first.FDEF, 7.747);
  EXPECT_EQ(first.FR0, 231.808);
}

// A belt no longer than the large pulley's pitch circle closes around both circles at no centre
// distance, though the approximate formula still gives one: it is left out.
TEST(FitterNumbers, ABeltThatCannotCloseAroundBothPulleysIsLeftOut) {
  TToothedBelt belt = BeltFor({5.5, 1450, 2, 20, 5, 1, 0, 0});   // 20 and 40 teeth
  ASSERT_TRUE(belt.SelectBeltTeeth());
  ASSERT_TRUE(belt.CalcVariant(53));
  const TBeltResults before = belt.GetResults();
  EXPECT_FALSE(belt.CalcVariant(40));   // 40 p = π d2: s = 10, e = 3.18, s² − 8 e² = 18.9 > 0
  EXPECT_EQ(belt.GetVariantFault(), TVariantFault::NoCentreDistance);
  EXPECT_EQ(belt.GetResults().Values, before.Values);
  EXPECT_TRUE(belt.CalcVariant(41));
}

}  // namespace
