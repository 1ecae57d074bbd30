// The ISO 5296 belts over the shipped tables: the rating against the RMA's own formulas, the inputs a
// section refuses, and the reasons a length is left out.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <numbers>

#include "engine/IsoBelt.h"
#include "i18n/text/NumberText.h"
#include "tests/support/TempFolder.h"

namespace {

// The shipped tables stand in the working folder, the build tree's top.
const std::string Tables = (std::filesystem::current_path() / "").string();

// A number as the messages write it.
std::string Num(std::string text) {
  for (auto& ch : text)
    if (ch == '.') ch = SystemDecimalSeparator();
  return text;
}

std::shared_ptr<const TTableSnapshot> IsoTables(const std::string& folder) {
  return TTableSnapshot::Read(folder, TTableSnapshot::IsoAll);
}

struct TRun {
  std::optional<TIsoBeltList> list;   // none: an input out of range
  std::vector<std::string> shown;     // the error the calculation gave, as the engineer reads it
};

TRun Design(const std::string& section, double power, double speed, double ratio, int z1, double ka = 1) {
  TRun run;
  auto list = IsoBelts(*IsoTables(Tables), {section, power, speed, ratio, double(z1), ka});
  if (!list) {
    run.shown.push_back(list.Error().Message);
    return run;
  }
  run.list = std::move(*list);
  if (!run.list->BeltFound) run.shown.push_back(run.list->NoBelt.Message);
  return run;
}

// ANSI/RMA IP-24's horsepower rating of the section's reference width, d in inches, r in rpm:
// HP = d (r / 1000) (a - b (d r / 1000)^2), as kW.
double RmaRating(double a, double b, double pitchMm, int z, double rpm) {
  const double dr = z * pitchMm / std::numbers::pi / 25.4 * rpm / 1000;
  return dr * (a - b * dr * dr) * 0.745699872;
}

TEST(IsoBelt, TheRatingAtTheReferenceWidthIsTheRmaOneWithinHalfAPercent) {
  struct TCase {
    const char* section;
    double pitch, a, b;   // the RMA's constants for 1, 3, 4 and 5 inches: the sections' BS0
    int z1;
    double rpm;
  };
  const TCase cases[] = {
      {"L", 9.525, 0.436, 3.01e-4, 16, 1450}, {"L", 9.525, 0.436, 3.01e-4, 30, 3000},
      {"H", 12.7, 3.73, 1.41e-3, 20, 1450},   {"H", 12.7, 3.73, 1.41e-3, 32, 2900},
      {"H", 12.7, 3.73, 1.41e-3, 24, 870},    {"XH", 22.225, 7.21, 4.68e-3, 26, 970},
      {"XH", 22.225, 7.21, 4.68e-3, 30, 1450}, {"XXH", 31.75, 11.4, 7.81e-3, 24, 730},
      {"XXH", 31.75, 11.4, 7.81e-3, 26, 1160},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(c.section) + " z1 " + std::to_string(c.z1) + " at " + std::to_string(int(c.rpm)));
    const TRun run = Design(c.section, 1, c.rpm, 1, c.z1);
    ASSERT_TRUE(run.list) << (run.shown.empty() ? "" : run.shown.front());
    const double rma = RmaRating(c.a, c.b, c.pitch, c.z1, c.rpm);
    EXPECT_NEAR(run.list->Drive.P0 / rma, 1, 0.005) << run.list->Drive.P0 << " kW against " << rma;
  }
  // The figures: H, 20 teeth, 1450 rpm: 12.79 kW by the tables, 12.73 kW by the formula.
  EXPECT_NEAR(Design("H", 1, 1450, 1, 20).list->Drive.P0, 12.79, 0.005);
  EXPECT_NEAR(RmaRating(3.73, 1.41e-3, 12.7, 20, 1450), 12.73, 0.005);
}

