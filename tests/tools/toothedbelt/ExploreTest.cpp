// explore: its ranking rule, its exit codes, the table format and the plot file. That each row is the
// drive calc gives is checked row by row on a grid by explore_matches_calc.py.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "i18n/text/TextUtils.h"
#include "tests/support/TableFolder.h"
#include "tests/tools/toothedbelt/ToolRun.h"
#include "tools/toothedbelt/CliArgs.h"
#include "tools/toothedbelt/CliRun.h"
#include "tools/toothedbelt/Explore.h"
#include "tools/toothedbelt/ExploreRun.h"

namespace {

namespace fs = std::filesystem;

using tool_run::BundledTables, tool_run::RunTool, tool_run::TRun;

std::vector<std::string> Explore(std::vector<std::string> drive, std::vector<std::string> extra = {}) {
  drive.insert(drive.begin(), "explore");
  drive.insert(drive.end(), extra.begin(), extra.end());
  return drive;
}

TExploreRow Row(double m, int z1, double d2, double bMin, int belts = 1) {
  TExploreRow row;
  row.M = m;
  row.Z1 = z1;
  row.Calculated = true;
  row.D2 = d2;
  row.BMin = bMin;
  row.Belts = belts;
  return row;
}

TEST(ExploreRanking, SmallestLargePulleyThenNarrowestBeltThenTheSpacesOrder) {
  struct TCase {
    const char* what;
    std::vector<TExploreRow> rows;
    std::vector<std::size_t> best;
  };
  const TCase cases[] = {
      {"by D2, whatever the width", {Row(5, 16, 240, 16), Row(4, 16, 192, 32), Row(4, 17, 204, 25), Row(4, 18, 216, 25)},
       {1, 2, 3}},
      {"equal D2: the narrower belt first", {Row(5, 20, 300, 12.5), Row(4, 25, 300, 20), Row(3, 30, 300, 10)}, {2, 0, 1}},
      {"equal D2 and width: the space's order", {Row(5, 20, 300, 10), Row(4, 25, 300, 10)}, {0, 1}},
      {"no belt: not ranked, however small", {Row(2, 10, 20, 0, 0), Row(2, 11, 22, 8), Row(2, 12, 24, 0, 0)}, {1}},
      {"three at most", {Row(1, 1, 5, 1), Row(1, 2, 4, 1), Row(1, 3, 3, 1), Row(1, 4, 2, 1), Row(1, 5, 1, 1)}, {4, 3, 2}},
      {"nothing with a belt", {Row(2, 10, 20, 0, 0)}, {}},
  };
  for (const auto& c : cases) EXPECT_EQ(MostCompact(c.rows), c.best) << c.what;
}

// The inputs calc refuses, explore refuses alike, with calc's message and without output.
TEST(ExploreRun, StopsWhereCalcStops) {
  const std::vector<std::string> drive = {"--power", "2.2", "--speed", "1000", "--ratio", "3"};
  struct TCase {
    std::vector<std::string> args;
    std::string tables;
    int code;
    std::string err;   // a part of standard error
  };
  const TCase cases[] = {
      {Explore({"--power", "50", "--speed", "1000", "--ratio", "3"}), BundledTables, ExitOutOfRange,
       "Значение мощности должно быть в интервале 0.1 ~ 30 кВт."},
      {Explore(drive, {"--profile", "2"}), BundledTables, ExitOutOfRange,
       "В стандартных таблицах нет ремней с полукруглым профилем зуба"},
      {Explore(drive), "/nowhere/", ExitTableFault, "В папке /nowhere/ должны быть следующие файлы:"},
  };
  for (const auto& c : cases) {
    const TRun r = RunTool(c.args, c.tables);
    EXPECT_EQ(r.code, c.code) << c.err;
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
  }

  // A load factor of 0 stops every drive at the last range check: the message once, as calc gives it.
  const TRun kd = RunTool(Explore(drive, {"--kd", "0"}));
  const TRun calc = RunTool({"calc", "--power", "2.2", "--speed", "1000", "--ratio", "3", "--z1", "20", "--kd", "0"});
  EXPECT_EQ(kd.code, ExitOutOfRange);
  EXPECT_EQ(kd.out, "");
  EXPECT_EQ(kd.err, calc.err);

  // U = 8 at 1000 rpm: modules 5 and 4, Z2MAX 120 for both, so the upper limit is 120 / 8 = 15, below
  // Z1MIN = 16. No count at all: what calc says of 16, module by module.
  const TRun none = RunTool(Explore({"--power", "2.2", "--speed", "1000", "--ratio", "8"}));
  EXPECT_EQ(none.code, ExitOutOfRange);
  EXPECT_EQ(none.out, "");
  const std::string range = "Значение числа зубьев на малом шкиве должно быть в интервале 16 ~ 15.";
  EXPECT_EQ(none.err.find("module 5: " + range), 0u) << none.err;
  EXPECT_NE(none.err.find("module 4: " + range), std::string::npos) << none.err;
}

// Tooth-count series of one belt of 10 teeth: shorter than any drive's estimate, so no count of any
// module has a belt. Every row stays, with calc's reason, and the exit code is calc's for no belt.
TEST(ExploreRun, NoBeltAnywhereExitsSixWithEveryRow) {
  TTableFolder tables;
  for (const char* name : {"torv_b21.dbf", "torv_b23.dbf", "torv_b24.dbf", "torv_b26.dbf"})
    fs::copy_file(BundledTables + name, tables.File(name));
  tables.WriteTable("torv_b25.dbf", {"ZP"}, {{"10"}});
  const std::vector<std::string> drive = {"--power", "2.2", "--speed", "1000", "--ratio", "3"};
  const TRun r = RunTool(Explore(drive, {"--format", "csv"}), tables.Dir());
  EXPECT_EQ(r.code, ExitNoBelt);
  // Modules 5 and 4, Z1 from 16 to 120 / 3 = 40 each: 2 * 25 rows, each without a belt and with a reason.
  std::size_t rows = 0;
  for (std::size_t at = r.out.find(",0,,,,,,\""); at != std::string::npos; at = r.out.find(",0,,,,,,\"", at + 1)) ++rows;
  EXPECT_EQ(rows, 50u) << r.out;
  const TRun calc = RunTool({"calc", "--power", "2.2", "--speed", "1000", "--ratio", "3", "--z1", "40", "--module", "4"},
                        tables.Dir());
  EXPECT_EQ(calc.code, ExitNoBelt);
  // calc's message ends its standard error; explore's last row carries it.
  ASSERT_GT(calc.err.size(), 1u);
  const std::string message = calc.err.substr(0, calc.err.size() - 1);
  EXPECT_NE(r.out.find("\n4,40,120,160,480,8.378,0,,,,,,\"" + message + "\"\n"), std::string::npos) << r.out;
}

// The readable table: units under the names, a row without a belt with dashes and the reason on its
// one line, and the ranked drives below.
TEST(ExploreRun, TableFormat) {
  const TRun r = RunTool(Explore({"--power", "0.75", "--speed", "6000", "--ratio", "1"}));
  ASSERT_EQ(r.code, ExitDone) << r.err;
  EXPECT_NE(r.out.find(std::string("        M       Z1       Z2       D1       D2        V    BELTS     BMIN     AMIN     AMAX    B0MIN  "
                       "REASON\n") +
                       "       мм      зуб      зуб       мм       мм      м/с                мм       мм       мм       мм\n"),
            std::string::npos)
      << r.out;
  const TRun calc = RunTool({"calc", "--power", "0.75", "--speed", "6000", "--ratio", "1", "--z1", "80", "--module", "1.5"});
  ASSERT_EQ(calc.code, ExitNoBelt);
  std::string reason = calc.err.substr(calc.err.rfind("note: "));
  reason = reason.substr(reason.find('\n') + 1);
  reason = ReplaceAll(reason.substr(0, reason.size() - 1), "\n\r", " ");
  // D1 = D2 = 80 * 1.5 = 120 mm, V = pi * 120 * 6000 / 60000 = 37.699 m/s
  EXPECT_NE(r.out.find("\n      1.5       80       80  120.000  120.000   37.699        0        -        -        -        -  " +
                       reason + "\n"),
            std::string::npos)
      << reason << "\n" << r.out;
  EXPECT_NE(r.out.find("Наиболее компактные передачи"), std::string::npos);
}

TEST(ExploreRun, PlotFile) {
  TTempFolder folder;
  const std::vector<std::string> drive = {"--power", "0.75", "--speed", "6000", "--ratio", "1"};
  const std::string path = folder.File("space.svg");
  const TRun r = RunTool(Explore(drive, {"--format", "csv", "--plot", path}));
  EXPECT_EQ(r.code, ExitDone) << r.err;
  const std::string svg = FileBytes(path);
  EXPECT_EQ(svg.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\"", 0), 0u);
  EXPECT_EQ(svg.substr(svg.size() - 7), "</svg>\n");

