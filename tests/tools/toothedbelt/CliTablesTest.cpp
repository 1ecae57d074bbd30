// tables check|export|import over the bundled tables and over tables edited the way an engineer edits
// them: in their CSV text.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <sstream>

#include "i18n/text/NumberText.h"
#include "i18n/text/TextUtils.h"
#include "tests/support/TempFolder.h"
#include "tests/tools/toothedbelt/ToolRun.h"
#include "tools/dbf/CsvTable.h"
#include "tools/toothedbelt/CliArgs.h"
#include "tools/toothedbelt/CliRun.h"
#include "tools/toothedbelt/CliTables.h"

namespace {

namespace fs = std::filesystem;

using tool_run::BundledTables, tool_run::RunTool, tool_run::TRun, tool_run::U;

const char* const TableNames[] = {"torv_b21", "torv_b23", "torv_b24", "torv_b25", "torv_b26"};

std::string Dir(const TTempFolder& folder, const std::string& sub = "") { return (folder.Dir() / sub / "").string(); }

TRun Capture(const std::function<int(std::ostream&, std::ostream&)>& command) {
  std::ostringstream out, err;
  const int code = command(out, err);
  return {code, out.str(), err.str()};
}

TRun Calc(const std::string& tables) {
  return RunTool({"calc", "--power", "2.2", "--speed", "1000", "--ratio", "3", "--z1", "18"}, tables);
}

TRun Check(const std::string& tables) {
  return Capture([&](std::ostream& out, std::ostream& err) { return RunTablesCheck(tables, out, err); });
}

// The bundled tables as CSV in a folder of the test.
void ExportBundled(const std::string& csvDir) {
  const TRun exported = Capture([&](std::ostream& out, std::ostream& err) { return RunTablesExport(BundledTables, csvDir, out, err); });
  ASSERT_EQ(exported.code, ExitDone) << exported.err;
  EXPECT_EQ(exported.err, "");
}

TCsvTable ReadCsv(const std::string& dir, const std::string& name) { return ParseCsvTable(FileBytes(dir + name + ".csv")); }

TEST(CliTables, TheBundledTablesHoldEveryRuleAndComeBackTheSameBytes) {
  const TRun check = Check(BundledTables);
  EXPECT_EQ(check.code, ExitDone) << check.out;
  EXPECT_EQ(check.out.rfind("The tables of " + BundledTables + " hold every rule: torv_b21.dbf 8 rows,", 0), 0u) << check.out;

  const TTempFolder folder;
  ExportBundled(Dir(folder, "csv"));
  const TRun imported = Capture([&](std::ostream& out, std::ostream& err) {
    return RunTablesImport(Dir(folder, "csv"), Dir(folder, "dbf"), out, err);
  });
  ASSERT_EQ(imported.code, ExitDone) << imported.out << imported.err;
  for (const char* name : TableNames) {
    const std::string dbf = std::string(name) + ".dbf";
    EXPECT_EQ(FileBytes(Dir(folder, "dbf") + dbf), FileBytes(BundledTables + dbf)) << name;
  }
}

// The tables of the issue as edited: each a table error naming the file, for the calculation (which
// no longer gives a range message or a list out of order) and for the check.
TEST(CliTables, TablesThatBreakARuleAreTableErrors) {
  struct TCase {
    const char* name;
    const char* table;
    std::function<void(TCsvTable&)> edit;
    std::string fault;
  };
  const auto without = [](const std::string& column, const std::string& value) {
    return [column, value](TCsvTable& t) {
      const auto at = std::find(t.Columns.begin(), t.Columns.end(), column) - t.Columns.begin();
      std::erase_if(t.Rows, [&](const auto& row) { return row[static_cast<std::size_t>(at)] == value; });
    };
  };
  const auto reversed = [](TCsvTable& t) { std::reverse(t.Rows.begin(), t.Rows.end()); };
  const TCase cases[] = {
      {"drive rows of module 5 removed", "torv_b24", without("M", "5"),
       U("torv_b24.dbf, столбец M: нет строки с M = 5, а torv_b23.dbf называет это значение в строке ")},
      {"profile row of module 5 removed", "torv_b21", without("M", "5"),
       U("torv_b21.dbf, столбец M: нет строки с M = 5, а torv_b23.dbf называет это значение в строке ")},
      // The 30 kW group, 10 rows, comes first reversed; 22 kW follows it.
      {"module table reversed", "torv_b23", reversed,
       U("torv_b23.dbf, строка 11, столбец W: 22 меньше 30 в строке 10; строки должны идти группами по мощности W")},
      {"tooth counts descending", "torv_b25", reversed,
       U("torv_b25.dbf, строка 2, столбец ZP: 235 не больше 250 в строке 1; числа зубьев ремня должны строго возрастать")},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    const TTempFolder folder;
    ExportBundled(Dir(folder, "csv"));
    for (const char* name : TableNames)
      fs::copy_file(BundledTables + name + ".dbf", folder.Dir() / (std::string(name) + ".dbf"));
    TCsvTable edited = ReadCsv(Dir(folder, "csv"), c.table);
    const std::size_t rows = edited.Rows.size();
    c.edit(edited);
    if (std::string(c.name).find("removed") != std::string::npos) {
      EXPECT_LT(edited.Rows.size(), rows);
    }
    const std::vector<std::string> integers = {"ZPMIN", "ZPMAX", "Z1", "Z1MIN", "Z2MAX", "ZP"};
    PutFile(folder.File(std::string(c.table) + ".dbf"), DbfOfCsvTable(edited, integers));

    const TRun calc = Calc(Dir(folder));
    EXPECT_EQ(calc.code, ExitTableFault);
    EXPECT_EQ(calc.out, "");
    EXPECT_NE(calc.err.find(U("таблицы стандартов не отвечают правилам")), std::string::npos) << calc.err;
    EXPECT_NE(calc.err.find(c.fault), std::string::npos) << calc.err;
    EXPECT_EQ(calc.err.find(U("Значение")), std::string::npos) << calc.err;

    const TRun check = Check(Dir(folder));
    EXPECT_EQ(check.code, ExitTableFault);
    EXPECT_NE(check.out.find(Dir(folder) + c.fault), std::string::npos) << check.out;
  }
}

TEST(CliTables, ImportWritesNothingWhenATextFails) {
  struct TCase {
    const char* name;
    std::function<void(const std::string& csvDir)> edit;
    std::string message;   // on standard output for a broken rule, on standard error otherwise
  };
  const TCase cases[] = {
      {"a width repeated",
       [](const std::string& dir) { PutFile(dir + "torv_b26.csv", "B\n3\n4\n4\n5\n"); },
       U("torv_b26.csv, строка 3, столбец B: 4 не больше 4 в строке 2; ширины ремня должны строго возрастать")},
      // Rows are counted as the tables count them: rows of values, the header and blank lines not counted.
      {"rows counted without blank lines",
       [](const std::string& dir) { PutFile(dir + "torv_b26.csv", "B\r\n3\r\n\r\n2\r\n"); },
       U("torv_b26.csv, строка 2, столбец B: 2 не больше 3 в строке 1")},
      {"a value that is not a number",
       [](const std::string& dir) { PutFile(dir + "torv_b25.csv", "ZP\n40\nforty\n"); },
       "torv_b25.csv: row 2, column ZP: 'forty' is not a number (field ZP)"},
      {"a tooth count with decimals",
       [](const std::string& dir) { PutFile(dir + "torv_b25.csv", "ZP\n40\n42.5\n"); },
       "torv_b25.csv: row 2, column ZP: '42.5' has more decimals than field ZP holds"},
      {"a row short of a value",
       [](const std::string& dir) { PutFile(dir + "torv_b23.csv", "W,N,M\n0.1,6000\n"); },
       "torv_b23.csv: line 2 does not have one value per column"},
      {"a table missing", [](const std::string& dir) { fs::remove(dir + "torv_b21.csv"); }, "torv_b21.csv"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    const TTempFolder folder;
    ExportBundled(Dir(folder, "csv"));
    c.edit(Dir(folder, "csv"));
    const TRun imported = Capture([&](std::ostream& out, std::ostream& err) {
      return RunTablesImport(Dir(folder, "csv"), Dir(folder, "dbf"), out, err);
    });
    EXPECT_EQ(imported.code, ExitTableFault);
    EXPECT_NE((imported.out + imported.err).find(c.message), std::string::npos) << imported.out << imported.err;
    EXPECT_FALSE(fs::exists(folder.Dir() / "dbf"));
  }
}

TEST(CliTables, ExportNeedsTablesItCanReadWhole) {
  const TTempFolder folder;
  for (const char* name : TableNames) fs::copy_file(BundledTables + name + ".dbf", folder.Dir() / (std::string(name) + ".dbf"));
  // A table breaking a rule is written as it is, to be mended in the text, with a note.
  PutFile(folder.File("torv_b26.dbf"), DbfOfCsvTable(ParseCsvTable("B\n5\n4\n"), {}));
  const TRun broken = Capture([&](std::ostream& out, std::ostream& err) { return RunTablesExport(Dir(folder), Dir(folder, "a"), out, err); });
  EXPECT_EQ(broken.code, ExitDone) << broken.err;
  EXPECT_EQ(FileBytes(Dir(folder, "a") + "torv_b26.csv"), "B\n5\n4\n");
  EXPECT_NE(broken.err.find("note: the tables break 1 rule of"), std::string::npos) << broken.err;

  // One that cannot be read has nothing to write: no file is written.
  fs::resize_file(folder.Dir() / "torv_b24.dbf", 500);
  const TRun unreadable = Capture([&](std::ostream& out, std::ostream& err) { return RunTablesExport(Dir(folder), Dir(folder, "b"), out, err); });
  EXPECT_EQ(unreadable.code, ExitTableFault);
  EXPECT_NE(unreadable.err.find("torv_b24.dbf: record count 55 does not fit in the file"), std::string::npos) << unreadable.err;
  EXPECT_FALSE(fs::exists(folder.Dir() / "b"));

  // Without a table, the library's own missing-file message.
  fs::remove(folder.Dir() / "torv_b21.dbf");
  const TRun missing = Check(Dir(folder));
  EXPECT_EQ(missing.code, ExitTableFault);
  EXPECT_NE(missing.err.find(U("должны быть следующие файлы:")), std::string::npos) << missing.err;
  EXPECT_NE(missing.err.find("torv_b21.dbf"), std::string::npos) << missing.err;
}

// The ISO tables named as a family: checked, exported and imported byte for byte, an edit that breaks
// a rule named in its CSV text, and a calculation over broken tables a table error.
TEST(CliTables, TheIsoFamilyComesBackTheSameAndIsCheckedAsEdited) {
  const auto iso = TTableFamily::Iso;
  const TRun check = Capture([&](std::ostream& out, std::ostream& err) { return RunTablesCheck(BundledTables, out, err, iso); });
  EXPECT_EQ(check.code, ExitDone) << check.out;
  EXPECT_EQ(check.out, "The tables of " + BundledTables +
                           " hold every rule: iso_sections.dbf 6 rows, iso_widths.dbf 21 rows, iso_lengths.dbf 104 rows, "
                           "iso_zmin.dbf 27 rows.\n");

  const TTempFolder folder;
  const TRun exported = Capture([&](std::ostream& out, std::ostream& err) {
    return RunTablesExport(BundledTables, Dir(folder, "csv"), out, err, iso);
  });
  ASSERT_EQ(exported.code, ExitDone) << exported.err;
  EXPECT_FALSE(fs::exists(folder.Dir() / "csv" / "torv_b21.csv"));   // the family's own tables only
  const TRun imported = Capture([&](std::ostream& out, std::ostream& err) {
    return RunTablesImport(Dir(folder, "csv"), Dir(folder, "dbf"), out, err, iso);
  });
  ASSERT_EQ(imported.code, ExitDone) << imported.out << imported.err;
  for (const char* name : {"iso_sections.dbf", "iso_widths.dbf", "iso_lengths.dbf", "iso_zmin.dbf"})
    EXPECT_EQ(FileBytes(Dir(folder, "dbf") + name), FileBytes(BundledTables + name)) << name;

  // H's 38.1 mm width before its 25.4 mm one.
  std::string widths = FileBytes(Dir(folder, "csv") + "iso_widths.csv");
  const std::string rising = "H,25.4,100\nH,38.1,150\n";
  ASSERT_NE(widths.find(rising), std::string::npos);
  widths.replace(widths.find(rising), rising.size(), "H,38.1,150\nH,25.4,100\n");
  PutFile(Dir(folder, "csv") + "iso_widths.csv", widths);
  const TRun refused = Capture([&](std::ostream& out, std::ostream& err) {
    return RunTablesImport(Dir(folder, "csv"), Dir(folder, "new"), out, err, iso);
  });
  EXPECT_EQ(refused.code, ExitTableFault);
  const auto n = [](double x) { return FormatGeneral(x, SystemDecimalSeparator()); };
  EXPECT_NE(refused.out.find(U(("iso_widths.csv, строка 12, столбец B: " + n(25.4) + " не больше " + n(38.1) +
                                " в строке 11 той же группы CODE = H").c_str())),
            std::string::npos)
      << refused.out;
  EXPECT_FALSE(fs::exists(folder.Dir() / "new"));

  // The same tables beside the tool: calc --standard iso stops with the table error.
  for (const char* name : {"iso_sections", "iso_lengths", "iso_zmin"})
    fs::copy_file(BundledTables + name + ".dbf", folder.Dir() / (std::string(name) + ".dbf"));
  PutFile(folder.File("iso_widths.dbf"), DbfOfCsvTable(ParseCsvTable(widths), {}, {"CODE", "WCODE"}));
  const TRun calc = RunTool({"calc", "--standard", "iso", "--section", "H", "--power", "5.5", "--speed", "1450", "--ratio",
                             "2", "--z1", "20"},
                            Dir(folder));
  EXPECT_EQ(calc.code, ExitTableFault);
  EXPECT_EQ(calc.out, "");
  EXPECT_NE(calc.err.find(U("таблицы ремней ISO 5296 не отвечают правилам")), std::string::npos) << calc.err;
}

}  // namespace
