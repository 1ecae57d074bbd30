// Each rule the look-ups rely on, broken one at a time in small tables that otherwise hold them all.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>

#include "engine/Dbf.h"
#include "engine/TableRules.h"
#include "i18n/text/NumberText.h"
#include "tests/support/TableFolder.h"
#include "tools/dbf/CsvTable.h"

namespace {

// Cells are kept as text, and the cell at position i of a row belongs to the column at position i.
// A change to the columns therefore has to be made in each row too.
struct TTable {
  std::vector<std::string> Columns;
  std::vector<std::vector<std::string>> Rows;
};
using TTables = std::map<std::string, TTable>;

// The tables depend on each other, so one changed cell can raise faults elsewhere. Modules 2 and 3
// named in torv_b23 both have rows in torv_b21 and torv_b24. Both W groups of torv_b23 run through
// the speeds 3000, 1000 in the same falling order; the second group names 3000 twice, with two
// modules, and that is allowed. The cases address rows by position, so adding or moving a row here
// shifts the row numbers they expect.
TTables SoundTables() {
  return {
      {"torv_b21.dbf",
       {{"M", "S", "H", "HR", "SIGMA", "GAMMA", "BMIN", "BMAX", "ZPMIN", "ZPMAX", "SH", "HH"},
        {{"2", "1.8", "1.5", "3", "0.6", "50", "5", "20", "40", "100", "1.8", "1.65"},
         {"3", "3.2", "2", "4", "0.6", "40", "12.5", "50", "40", "160", "3.2", "2.2"}}}},
      {"torv_b23.dbf", {{"W", "N", "M"}, {{"1", "3000", "2"}, {"1", "1000", "3"}, {"2", "3000", "2"}, {"2", "3000", "3"}, {"2", "1000", "3"}}}},
      {"torv_b24.dbf",
       {{"N1", "M", "Z1", "Z1MIN", "Z2MAX", "F01", "F02", "UMAX", "Q", "LAMBDA"},
        {{"1000", "2", "15", "11", "105", "4", "5", "5", "30", "28"},
         {"2000", "2", "16", "12", "105", "4", "5", "5", "30", "28"},
         {"1000", "3", "10", "6", "100", "10", "12", "6", "40", "18"}}}},
      {"torv_b25.dbf", {{"ZP"}, {{"40"}, {"50"}, {"63"}}}},
      {"torv_b26.dbf", {{"B"}, {{"20"}, {"25"}, {"32"}}}},
  };
}

// A number as the messages write it.
std::string Num(std::string text) {
  // With a comma as the system's separator "0.5" becomes "0,5", so the expected texts hold under
  // either setting. Each point is replaced, so pass a bare number and not a sentence.
  for (auto& ch : text)
    if (ch == '.') ch = SystemDecimalSeparator();
  return text;
}

// Row counts from 1. In the cases below it is 0 when the fault belongs to the table as a whole: a
// missing column, a value that no row holds, or no rows at all. In the last of these Column is
// empty as well.
struct TExpected {
  std::string File;
  std::size_t Row;
  std::string Column;
  std::string What;   // the start of what is wrong, before the rule's wording
};

// Edit spoils a fresh copy of the sound tables. Faults lists what must come back, in the order the
// check reports it; an empty list means the edited tables are still accepted.
struct TCase {
  const char* Name;
  std::function<void(TTables&)> Edit;
  std::vector<TExpected> Faults;
  // Handed to CheckTables. With false, faults of torv_b21 are not expected, even where its cells
  // break a rule.
  bool WithProfileTable = true;
};

// Takes the row as the faults count it, from 1, and returns a reference, so a case can assign to
// the cell or copy one cell into another. The reference is valid only until the row's cells or the
// list of rows are changed.
std::string& Cell(TTables& t, const std::string& file, std::size_t row, const std::string& column) {
  TTable& table = t.at(file);
  // A column name that is not found gives the index one past the last column, and the checked
  // access in the next line then throws instead of editing a wrong cell.
  const auto at = std::find(table.Columns.begin(), table.Columns.end(), column) - table.Columns.begin();
  return table.Rows.at(row - 1).at(static_cast<std::size_t>(at));
}

// Compares by position, so a changed order of the faults fails just as a changed text does.
void ExpectFaults(const std::vector<TTableFault>& faults, const std::vector<TExpected>& expected) {
  // A differing count ends this function here, before the loop could index past the shorter list.
  // It does not end the calling test, which goes on to its next case. The first fault's message is
  // printed as a clue.
  ASSERT_EQ(faults.size(), expected.size()) << (faults.empty() ? "" : faults[0].Message());
  for (std::size_t i = 0; i < faults.size(); ++i) {
    EXPECT_EQ(faults[i].File, expected[i].File);
    EXPECT_EQ(faults[i].Row, expected[i].Row);
    EXPECT_EQ(faults[i].Column, expected[i].Column);
    // Searching backwards from position 0 can match only at the very start, so this tests for a
    // prefix. An empty expected text would match anything.
    EXPECT_EQ(faults[i].What.rfind(expected[i].What, 0), 0u) << faults[i].What;
  }
}

void Write(const TTableFolder& folder, const TTables& tables) {
  for (const auto& [file, table] : tables) folder.WriteTable(file, table.Columns, table.Rows);
}

// Most cases change a single cell; others move or drop rows where the rule concerns order or
// grouping. One edit may rightly give several faults when other tables refer to the changed value.
TEST(TableRules, EachBrokenRuleIsOneFaultNamingFileRowAndColumn) {
  const char* b21 = "torv_b21.dbf";
  const char* b23 = "torv_b23.dbf";
  const char* b24 = "torv_b24.dbf";
  const char* b25 = "torv_b25.dbf";
  const char* b26 = "torv_b26.dbf";
  // The edits capture the file names by reference, so those must be declared before this array and
  // live as long as it. The edits index the map with square brackets, which would silently add an
  // empty table for an unknown name, whereas Cell throws.
  const TCase cases[] = {
      {"sound tables", [](TTables&) {}, {}},
      {"power groups out of order", [&](TTables& t) { std::rotate(t[b23].Rows.begin(), t[b23].Rows.begin() + 2, t[b23].Rows.end()); },
       {{b23, 4, "W", "1 меньше 2 в строке 3"}}},
      {"speeds rising within a power",
       [&](TTables& t) { std::swap(t[b23].Rows[0], t[b23].Rows[1]); },
       {{b23, 2, "N", "3000 больше 1000 в строке 1 той же группы W = 1"},
        {b23, 3, "N", "в группе W = 2 3000, в первой группе W = 1 на этом месте 1000"}}},
      {"a power without the lowest speed", [&](TTables& t) { t[b23].Rows.pop_back(); },
       {{b23, 4, "N", "в группе W = 2 кончается, а в первой группе W = 1 дальше идет 1000"}}},
      {"a recommended module without its rows", [&](TTables& t) { Cell(t, b23, 5, "M") = "5"; },
       {{b21, 0, "M", "нет строки с M = 5, а torv_b23.dbf называет это значение в строке 5"},
        {b24, 0, "M", "нет строки с M = 5, а torv_b23.dbf называет это значение в строке 5"}}},
      {"the profile table only for the trapezoidal profile",
       [&](TTables& t) {
         // Module 5 has no row in torv_b21 or torv_b24, and an HH of 0 is a fault of its own. With
         // the profile table left out, only the missing row of torv_b24 may remain of the three.
         Cell(t, b23, 5, "M") = "5";
         Cell(t, b21, 1, "HH") = "0";
       },
       {{b24, 0, "M", "нет строки с M = 5, а torv_b23.dbf называет это значение в строке 5"}}, false},
      {"a non-positive power",
       [&](TTables& t) {
         // Both rows of the first group change together, so they stay one group with the speeds
         // 3000 and 1000. Changing row 1 alone would split the group and bring in faults of other
         // rules.
         Cell(t, b23, 1, "W") = "0";
         Cell(t, b23, 2, "W") = "0";
       },
       {{b23, 1, "W", "0 не больше 0"}, {b23, 2, "W", "0 не больше 0"}}},
      {"module groups out of order", [&](TTables& t) { std::rotate(t[b24].Rows.begin(), t[b24].Rows.begin() + 2, t[b24].Rows.end()); },
       {{b24, 2, "M", "2 меньше 3 в строке 1"}}},
      {"a speed repeated within a module", [&](TTables& t) { Cell(t, b24, 2, "N1") = "1000"; },
       {{b24, 2, "N1", "1000 не больше 1000 в строке 1 той же группы M = 2"}}},
      {"no tension for the semicircular profile", [&](TTables& t) { Cell(t, b24, 3, "F02") = "0"; },
       {{b24, 3, "F02", "0 не больше 0"}}},
      {"a negative belt mass", [&](TTables& t) { Cell(t, b24, 1, "Q") = "-1"; }, {{b24, 1, "Q", "-1 не больше 0"}}},
      {"a largest ratio below 1", [&](TTables& t) { Cell(t, b24, 2, "UMAX") = "0.5"; },
       {{b24, 2, "UMAX", Num("0.5") + " меньше 1"}}},
      {"a negative compliance", [&](TTables& t) { Cell(t, b24, 2, "LAMBDA") = "-1"; }, {{b24, 2, "LAMBDA", "-1 меньше 0"}}},
      {"Z1MIN above Z2MAX", [&](TTables& t) { Cell(t, b24, 1, "Z1MIN") = "120"; },
       {{b24, 1, "Z1MIN", "120 больше Z2MAX = 105"}}},
      {"a tooth count that is not whole", [&](TTables& t) { Cell(t, b24, 1, "Z1") = "15.5"; },
       {{b24, 1, "Z1", Num("15.5") + " не целое число"}}},
      {"no tension column of the semicircular profile",
       [&](TTables& t) {
         // F02 is the seventh column, index 6. Its cell must leave each row along with the column
         // name, or the cells after it would move under the wrong names.
         for (auto& row : t[b24].Rows) row.erase(row.begin() + 6);
         t[b24].Columns.erase(t[b24].Columns.begin() + 6);
       },
       {{b24, 0, "F02", "field F02 not found"}}},
      {"BMIN above BMAX", [&](TTables& t) { Cell(t, b21, 2, "BMIN") = "60"; }, {{b21, 2, "BMIN", "60 больше BMAX = 50"}}},
      {"ZPMIN above ZPMAX", [&](TTables& t) { Cell(t, b21, 2, "ZPMIN") = "200"; },
       {{b21, 2, "ZPMIN", "200 больше ZPMAX = 160"}}},
      {"a pulley groove of no depth", [&](TTables& t) { Cell(t, b21, 1, "HH") = "0"; }, {{b21, 1, "HH", "0 не больше 0"}}},
      {"tooth counts out of order", [&](TTables& t) { std::swap(t[b25].Rows[1], t[b25].Rows[2]); },
       {{b25, 3, "ZP", "50 не больше 63 в строке 2"}}},
      {"a tooth count beyond 255", [&](TTables& t) { Cell(t, b25, 3, "ZP") = "300"; },
       {{b25, 3, "ZP", "300 вне 1 … 255"}}},
      {"a width repeated", [&](TTables& t) { Cell(t, b26, 3, "B") = "25"; }, {{b26, 3, "B", "25 не больше 25 в строке 2"}}},
      {"a negative width", [&](TTables& t) { Cell(t, b26, 1, "B") = "-5"; }, {{b26, 1, "B", "-5 не больше 0"}}},
      {"a table without rows", [&](TTables& t) { t[b25].Rows.clear(); }, {{b25, 0, "", "the table holds no rows"}}},
      // A blank cell is no 0 the look-ups may read.
      {"a blank compliance", [&](TTables& t) { Cell(t, b24, 2, "LAMBDA") = ""; },
       {{b24, 2, "LAMBDA", "the cell is blank: a look-up would read it as 0"}}},
      // The bounds of every whole-number column, and the rules at their bounds.
      {"a belt's largest tooth count beyond 255", [&](TTables& t) { Cell(t, b21, 2, "ZPMAX") = "300"; },
       {{b21, 2, "ZPMAX", "300 вне 1 … 255"}}},
      {"a belt's smallest tooth count of 0", [&](TTables& t) { Cell(t, b21, 1, "ZPMIN") = "0"; },
       {{b21, 1, "ZPMIN", "0 вне 1 … 255"}}},
      {"the belt tooth counts at their bounds",
       [&](TTables& t) {
         // Both ends of 1 … 255 are allowed, while 0 and 300 are faults in the cases above. The
         // series becomes 40, 50, 255 and still rises, so its order rule stays satisfied.
         Cell(t, b25, 3, "ZP") = "255";
         Cell(t, b21, 1, "ZPMIN") = "1";
         Cell(t, b21, 2, "ZPMAX") = "255";
       },
       {}},
      {"ZPMIN = ZPMAX and BMIN = BMAX", [&](TTables& t) {
         // The smallest value may equal the largest: row 1 gets ZPMIN = ZPMAX = 100 and row 2 BMIN
         // = BMAX = 50. Only a value above its partner is a fault.
         Cell(t, b21, 1, "ZPMIN") = Cell(t, b21, 1, "ZPMAX");
         Cell(t, b21, 2, "BMIN") = Cell(t, b21, 2, "BMAX");
       }, {}},
      {"a module named twice in one group of torv_b23", [&](TTables& t) { Cell(t, b23, 4, "M") = "2"; }, {}},
      {"a pulley tooth count at the edge of 16 bits", [&](TTables& t) { Cell(t, b24, 1, "Z1") = "65535"; }, {}},
      {"a pulley tooth count beyond 16 bits", [&](TTables& t) { Cell(t, b24, 1, "Z1") = "65536"; },
       {{b24, 1, "Z1", "65536 вне 1 … 65535"}}},
      {"no smallest pulley tooth count", [&](TTables& t) { Cell(t, b24, 3, "Z1MIN") = "0"; },
       {{b24, 3, "Z1MIN", "0 вне 1 … 65535"}}},
      {"a large pulley of 1000 teeth", [&](TTables& t) { Cell(t, b24, 1, "Z2MAX") = "1000"; }, {}},
      {"a large pulley of 65535 teeth: no plausible space", [&](TTables& t) { Cell(t, b24, 1, "Z2MAX") = "65535"; },
       {{b24, 1, "Z2MAX", "65535 вне 1 … 1000"}}},
  };
  // Each turn builds its own tables and its own folder object, so no edit carries over and the
  // cases may stand in any order.
  for (const TCase& c : cases) {
    // Adds the case's name to failures reported inside ExpectFaults too, where the line number
    // alone would not tell which case failed.
    SCOPED_TRACE(c.Name);
    TTables tables = SoundTables();
    c.Edit(tables);
    const TTableFolder folder;
    Write(folder, tables);
    ExpectFaults(CheckTables(*TTableSnapshot::Read(folder.Dir()), c.WithProfileTable), c.Faults);
  }
}

// A cell the reader cannot take is a fault of its row; the column's other rules are not checked over it.
TEST(TableRules, ACellThatIsNoNumberIsAFaultOfItsRow) {
  const TTableFolder folder;
  // The sound set goes in first, so that the spoiled torv_b23 written next is the only source of
  // faults.
  Write(folder, SoundTables());
  const std::vector<TDbfFieldDef> fields = {{"W", 'N', 12, 4}, {"N", 'N', 12, 4}, {"M", 'N', 12, 4}};
  // Overwrites the table with bytes built directly, with a letter in a field declared as a number.
  // Its modules 2 and 3 still have their rows in the other tables, so no fault about a missing row
  // joins the expected one.
  folder.WriteBytes("torv_b23.dbf", BuildDbf(fields, {{{"1", "3000", "2"}}, {{"1", "x", "3"}}}));
  const auto tables = TTableSnapshot::Read(folder.Dir());
  const std::vector<TTableFault> faults = CheckTables(*tables);
  ASSERT_EQ(faults.size(), 1u);
  // The quoted text is the raw cell: the letter stands at the right end of a field 12 characters
  // wide, behind 11 blanks.
  EXPECT_EQ(faults[0].Message(), "torv_b23.dbf, строка 2, столбец N: field N holds '           x', which is not a number");
  // The look-ups raise it, with the folder, when they read the column; the others still read.
  try {
    (*tables)[TStandardTable::Module].Column("N");
    // Reached only if reading the column did not throw; without it the test would pass silently in
    // that case.
    ADD_FAILURE() << "the column read";
  } catch (const TDbfError& e) {
    // The exception carries the same wording as the check, with the folder put directly in front
    // and nothing added between them.
    EXPECT_EQ(std::string(e.what()), folder.Dir() + faults[0].Message());
  }
  // The bad cell spoils only its own column: W still gives both of its rows.
  EXPECT_EQ((*tables)[TStandardTable::Module].Column("W").size(), 2u);
}

// The ISO tables as CSV text, small and sound: two sections, each with its widths, lengths and bands.
std::map<std::string, std::string> SoundIsoTables() {
  // L and H occur in all four tables, and within a section the widths, tooth counts, length codes
  // and speed limits rise. The cases replace pieces of this text literally, so a changed figure or
  // row order here must be followed there.
  return {
      {"iso_sections", "CODE,P,S,HT,ANGLE,RR,RA,HS,BS0,TA,MASS,A2,BW,HG,PHI,RB,RT\n"
                       "L,9.525,4.65,1.91,40,0.51,0.51,3.56,25.4,244.46,0.095,0.762,3.05,2.67,20,1.19,1.17\n"
                       "H,12.7,6.12,2.29,40,1.02,1.02,4.06,76.2,2100.85,0.448,1.372,4.19,3.05,20,1.6,1.6\n"},
      {"iso_widths", "CODE,B,WCODE\nL,12.7,050\nL,25.4,100\nH,25.4,100\nH,76.2,300\n"},
      {"iso_lengths", "CODE,LCODE,TEETH\nL,150,40\nL,225,60\nH,300,60\nH,450,90\n"},
      {"iso_zmin", "CODE,NMAX,ZMIN\nL,1750,14\nL,10000,18\nH,1750,18\nH,10000,22\n"},
  };
}

void WriteIso(const TTableFolder& folder, const std::map<std::string, std::string>& tables) {
  // For each table, first the columns written as whole numbers, then those written as text. WCODE
  // has to be text, or the code 050 would lose its leading zero.
  const std::map<std::string, std::pair<std::vector<std::string>, std::vector<std::string>>> kinds = {
      {"iso_sections", {{}, {"CODE"}}},
      {"iso_widths", {{}, {"CODE", "WCODE"}}},
      {"iso_lengths", {{"LCODE", "TEETH"}, {"CODE"}}},
      {"iso_zmin", {{"ZMIN"}, {"CODE"}}}};
  for (const auto& [name, text] : tables) {
    // A table name without an entry above throws here, so a new table needs its column kinds
    // listed first.
    const auto& [integers, texts] = kinds.at(name);
    folder.WriteBytes(name + ".dbf", DbfOfCsvTable(ParseCsvTable(text), integers, texts));
  }
}

TEST(TableRules, TheIsoTablesKeepTheirSectionsTogetherAndNamed) {
  using TEdit = std::function<void(std::map<std::string, std::string>&)>;
  // Makes an edit that replaces the first occurrence of a piece of a table's text. Some pieces
  // begin with a line break so that they match only at the start of a row.
  const auto replace = [](const char* table, const char* from, const char* to) -> TEdit {
    // The pointers are captured by value because the edit outlives this call; they point to string
    // literals, which last for the whole run. If the piece is not found, the replacement throws,
    // so a case that no longer fits the sound text cannot pass unnoticed.
    return [=](std::map<std::string, std::string>& t) { t[table].replace(t[table].find(from), std::string(from).size(), to); };
  };
  struct TIsoCase {
    const char* name;
    TEdit edit;
    std::vector<TExpected> faults;
  };
  // References between tables are checked both ways: a section used elsewhere must be in
  // iso_sections, and a section listed there needs its lengths. Renaming H to L in iso_sections
  // thus gives four faults: the repeated L, and the missing H once for each of the three tables
  // that name it, each time at its first row there, row 3.
  const TIsoCase cases[] = {
      {"sound tables", [](auto&) {}, {}},
      {"a section's widths apart", replace("iso_widths", "L,25.4,100\nH,25.4,100\n", "H,25.4,100\nL,25.4,100\n"),
       {{"iso_widths.dbf", 3, "CODE", "L уже было в строке 1, а строки между ними другие"},
        {"iso_widths.dbf", 4, "CODE", "H уже было в строке 2, а строки между ними другие"}}},
      {"widths falling within a section", replace("iso_widths", "H,25.4,100\nH,76.2,300", "H,76.2,300\nH,25.4,100"),
       {{"iso_widths.dbf", 4, "B", Num("25.4") + " не больше " + Num("76.2") + " в строке 3 той же группы CODE = H"}}},
      {"a section twice", replace("iso_sections", "\nH,12.7", "\nL,12.7"),
       {{"iso_sections.dbf", 2, "CODE", "L уже есть в строке 1"},
        {"iso_sections.dbf", 0, "CODE", "нет строки с CODE = H, а iso_widths.dbf называет это значение в строке 3"},
        {"iso_sections.dbf", 0, "CODE", "нет строки с CODE = H, а iso_lengths.dbf называет это значение в строке 3"},
        {"iso_sections.dbf", 0, "CODE", "нет строки с CODE = H, а iso_zmin.dbf называет это значение в строке 3"}}},
      {"widths of a section the table does not hold", replace("iso_widths", "L,12.7", "XL,12.7"),
       {{"iso_sections.dbf", 0, "CODE", "нет строки с CODE = XL, а iso_widths.dbf называет это значение в строке 1"}}},
      {"a section without lengths", replace("iso_lengths", "H,300,60\nH,450,90\n", ""),
       {{"iso_lengths.dbf", 0, "CODE", "нет строки с CODE = H, а iso_sections.dbf называет это значение в строке 2"}}},
      {"speed bands out of order", replace("iso_zmin", "L,1750,14\nL,10000,18", "L,10000,18\nL,1750,14"),
       {{"iso_zmin.dbf", 2, "NMAX", "1750 не больше 10000 в строке 1 той же группы CODE = L"}}},
      {"a groove flank past a right angle", replace("iso_sections", ",20,1.6,1.6", ",95,1.6,1.6"),
       {{"iso_sections.dbf", 2, "PHI", "95 вне 1 … 89"}}},
      {"lengths out of order", replace("iso_lengths", "H,300,60", "H,500,100"),
       {{"iso_lengths.dbf", 4, "TEETH", "90 не больше 100 в строке 3 той же группы CODE = H"},
        {"iso_lengths.dbf", 4, "LCODE", "450 не больше 500 в строке 3 той же группы CODE = H"}}},
  };
  for (const TIsoCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto tables = SoundIsoTables();
    c.edit(tables);
    const TTableFolder folder;
    WriteIso(folder, tables);
    // IsoAll selects the ISO tables for the snapshot. The folder holds only these, and the sound
    // case still expects no fault, so the torv tables are not asked for.
    ExpectFaults(CheckTables(*TTableSnapshot::Read(folder.Dir(), TTableSnapshot::IsoAll)), c.faults);
  }
}

// A code is a text of at most six bytes in a character field: a number field or a longer text is a
// fault of its row, and the look-ups raise it.
TEST(TableRules, AnIsoCodeIsAShortTextField) {
  const TTableFolder folder;
  // All four tables are written first and two are then replaced, which leaves iso_widths intact
  // for the last check of this test.
  WriteIso(folder, SoundIsoTables());
  // The field is 10 characters wide, so the seven letters of HEAVIER are stored whole and break
  // only the limit of six.
  folder.WriteBytes("iso_zmin.dbf", BuildDbf({{"CODE", 'C', 10, 0}, {"NMAX", 'N', 10, 0}, {"ZMIN", 'N', 10, 0}},
                                             {{{"L", "10000", "14"}}, {{"HEAVIER", "10000", "18"}}}));
  // Here the value 1 would be short enough; the fault is the field's type, which is a number.
  folder.WriteBytes("iso_lengths.dbf", BuildDbf({{"CODE", 'N', 10, 0}, {"LCODE", 'N', 10, 0}, {"TEETH", 'N', 10, 0}},
                                                {{{"1", "150", "40"}}}));
  const auto tables = TTableSnapshot::Read(folder.Dir(), TTableSnapshot::IsoAll);
  // The messages are searched for the two of interest instead of compared as a list, because the
  // replaced tables may break other rules as well, such as naming no section H.
  std::vector<std::string> messages;
  for (const TTableFault& fault : CheckTables(*tables)) messages.push_back(fault.Message());
  EXPECT_NE(std::find(messages.begin(), messages.end(), "iso_lengths.dbf, строка 1, столбец CODE: field CODE is not a text"),
            messages.end());
  EXPECT_NE(std::find(messages.begin(), messages.end(),
                      "iso_zmin.dbf, строка 2, столбец CODE: текст 'HEAVIER' пуст или длиннее 6 знаков"),
            messages.end());
  // One overlong code makes the whole column unreadable, although the L in row 1 is in order.
  EXPECT_THROW((*tables)[TStandardTable::IsoSpeed].Texts("CODE"), TDbfError);
  // A table that was not touched still reads, and its codes come back as text with the zero of 050
  // kept.
  EXPECT_EQ((*tables)[TStandardTable::IsoWidth].Texts("WCODE"), (std::vector<std::string>{"050", "100", "100", "300"}));
}

}  // namespace