  // Where no file can be made: the output is there, the exit code is the one for an unwritten report.
  const std::string nowhere = folder.File("missing/space.svg");
  const TRun failed = RunTool(Explore(drive, {"--format", "csv", "--plot", nowhere}));
  EXPECT_EQ(failed.code, ExitReportFault);
  EXPECT_EQ(failed.out, r.out);
  // The system's reason follows, in its own words.
  EXPECT_TRUE(failed.err.starts_with("Unable to write to " + nowhere + " (")) << failed.err;
  EXPECT_TRUE(failed.err.ends_with(")\n")) << failed.err;
  EXPECT_FALSE(fs::exists(nowhere));
}

// The ISO belts' space as a table: the section in place of the module, no pulley width, and at
// 4000 rpm only the sections whose last band reaches it (MXL, XL, L, H: XH ends at 3500, XXH at 1750).
TEST(ExploreRun, IsoSectionsInPlaceOfModules) {
  const TRun r = RunTool(Explore({"--standard", "iso", "--power", "0.1", "--speed", "4000", "--ratio", "3"}));
  ASSERT_EQ(r.code, ExitDone) << r.err;
  EXPECT_NE(r.out.find("Сечения ремней ISO 5296 при этой частоте: MXL, XL, L, H\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("  SECTION       Z1       Z2       D1       D2        V    BELTS     BMIN     AMIN     AMAX  REASON\n"),
            std::string::npos)
      << r.out;
  // Z1 runs from the band's fewest teeth to 120 / 3 = 40: MXL 16 ... 40 is 25 rows, its first 16 and 48 teeth.
  EXPECT_NE(r.out.find("\n      MXL       16       48 "), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\n      MXL       40      120 "), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("\n      MXL       41 "), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find(" XH "), std::string::npos) << r.out;
}

// A ratio outside every module's range (1 … UMAX: 8 for module 4, 12 for module 3 at 1 kW and
// 1000 rpm) is refused once per module, before any tooth count is tried: no row, calc's message.
TEST(ExploreRun, ARatioNoToothCountCanMeetIsRefusedBeforeTheLoop) {
  const TRun r = RunTool(Explore({"--power", "1", "--speed", "1000", "--ratio", "1e-6"}, {"--format", "csv"}));
  EXPECT_EQ(r.code, ExitOutOfRange);
  EXPECT_EQ(r.out, "");
  for (const char* module : {"module 4: ", "module 3: "})
    EXPECT_NE(r.err.find(std::string(module) + "Значение передаточного числа должно быть в интервале 1 ~ "), std::string::npos)
        << r.err;
}

// Module 1.5 at 1000 rpm: Z1MIN 10, Z2MAX 100, so at U = 10 exactly one count, 10 (Z2 100, D1 15,
// D2 150 mm); module 2: Z2MAX 115, 11.5 rounds to 12, three counts 10 … 12.
TEST(ExploreRun, AModuleOfExactlyOneToothCount) {
  const TRun r = RunTool(Explore({"--power", "0.1", "--speed", "1000", "--ratio", "10"}, {"--format", "csv"}));
  ASSERT_EQ(r.code, ExitDone) << r.err;
  // M, Z1, Z2, D1 and D2 of each row of a module.
  const auto rowsOf = [&r](const std::string& module) {
    std::istringstream lines(r.out);
    std::vector<std::string> rows;
    for (std::string line; std::getline(lines, line);) {
      if (!line.starts_with(module + ",")) continue;
      std::size_t end = 0;
      for (int field = 0; field < 5; ++field) end = line.find(',', end) + 1;
      rows.push_back(line.substr(0, end - 1));
    }
    return rows;
  };
  const std::vector<std::string> rows15 = rowsOf("1.5"), rows2 = rowsOf("2");
  EXPECT_EQ(rows15, std::vector<std::string>{"1.5,10,100,15,150"});
  EXPECT_EQ(rows2, (std::vector<std::string>{"2,10,100,20,200", "2,11,110,22,220", "2,12,120,24,240"}));
}

// At 30 kW, 500 rpm, U 1, kd 2.5, module 10: with 24 teeth the belt is 200.394 mm wide, beyond the
// series; from 25 teeth on it is the standard 200 mm. The smallest drive is not recommended: the best
// is the next, with 25 teeth (D2 = 250 mm).
TEST(ExploreRun, ABeltBeyondTheStandardSeriesIsNeverRecommended) {
  const TRun r = RunTool(Explore({"--power", "30", "--speed", "500", "--ratio", "1", "--kd", "2.5"}, {"--format", "csv"}));
  ASSERT_EQ(r.code, ExitDone) << r.err;
  std::istringstream lines(r.out);
  std::string line, row24, row25;
  while (std::getline(lines, line)) {
    if (line.starts_with("10,24,")) row24 = line;
    if (line.starts_with("10,25,")) row25 = line;
  }
  EXPECT_NE(row24.find(",200.394,"), std::string::npos) << row24;
  EXPECT_TRUE(row24.ends_with(",,")) << "no BEST: " << row24;
  EXPECT_TRUE(row25.ends_with(",1,")) << row25;
}

}  // namespace
