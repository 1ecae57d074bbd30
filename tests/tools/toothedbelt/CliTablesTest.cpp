// tables check|export|import over the bundled tables and over tables edited the way an engineer edits
// them: in their CSV text.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <cstdlib>
#include <sstream>

#include "i18n/text/NumberText.h"
#include "i18n/text/TextUtils.h"
#include "tests/support/TempFolder.h"
#include "tests/tools/toothedbelt/ToolRun.h"
#include "engine/TableSnapshot.h"
#include "tools/dbf/CsvTable.h"
#include "tools/toothedbelt/CliArgs.h"
#include "tools/toothedbelt/CliRun.h"
#include "tools/toothedbelt/CliTables.h"

namespace {

namespace fs = std::filesystem;

using tool_run::BundledTables, tool_run::RunTool, tool_run::TRun;

// Names without an extension, because the tests add .dbf or .csv as needed. The tests that fill a
// folder of their own copy all five.
const char* const TableNames[] = {"torv_b21", "torv_b23", "torv_b24", "torv_b25", "torv_b26"};

// Returns the path with a trailing separator, which the callers rely on when they append a file
// name directly. It just forms the name: no folder is created, so a test can check afterwards that
// a command made none.
std::string Dir(const TTempFolder& folder, const std::string& sub = "") { return (folder.Dir() / sub / "").string(); }

// Runs a command that writes to two streams and returns an exit code, and gathers the three into
// the TRun that RunTool also yields, so both kinds of run are checked alike.
TRun Capture(const std::function<int(std::ostream&, std::ostream&)>& command) {
  std::ostringstream out, err;
  const int code = command(out, err);
  return {code, out.str(), err.str()};
}

// This drive has the admissible modules 5 and 4, so it depends on the rows of module 5 that the
// tests below remove.
TRun Calc(const std::string& tables) {
  return RunTool({"calc", "--power", "2.2", "--speed", "1000", "--ratio", "3", "--z1", "18"}, tables);
}

TRun Check(const std::string& tables) {
  return Capture([&](std::ostream& out, std::ostream& err) { return RunTablesCheck(tables, out, err); });
}

// The bundled tables as CSV in a folder of the test.
void ExportBundled(const std::string& csvDir) {
  const TRun exported = Capture([&](std::ostream& out, std::ostream& err) { return RunTablesExport(BundledTables, csvDir, out, err); });
  // ASSERT leaves this helper only; the calling test carries on after a failure here.
  ASSERT_EQ(exported.code, ExitDone) << exported.err;
  EXPECT_EQ(exported.err, "");
}

TCsvTable ReadCsv(const std::string& dir, const std::string& name) { return ParseCsvTable(FileBytes(dir + name + ".csv")); }

// The cell of the first row of values in the column, replaced by text.
void SetCell(const std::string& dir, const std::string& name, const std::string& column, const std::string& text) {
  TCsvTable csv = ReadCsv(dir, name);
  const auto at = std::find(csv.Columns.begin(), csv.Columns.end(), column) - csv.Columns.begin();
  csv.Rows.at(0).at(static_cast<std::size_t>(at)) = text;
  PutFile(dir + name + ".csv", CsvText(csv));
}

TEST(CliTables, TheBundledTablesHoldEveryRuleAndComeBackTheSameBytes) {
  const TRun check = Check(BundledTables);
  EXPECT_EQ(check.code, ExitDone) << check.out;
  // The message starts with the folder and the row count of the first table; just this prefix is
  // compared.
  EXPECT_EQ(check.out.rfind("The tables of " + BundledTables + " hold every rule: torv_b21.dbf 8 rows,", 0), 0u) << check.out;

  const TTempFolder folder;
  ExportBundled(Dir(folder, "csv"));
  // Import reads the folder that the export has just filled, so the two commands are tested as
  // inverses of each other.
  const TRun imported = Capture([&](std::ostream& out, std::ostream& err) {
    return RunTablesImport(Dir(folder, "csv"), Dir(folder, "dbf"), out, err);
  });
  ASSERT_EQ(imported.code, ExitDone) << imported.out << imported.err;
  for (const char* name : TableNames) {
    const std::string dbf = std::string(name) + ".dbf";
    // Equal bytes ask for more than equal values: the header and the field layout have to come
    // back through the CSV text as well.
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
       "torv_b24.dbf, столбец M: нет строки с M = 5, а torv_b23.dbf называет это значение в строке "},
      {"profile row of module 5 removed", "torv_b21", without("M", "5"),
       "torv_b21.dbf, столбец M: нет строки с M = 5, а torv_b23.dbf называет это значение в строке "},
      // The 30 kW group, 10 rows, comes first reversed; 22 kW follows it.
      {"module table reversed", "torv_b23", reversed,
       "torv_b23.dbf, строка 11, столбец W: 22 меньше 30 в строке 10; строки должны идти группами по мощности W"},
      {"tooth counts descending", "torv_b25", reversed,
       "torv_b25.dbf, строка 2, столбец ZP: 235 не больше 250 в строке 1; числа зубьев ремня должны строго возрастать"},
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
    EXPECT_NE(calc.err.find("таблицы стандартов не отвечают правилам"), std::string::npos) << calc.err;
    EXPECT_NE(calc.err.find(c.fault), std::string::npos) << calc.err;
    EXPECT_EQ(calc.err.find("Значение"), std::string::npos) << calc.err;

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
       "torv_b26.csv, строка 3, столбец B: 4 не больше 4 в строке 2; ширины ремня должны строго возрастать"},
      // Rows are counted as the tables count them: rows of values, the header and blank lines not counted.
      {"rows counted without blank lines",
       [](const std::string& dir) { PutFile(dir + "torv_b26.csv", "B\r\n3\r\n\r\n2\r\n"); },
       "torv_b26.csv, строка 2, столбец B: 2 не больше 3 в строке 1"},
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
      // A value the field cannot hold exactly, whatever its notation: never rounded to another value.
      {"a pulley tooth count of 17.5 as an exponent form",
       [](const std::string& dir) { SetCell(dir, "torv_b24", "Z1", "175e-1"); },
       "torv_b24.csv: row 1, column Z1: '175e-1' has more decimals than field Z1 holds"},
      {"a compliance below the field's decimals",
       [](const std::string& dir) { SetCell(dir, "torv_b24", "LAMBDA", "4e-5"); },
       "torv_b24.csv: row 1, column LAMBDA: '4e-5' has more decimals than field LAMBDA holds"},
      {"a tension of 2.50001 as an exponent form",
       [](const std::string& dir) { SetCell(dir, "torv_b24", "F01", "250001e-5"); },
       "torv_b24.csv: row 1, column F01: '250001e-5' has more decimals than field F01 holds"},
      {"two signs", [](const std::string& dir) { SetCell(dir, "torv_b24", "F01", "+-5"); },
       "torv_b24.csv: row 1, column F01: '+-5' is not a number (field F01)"},
      // A spreadsheet's other settings: each named.
      {"semicolons between the values",
       [](const std::string& dir) { PutFile(dir + "torv_b23.csv", "W;N;M\n0.1;6000;1\n"); },
       "torv_b23.csv: the header line (the values are separated by ';': save the text with commas between the values)"},
      {"a semicolon in a one-column text",
       [](const std::string& dir) { PutFile(dir + "torv_b26.csv", "B\n3;4\n"); },
       "torv_b26.csv: row 1, column B: '3;4' is not a number (field B) (the values are separated by ';'"},
      {"a decimal comma", [](const std::string& dir) { PutFile(dir + "torv_b26.csv", "B\n3\n2,5\n"); },
       "torv_b26.csv: line 3 does not have one value per column (a decimal comma? the numbers need a point: 2.5, not 2,5)"},
      {"the byte-order mark of UTF-16", [](const std::string& dir) { PutFile(dir + "torv_b26.csv", std::string("\xFF\xFE" "B\0\n\0", 6)); },
       "torv_b26.csv: the file starts with the byte-order mark of UTF-16"},
      // 800 000 rows of 11 bytes: the table, not its text of 1.6 MB, would be more than the library reads.
      {"a table larger than the library reads",
       [](const std::string& dir) {
         std::string text = "B\n";
         for (int i = 0; i < 800000; ++i) text += "1\n";
         PutFile(dir + "torv_b26.csv", text);
       },
       "torv_b26.csv: torv_b26.dbf would be larger than 8 MB, more than the library reads"},
      // A cell quoted in a message is cut short and shows its control characters as codes.
      {"a long cell with a control character",
       [](const std::string& dir) { PutFile(dir + "torv_b25.csv", "ZP\n40\n\x01" + std::string(100, '7') + "\n"); },
       "torv_b25.csv: row 2, column ZP: '\\x01" + std::string(39, '7') + "...' is not a number (field ZP)"},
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
  EXPECT_NE(missing.err.find("должны быть следующие файлы:"), std::string::npos) << missing.err;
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
  EXPECT_NE(refused.out.find(("iso_widths.csv, строка 12, столбец B: " + n(25.4) + " не больше " + n(38.1) +
                                " в строке 11 той же группы CODE = H").c_str()),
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
  EXPECT_NE(calc.err.find("таблицы ремней ISO 5296 не отвечают правилам"), std::string::npos) << calc.err;
}

// What a spreadsheet saves and the one syntax takes: a text with the byte-order mark of "CSV UTF-8",
// a sign "+", an exponent form whose value the field holds exactly. Imported, each cell holds its value.
TEST(CliTables, ImportReadsASpreadsheetsTextAndEveryNotationOfAValue) {
  const TTempFolder folder;
  const std::string csv = Dir(folder, "csv");
  ExportBundled(csv);
  SetCell(csv, "torv_b24", "F01", "+2.5");
  SetCell(csv, "torv_b24", "Z1", "18.0");
  SetCell(csv, "torv_b24", "LAMBDA", "65e-1");
  PutFile(csv + "torv_b26.csv", "\xEF\xBB\xBF" + FileBytes(csv + "torv_b26.csv"));
  const TRun imported = Capture([&](std::ostream& out, std::ostream& err) { return RunTablesImport(csv, Dir(folder, "dbf"), out, err); });
  ASSERT_EQ(imported.code, ExitDone) << imported.out << imported.err;
  const auto tables = TTableSnapshot::Read(Dir(folder, "dbf"));
  const TTableCopy& drive = (*tables)[TStandardTable::Drive];
  EXPECT_EQ(drive.Column("F01")[0], 2.5);
  EXPECT_EQ(drive.Column("Z1")[0], 18);
  EXPECT_EQ(drive.Column("LAMBDA")[0], 6.5);
  EXPECT_EQ((*tables)[TStandardTable::Width].Column("B")[0], std::stod(ReadCsv(csv, "torv_b26").Rows[0][0]));
}

// Export writes nothing that import would refuse: a table whose cells need more decimals than the
// text's fields hold (a compliance of 1e-300) is refused whole, naming the table.
TEST(CliTables, ExportWritesNothingImportRefuses) {
  const TTempFolder folder;
  for (const char* name : TableNames) fs::copy_file(BundledTables + name + ".dbf", folder.Dir() / (std::string(name) + ".dbf"));
  const std::vector<TDbfFieldDef> fields = {{"B", 'N', 20, 18}};
  PutFile(folder.File("torv_b26.dbf"), BuildDbf(fields, {{{"0.000000000000000001"}}, {{"5"}}}));
  const TRun run = Capture([&](std::ostream& out, std::ostream& err) { return RunTablesExport(Dir(folder), Dir(folder, "out"), out, err); });
  EXPECT_EQ(run.code, ExitTableFault);
  EXPECT_NE(run.err.find(Dir(folder) + "torv_b26.dbf: row 1, column B: '0.000000000000000001' has more decimals than "
                         "field B holds; tables import would refuse its text"),
            std::string::npos)
      << run.err;
  EXPECT_FALSE(fs::exists(folder.Dir() / "out" / "torv_b21.csv"));
}

// Import and export put all five files in place or none: a folder or a read-only file in the way of
// one of them leaves every earlier file of the folder as it was, and the message names that one.
TEST(CliTables, AllFiveFilesOrNone) {
  const struct {
    const char* what;
    const char* extension;   // of the files written
    const char* blocked;     // the file in the way
    bool folderInTheWay;
  } cases[] = {{"import, a folder named as a table", ".dbf", "torv_b25", true},
               {"import, a read-only table", ".dbf", "torv_b24", false},
               {"export, a folder named as a text", ".csv", "torv_b26", true},
               {"export, a read-only text", ".csv", "torv_b23", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const TTempFolder folder;
    ExportBundled(Dir(folder, "csv"));
    const std::string out = Dir(folder, "out");
    fs::create_directories(out);
    for (const char* name : TableNames)
      if (std::string(name) != c.blocked) PutFile(out + name + c.extension, std::string("old ") + name);
    const std::string blocked = out + c.blocked + c.extension;
    if (c.folderInTheWay) fs::create_directory(blocked);
    else {
      PutFile(blocked, std::string("old ") + c.blocked);
      fs::permissions(blocked, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    }
    const TRun run = Capture([&](std::ostream& o, std::ostream& e) {
      return std::string(c.extension) == ".dbf" ? RunTablesImport(Dir(folder, "csv"), out, o, e)
                                                : RunTablesExport(BundledTables, out, o, e);
    });
    EXPECT_EQ(run.code, ExitReportFault);
    EXPECT_NE(run.err.find(blocked + " cannot be replaced: " + (c.folderInTheWay ? "it is not a file" : "it is read-only") +
                           "; nothing is written to " + out),
              std::string::npos)
        << run.err;
    for (const char* name : TableNames) {
      if (std::string(name) != c.blocked) {
        EXPECT_EQ(FileBytes(out + name + c.extension), std::string("old ") + name) << name;
      }
    }
    fs::permissions(blocked, fs::perms::owner_all, fs::perm_options::add);
    EXPECT_EQ(std::distance(fs::directory_iterator(out), {}), 5) << "a staged file stayed";
  }
}

#ifndef _WIN32
// Import checks the tables in a folder of the system's temporary folder: one that cannot be used
// is a write failure with a message, and nothing is written.
TEST(CliTables, ImportWithoutAUsableTemporaryFolder) {
  const TTempFolder folder;
  ExportBundled(Dir(folder, "csv"));
  PutFile(folder.File("a-file"), "x");
  const char* before = std::getenv("TMPDIR");
  const std::string kept = before ? before : "";
  for (const std::string& tmpdir : {folder.File("missing"), folder.File("a-file"), std::string()}) {
    SCOPED_TRACE("TMPDIR=" + tmpdir);
    setenv("TMPDIR", tmpdir.c_str(), 1);
    const TRun run = Capture([&](std::ostream& out, std::ostream& err) {
      return RunTablesImport(Dir(folder, "csv"), Dir(folder, "dbf"), out, err);
    });
    if (before) setenv("TMPDIR", kept.c_str(), 1);
    else unsetenv("TMPDIR");
    EXPECT_EQ(run.code, ExitReportFault);
    EXPECT_NE(run.err.find("no temporary folder to check the tables in (TMPDIR '" + tmpdir + "')"), std::string::npos)
        << run.err;
    EXPECT_FALSE(fs::exists(folder.Dir() / "dbf" / "torv_b21.dbf"));
  }
}
#endif

}  // namespace