TEST(IsoBelt, ASectionRefusesWhatItsTablesDoNotAdmit) {
  struct TCase {
    const char* name;
    const char* section;
    double speed, ratio;
    int z1;
    double ka;
    std::string start;   // of the message
  };
  const TCase cases[] = {
      {"fewer teeth than the band's fewest", "H", 1450, 2, 17, 1,
       "Число зубьев малого шкива (17) меньше наименьшего для сечения H при 1450 об/мин (18)."},
      {"the band's upper speed is its own", "H", 1160, 2, 15, 1,
       "Число зубьев малого шкива (15) меньше наименьшего для сечения H при 1160 об/мин (16)."},
      {"above the last band", "XXH", 1751, 2, 40, 1,
       "Частота вращения малого шкива 1751 об/мин выше последней полосы частот сечения XXH (до 1750 об/мин)"},
      {"a section not in the table", "XXL", 1450, 2, 40, 1, "Сечения ремня «XXL» нет в таблице iso_sections.dbf; в ней есть MXL, XL, L, H, XH, XXH."},
      {"a ratio below 1", "H", 1450, 0.5, 20, 1, "Значение передаточного числа должно быть не меньше 1"},
      {"no service factor", "H", 1450, 2, 20, 0, "Значение коэффициента нагрузки Ka должно быть больше 0"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    const TRun run = Design(c.section, 1, c.speed, c.ratio, c.z1, c.ka);
    EXPECT_FALSE(run.list);
    ASSERT_EQ(run.shown.size(), 1u);
    EXPECT_EQ(run.shown.front().rfind(c.start, 0), 0u) << run.shown.front();
  }
  // At the band's fewest teeth the drive is calculated.
  EXPECT_TRUE(Design("H", 1, 1160, 2, 16).list);
}

// The error each step gives back, whole: the range it names and the message, with what the tables put
// in (H: 18 teeth from 1161 to 1750 rpm, widest 76.2 mm; XXH's last band to 1750 rpm; XL: a2 0.508 and
// hs 2.29, so z1 30 and z2 120 need a >= ((30 + 120) 5.08 / pi - 2 0.508) / 2 + 2.29 = 123.058 mm).
TEST(IsoBelt, EachStepGivesTheRangeItBreaksWithItsWholeMessage) {
  const std::string end = "\n\rПодбор ремня ISO 5296 невозможен.";
  struct TCase {
    const char* name;
    // The input's fields: an input of its own here would hold a string in the array, which GCC 12
    // takes for uninitialised.
    const char* section;
    double power, speed, ratio, z1, ka;
    bool listed;   // the drive is calculated, its list has no belt
    TInputRange range;
    std::string message;
  };
  const TCase cases[] = {
      {"a section not in the table", "XXL", 1, 1450, 2, 20, 1, false, TInputRange::Section,
       "Сечения ремня «XXL» нет в таблице iso_sections.dbf; в ней есть MXL, XL, L, H, XH, XXH." + end},
      {"above the last band", "XXH", 1, 1751, 2, 40, 1, false, TInputRange::Speed,
       "Частота вращения малого шкива 1751 об/мин выше последней полосы частот сечения XXH (до 1750 об/мин): при ней "
       "ремни этого сечения не рекомендуются." + end},
      {"fewer teeth than the band's fewest", "H", 1, 1450, 2, 17, 1, false, TInputRange::Z1,
       "Число зубьев малого шкива (17) меньше наименьшего для сечения H при 1450 об/мин (18)." + end},
      {"the tooth count before the ratio and the factor", "H", 1, 1450, 0.5, 17, 0, false, TInputRange::Z1,
       "Число зубьев малого шкива (17) меньше наименьшего для сечения H при 1450 об/мин (18)." + end},
      {"a ratio below 1, before the factor", "H", 1, 1450, 0.5, 20, 0, false, TInputRange::Ratio,
       "Значение передаточного числа должно быть не меньше 1 (малый шкив ведущий): задано " + Num("0.5") + "." + end},
      {"no service factor", "H", 1, 1450, 2, 20, -1.5, false, TInputRange::LoadFactor,
       "Значение коэффициента нагрузки Ka должно быть больше 0: задано " + Num("-1.5") + "." + end},
      {"no length long enough", "XL", 0.01, 1450, 4, 30, 1, true, TInputRange::Belts,
       "Ни одна стандартная длина ремня сечения XL не дает межосевого расстояния не меньше (da1 + da2) / 2 + hs = " +
           Num("123.058") + " мм.\n\rУменьшите число зубьев малого шкива или передаточное число." + end},
      {"every length too fast", "XL", 0.1, 9000, 1, 60, 1, true, TInputRange::Belts,
       "Скорость ремня " + Num("45.72") + " м/с выше 33 м/с, до которых действует расчет ISO 5295.\n\rУменьшите число "
       "зубьев малого шкива или выберите меньшее сечение." + end},
      {"too wide at every length", "H", 11, 970, 3, 24, 1.8, true, TInputRange::Belts,
       "Даже наибольшая стандартная ширина ремня сечения H (" + Num("76.2") + " мм) не передает расчетную мощность Pd = "
       "Ka·P = " + Num("19.8") + " кВт.\n\rВыберите большее сечение или увеличьте число зубьев малого шкива." + end},
  };
  const auto tables = IsoTables(Tables);
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    const auto list = IsoBelts(*tables, {c.section, c.power, c.speed, c.ratio, c.z1, c.ka});
    ASSERT_EQ(bool(list), c.listed);
    const TInputError& error = list ? list->NoBelt : list.Error();
    EXPECT_TRUE(!list || !list->BeltFound);
    EXPECT_EQ(error.Range, c.range);
    EXPECT_EQ(error.Message, c.message);
  }
  // A drive with belts gives no error.
  const auto found = IsoBelts(*tables, {"H", 5.5, 1450, 2, 20, 1.4});
  ASSERT_TRUE(found && found->BeltFound);
  EXPECT_EQ(found->NoBelt.Range, TInputRange::None);
  EXPECT_EQ(found->NoBelt.Message, "");
}

TEST(IsoBelt, ALengthIsLeftOutForTheWidthOrTheSpeedAndTheDriveSaysWhy) {
  // H, 11 kW at 970 rpm, Ka 1.8: Pd = 19.8 kW; z1 24 gives P0 = (2100.85 - 0.448 v^2) v / 1000 with
  // v = 24 * 12.7 * 970 / 60000 = 4.928 m/s: 10.34 kW even at the widest width, 76.2 mm = BS0.
  const TRun wide = Design("H", 11, 970, 3, 24, 1.8);
  ASSERT_TRUE(wide.list);
  EXPECT_FALSE(wide.list->BeltFound);
  EXPECT_TRUE(wide.list->Variants.empty());
  ASSERT_FALSE(wide.list->LeftOut.empty());
  for (const TIsoLeftOut& left : wide.list->LeftOut) EXPECT_EQ(left.Fault, TIsoFault::TooWide);
  ASSERT_EQ(wide.shown.size(), 1u);
  EXPECT_EQ(wide.shown.front().rfind("Даже наибольшая стандартная ширина ремня сечения H (" + Num("76.2") +
                                         " мм) не передает расчетную мощность Pd = Ka·P = " + Num("19.8") + " кВт.",
                                     0),
            0u)
      << wide.shown.front();
  // XL, 60 teeth at 9000 rpm: v = 60 * 5.08 * 9000 / 60000 = 45.72 m/s.
  const TRun fast = Design("XL", 0.1, 9000, 1, 60);
  ASSERT_TRUE(fast.list);
  ASSERT_FALSE(fast.list->LeftOut.empty());
  for (const TIsoLeftOut& left : fast.list->LeftOut) EXPECT_EQ(left.Fault, TIsoFault::TooFast);
  EXPECT_EQ(fast.list->Drive.V, 45.72);
  ASSERT_EQ(fast.shown.size(), 1u);
  EXPECT_EQ(fast.shown.front().rfind("Скорость ремня " + Num("45.72") + " м/с выше 33 м/с", 0), 0u) << fast.shown.front();
}

// H, 5.5 kW at 1450 rpm, U 2, z1 20, Ka 1.4, worked by hand: d1 = 20 * 12.7 / pi = 80.851 mm,
// d2 = 161.701, da = d - 1.372, v = 6.138 m/s, P0 = 12.792 kW, Pd = 7.7 kW. The width factor needs
// (b / 76.2)^1.14 >= 7.7 / 12.792 = 0.602: 38.1 mm gives 0.454, 50.8 mm 0.630, so b = 50.8 and
// Pr = 0.630 * 12.792 = 8.057 kW; Ft = 5500 / 6.138 = 896.0 N.
TEST(IsoBelt, AWorkedDrive) {
  const TRun run = Design("H", 5.5, 1450, 2, 20, 1.4);
  ASSERT_TRUE(run.list && run.list->BeltFound);
  const TIsoDrive& d = run.list->Drive;
  EXPECT_EQ(d.Z2, 40);
  EXPECT_EQ(d.ZMin, 18);
  EXPECT_DOUBLE_EQ(d.D1, 80.851);
  EXPECT_DOUBLE_EQ(d.DA2, 160.329);
  EXPECT_DOUBLE_EQ(d.PD, 7.7);
  for (const TIsoVariant& v : run.list->Variants) {
    EXPECT_EQ(v.B, 50.8);
    EXPECT_EQ(v.WCode, "200");
    EXPECT_EQ(v.Sign, std::to_string(v.LCode) + "H200");
    EXPECT_NEAR(v.PR, 8.057, 0.001);
    EXPECT_NEAR(v.FT, 896.0, 0.05);
    EXPECT_NEAR(v.L, v.ZB * 12.7, 0.0005);
  }
  // The clearance rule: (da1 + da2) / 2 + hs = (79.479 + 160.329) / 2 + 4.06 = 123.964 mm. The
  // 240H (48 teeth) leaves 2 a ≈ 609.6 - pi (80.851 + 161.701) / 2 = 228.6 mm at most for both
  // spans, a below 115: the first listed belt is 270H, 54 teeth.
  EXPECT_EQ(run.list->Variants.front().ZB, 54);
  EXPECT_GE(run.list->Variants.front().A, 123.964);
}

TEST(IsoBelt, MissingTablesAreNamed) {
  const TTempFolder empty;
  const std::string folder = (empty.Dir() / "").string();
  const auto fault = IsoTablesFault(*IsoTables(folder));
  ASSERT_TRUE(fault);
  EXPECT_EQ(fault->Range, TInputRange::Tables);
  for (const char* file : {"iso_sections.dbf", "iso_widths.dbf", "iso_lengths.dbf", "iso_zmin.dbf"})
    EXPECT_NE(fault->Message.find(file), std::string::npos) << file;
  EXPECT_FALSE(IsoTablesFault(*IsoTables(Tables)));
}

}  // namespace
