/*
 * Drives a belt calculation step by step on small tables in a temporary folder and compares its
 * figures and message texts with values worked out separately. The usual path is input, drive
 * parameters, candidate tooth counts, then one variant per candidate. Each step uses what the
 * earlier ones left in the object, so a test that replaces only the input still works with the
 * drive parameters loaded before. Error boxes go to a handler that records them, which lets a test
 * check for silence as well as for wording. Outside a session, a table rewritten between calls
 * counts at the next look-up.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/BeltSession.h"
#include "engine/Dbf.h"
#include "engine/clsToothedBelt.h"
#include "i18n/text/NumberText.h"
#include "tests/support/TableFolder.h"

namespace {

// Line feed first, then carriage return: the messages are compared byte for byte, so the order
// matters.
const std::string LB = "\n\r";

// A number as the messages write it.
std::string Num(std::string text) {
  // The expected texts are spelt with a point and converted here, so they match under any regional
  // setting.
  for (auto& ch : text)
    if (ch == '.') ch = SystemDecimalSeparator();
  return text;
}

// Small tables whose rows tell apart which one a look-up took; they hold every rule of the look-ups.
class ToothedBeltTest : public ::testing::Test {
 protected:
  // Runs before each test on a new folder, so tests are free to rewrite or remove tables.
  void SetUp() override {
    // ZPMIN and ZPMAX bound the belt tooth counts of a module: 100 for module 2 is what ends its
    // candidate list, although the tooth-count table goes on to 200.
    folder.WriteTable("torv_b21.dbf", {"M", "S", "H", "HR", "SIGMA", "GAMMA", "BMIN", "BMAX", "ZPMIN", "ZPMAX", "SH", "HH"},
                      {{"1", "1", "0.8", "1.6", "0.4", "50", "3", "12.5", "40", "160", "1", "0.88"},
                       {"1.5", "1.5", "1.2", "2.2", "0.4", "50", "3", "20", "40", "160", "1.5", "1.32"},
                       {"2", "1.8", "1.5", "3", "0.6", "50", "5", "20", "40", "100", "1.8", "1.65"},
                       {"3", "3.2", "2", "4", "0.6", "40", "12.5", "50", "40", "160", "3.2", "2.2"},
                       {"4", "4.4", "2.5", "5", "0.8", "40", "20", "100", "48", "250", "4.4", "2.75"},
                       {"5", "5", "3.5", "6.5", "0.8", "40", "25", "100", "48", "200", "5", "3.85"},
                       {"7", "8", "6", "11", "0.8", "40", "40", "125", "56", "140", "8", "6.6"}});
    // The powers 1, 2 and 4 leave uneven gaps, which puts the halfway points at 1.5 and 3. At 2 kW
    // and 3000 rpm there are three rows for one pair, so that look-up must return a list.
    folder.WriteTable("torv_b23.dbf", {"W", "N", "M"},
                      {{"1", "3000", "1"}, {"1", "2000", "1.5"}, {"1", "1000", "2"},
                       {"2", "3000", "2"}, {"2", "3000", "3"}, {"2", "3000", "4"}, {"2", "2000", "3"}, {"2", "1000", "4"},
                       {"4", "3000", "3"}, {"4", "2000", "4"}, {"4", "1000", "5"}});
    // Shared by the rows below. F01 and F02 are the allowed tensions for profiles 1 and 2, and
    // LoadDriveParams fails for a profile that has no such column.
    const std::vector<std::string> b24 = {"N1", "M", "Z1", "Z1MIN", "Z2MAX", "F01", "F02", "UMAX", "Q", "LAMBDA"};
    // Z1MIN differs between the speeds of modules 2 and 7, so it shows which row was taken. Module
    // 3 has a single row, module 6 has none, and module 7 ends the table, where a search could run
    // past the last row. The large Q of module 4 makes the centrifugal term exceed its tension.
    folder.WriteTable("torv_b24.dbf", b24,
                      {{"1000", "1", "17", "13", "100", "2.5", "3", "7.7", "20", "7"},
                       {"1000", "1.5", "17", "13", "100", "3.5", "4.2", "7.2", "25", "8"},
                       {"1000", "2", "15", "11", "105", "4", "5", "5", "30", "28"},
                       {"2000", "2", "16", "12", "105", "4", "5", "5", "30", "28"},
                       {"3000", "2", "17", "13", "105", "4", "5", "5", "30", "28"},
                       {"1500", "3", "10", "6", "100", "10", "12", "6", "40", "18"},
                       {"1000", "4", "14", "10", "100", "1", "1.2", "5", "100000", "11"},
                       {"1000", "5", "19", "15", "115", "35", "42", "6", "70", "9"},
                       {"1000", "7", "21", "17", "100", "45", "54", "5", "80", "7"},
                       {"2000", "7", "22", "18", "100", "40.5", "48.6", "5", "80", "7"}});
    std::vector<std::vector<std::string>> teeth;
    for (int zp : {40, 45, 50, 56, 63, 71, 80, 90, 100, 112, 125, 140, 160, 180, 200}) teeth.push_back({std::to_string(zp)});
    folder.WriteTable("torv_b25.dbf", {"ZP"}, teeth);
    WriteWidths({"20", "25", "32", "40", "50", "63", "80", "100"});
  }

  // Replaces the whole width table, so a test can change the standard widths between two
  // calculations.
  void WriteWidths(const std::vector<std::string>& widths) {
    std::vector<std::vector<std::string>> rows;
    for (const auto& b : widths) rows.push_back({b});
    folder.WriteTable("torv_b26.dbf", {"B"}, rows);
  }

  // A complete input for profile 1 with a load factor of 1 and no rollers set here. A module of 0
  // is passed by the tests that go on to select one.
  TBeltInput Input(double power, double speed, double ratio, double module, double z1) const {
    TBeltInput in;
    // An arbitrary handle: boxes go to the recording handler, so no window is needed, and the
    // tests look for this number among the owners.
    in.OwnerWindow = 1234;
    in.TablesDir = folder.Dir();
    in.Profile = 1;
    in.Power = power;
    in.Speed = speed;
    in.Ratio = ratio;
    in.Module = module;
    in.Z1 = z1;
    in.Kd = 1;
    return in;
  }

  // Takes the input by value, so the change stays in the returned copy.
  static TBeltInput WithKd(TBeltInput in, double kd) {
    in.Kd = kd;
    return in;
  }

  // Inputs set, drive parameters loaded, as the project form leaves the object.
  void Prepare(const TBeltInput& in) {
    // The input has to come first, because the drive parameters are looked up by its module and
    // speed.
    belt.SetInputData(in);
    belt.LoadDriveParams();
  }

  // The error box of every object of a test: the texts and owners in turn.
  TErrorBox Box() {
    // The handler holds a pointer to the fixture, so an object made with it must not outlive the
    // test. Texts and owners are appended together and keep matching indexes.
    return [this](TOwnerWindow owner, const std::string& text) {
      owners.push_back(owner);
      messages.push_back(text);
    };
  }

  TTableFolder folder;
  std::vector<std::string> messages;
  std::vector<TOwnerWindow> owners;
  // Declared last, so the two lists its handler fills are built before it and destroyed after it.
  TToothedBelt belt{Box()};
};

TEST_F(ToothedBeltTest, MissingTablesAreListedInOrder) {
  // With every table in place, setting the folder succeeds and shows nothing.
  EXPECT_TRUE(belt.SetTablesDir(folder.Dir()));
  EXPECT_TRUE(messages.empty());
  folder.Remove("torv_b24.dbf");
  folder.Remove("torv_b26.dbf");
  EXPECT_FALSE(belt.CheckTableFiles(folder.Dir()));
  ASSERT_EQ(messages.size(), 1u);
  // Both missing files share one box, in the order of the table names and not in the order of
  // removal, each with its description.
  EXPECT_EQ(messages[0], "В папке " + folder.Dir() + " должны быть следующие файлы:" + LB + LB +
                             "torv_b24.dbf - Параметры зубчато-ременных передач по ОСТ 38-05227-81;" + LB +
                             "torv_b26.dbf - Ряд значений ширины ремня зубчато-ременных передач по 38-0511476;" + LB +
                             LB + "Без этих файлов дальнейший расчет зубчато-ременной передачи невозможен.");
  EXPECT_EQ(belt.GetMessageText(), messages[0]);
  EXPECT_EQ(owners[0], 0u);   // no input yet, so no owner window
  // A folder that does not exist is refused like one with missing tables.
  EXPECT_FALSE(belt.SetTablesDir(folder.Dir() + "other/"));
}

// A table that breaks a rule of the look-ups stops the run where missing tables do, naming the first
// faults; the rest is counted.
TEST_F(ToothedBeltTest, TablesBreakingARuleAreATableErrorAtTheStart) {
  // Eight counts in falling order break the rule at rows 2 to 8, seven faults in all. The message
  // lists the first five and counts the other two.
  folder.WriteTable("torv_b25.dbf", {"ZP"}, {{"100"}, {"90"}, {"80"}, {"71"}, {"63"}, {"56"}, {"50"}, {"45"}});
  EXPECT_FALSE(belt.SetTablesDir(folder.Dir()));
  ASSERT_EQ(messages.size(), 1u);
  std::string listed;
  const char* const counts[] = {"100", "90", "80", "71", "63", "56"};
  // Row n is compared with the row above it: for row 2 the text says that 90 is not greater than
  // 100 in row 1. The array starts at 0, hence row - 1 and row - 2.
  for (int row = 2; row <= 6; ++row)
    listed += LB + "torv_b25.dbf, строка " + std::to_string(row) + ", столбец ZP: " + counts[row - 1] + " не больше " +
              counts[row - 2] + " в строке " + std::to_string(row - 1) + "; числа зубьев ремня должны строго возрастать";
  EXPECT_EQ(messages[0], "В папке " + folder.Dir() + " таблицы стандартов не отвечают правилам, на которые опирается расчет:" +
                             LB + listed + LB + "… и еще 2 (все перечисляет toothedbelt tables check)." + LB + LB +
                             "С такими таблицами дальнейший расчет зубчато-ременной передачи невозможен.");
  EXPECT_EQ(owners[0], 0u);
  // Missing files are told first, alone.
  folder.Remove("torv_b26.dbf");
  // torv_b25.dbf is still out of order here, yet the one message must be about the missing file:
  // the rules are not reported until all files are there.
  messages.clear();
  EXPECT_FALSE(belt.CheckTableFiles(folder.Dir()));
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].rfind("В папке " + folder.Dir() + " должны быть следующие файлы:", 0), 0u);
}

// A session reads the tables once: its steps see them as they were when it began, whatever happens
// to the files meanwhile, and the object reads them anew once it has ended.
TEST_F(ToothedBeltTest, ASessionLooksUpInTheTablesAsTheyWereWhenItBegan) {
  Prepare(Input(2, 1000, 2.5, 2, 20));
  std::vector<double> widths;
  {
    // The block ends the session before the checks below, which need the object to read the files
    // again.
    TBeltSession session(belt);
    // The file changes while the session is open; if a step read it now, the computed width would
    // be raised to 500.
    WriteWidths({"500"});
    folder.Remove("torv_b25.dbf");
    const TBeltList list = session.ListBelts();
    // The tooth-count table is already deleted at this point, so these candidates can only come
    // from the session's copy.
    ASSERT_EQ(list.Candidates, (TarZp{63, 71, 80, 90, 100}));
    for (const TBeltVariant& v : list.Variants) widths.push_back(v.B);
  }
  // 954.9 N over 3.987 N/mm: 239.5 mm, above the largest width of the table the session began with.
  EXPECT_NEAR(widths.front(), 239.52, 0.005);
  ASSERT_TRUE(belt.CalcVariant(63));
  // The same belt, now with the rewritten table: 239.5 mm is raised to the single standard width
  // of 500.
  EXPECT_EQ(belt.GetResults()[BeltSlot::Width], 500);
  EXPECT_FALSE(belt.SelectBeltTeeth());   // the tooth-count table is gone
}

// One snapshot for many calculations of one drive gives what each calculation gives alone.
TEST_F(ToothedBeltTest, ManyCalculationsOverOneSnapshot) {
  // Read once and handed to four sessions, so a session that altered the tables would spoil the
  // results of the next.
  const auto tables = TTableSnapshot::Read(folder.Dir());
  for (const double module : {2.0, 3.0}) {
    for (const double z1 : {16.0, 20.0}) {
      const TBeltInput in = Input(2, 1500, 2, module, z1);
      // Two separate objects, so nothing left by one calculation can make the other agree with it.
      TToothedBelt alone, shared;
      alone.SetInputData(in);
      alone.LoadDriveParams();
      // The temporary session lasts to the end of this statement, long enough for the list to be
      // built.
      const TBeltList expected = TBeltSession(alone).ListBelts();
      shared.SetInputData(in);
      // Opened before the drive parameters are loaded, so that look-up also uses the given
      // snapshot; the object alone reads them from the files.
      TBeltSession session(shared, tables);
      shared.LoadDriveParams();
      const TBeltList list = session.ListBelts();
      // Guards against two empty lists passing as equal.
      ASSERT_FALSE(expected.Variants.empty());
      ASSERT_EQ(list.Variants.size(), expected.Variants.size());
      for (std::size_t i = 0; i < list.Variants.size(); ++i) {
        // Compared exactly, without a tolerance: the same table values through the same arithmetic
        // must give the same bits.
        EXPECT_EQ(list.Variants[i].A, expected.Variants[i].A);
        EXPECT_EQ(list.Variants[i].B, expected.Variants[i].B);
        EXPECT_EQ(list.Variants[i].DA2, expected.Variants[i].DA2);
      }
    }
  }
}

TEST_F(ToothedBeltTest, ProfileTableIsNeededOnlyForTheTrapezoidalProfile) {
  folder.Remove("torv_b21.dbf");
  for (int profile : {0, 1, 2}) {
    TToothedBelt fresh(Box());
    TBeltInput in = Input(2, 2000, 2, 2, 20);
    in.Profile = static_cast<std::uint8_t>(profile);
    // Profile 0 stands for an object that has had no input at all; it needs the profile table just
    // as profile 1 does.
    if (profile != 0) fresh.SetInputData(in);
    EXPECT_EQ(fresh.CheckTableFiles(folder.Dir()), profile == 2) << profile;
  }
  // One box each for profiles 0 and 1; profile 2 passes in silence.
  EXPECT_EQ(messages.size(), 2u);
}

TEST_F(ToothedBeltTest, ModuleSelection) {
  struct Case {
    double power, speed;
    TarModule modules;
  };
  // Power and speed each go to the nearest table value, but ties differ: 1.5 between 1 and 2 takes
  // 1, while 2500 between 2000 and 3000 takes 3000. For 3.1 kW at 1900 rpm the nearest pair is 4
  // kW and 2000 rpm, which gives module 4.
  const Case cases[] = {
      {1.5, 3000, {1}},         // power halfway: the lower one
      {1.6, 3000, {2, 3, 4}},   // three modules for one pair, in table order
      {2, 2500, {2, 3, 4}},     // speed halfway: the higher one
      {2, 2400, {3}},
      {1, 3000, {1}},
      {4, 1000, {5}},           // the largest power and the lowest speed belong to the table
      {3.1, 1900, {4}},
  };
  for (const auto& c : cases) {
    belt.SetInputData(Input(c.power, c.speed, 2, 0, 20));
    EXPECT_TRUE(belt.SelectModules()) << c.power << " " << c.speed;
    // Each selection replaces the list of the previous case and does not add to it.
    EXPECT_EQ(belt.GetModules(), c.modules) << c.power << " " << c.speed;
  }
  EXPECT_TRUE(messages.empty());
}

TEST_F(ToothedBeltTest, SelectionOutsideTheTableShowsTheRangeAndKeepsTheList) {
  struct Case {
    double power, speed;
    std::string message;
  };
  const std::string tail = LB + "Дальнейший расчёт зубчато-ременной передачи невозможен.";
  const std::string speedRange = "Значение угловой скорости малого шкива должно быть в интервале 1000 ~ 3000 об/мин." + LB +
                                 "Подбор модуля зубчато-ременной передачи с заданной угловой скоростью (";
  // The limits come from the table's first and last values, and a value just outside, such as
  // 999.5, is refused and not rounded into the range. The message names the range and then the
  // value as entered.
  const Case cases[] = {
      {4.5, 2000, "Значение мощности должно быть в интервале 1 ~ 4 кВт." + LB +
                      "Подбор модуля зубчато-ременной передачи с заданной мощностью (" + Num("4.5") +
                      " кВт) невозможен." + tail},
      {0.25, 2000, "Значение мощности должно быть в интервале 1 ~ 4 кВт." + LB +
                       "Подбор модуля зубчато-ременной передачи с заданной мощностью (" + Num("0.25") +
                       " кВт) невозможен." + tail},
      {2, 999.5, speedRange + Num("999.5") + " об/мин.) невозможен." + tail},
      {2, 3001, speedRange + "3001 об/мин.) невозможен." + tail},
  };
  for (const auto& c : cases) {
    belt.SetInputData(Input(2, 3000, 2, 0, 20));
    // Fills the list with a known result, so that the check after the failed selection can tell an
    // untouched list from an empty one.
    ASSERT_TRUE(belt.SelectModules());
    belt.SetInputData(Input(c.power, c.speed, 2, 0, 20));
    messages.clear();
    EXPECT_FALSE(belt.SelectModules());
    ASSERT_EQ(messages.size(), 1u) << c.power;
    EXPECT_EQ(messages[0], c.message);
    // The modules of 2 kW at 3000 rpm, still there after the refusal.
    EXPECT_EQ(belt.GetModules(), (TarModule{2, 3, 4}));
  }
}

TEST_F(ToothedBeltTest, DriveParametersByModuleAndSpeed) {
  struct Case {
    double module, speed;
    int z1Min;
  };
  // Within the rows of the module the nearest speed wins. Module 2 has rows at 1000, 2000 and
  // 3000: 1500 is a tie and gives Z1MIN 11, 1501 gives 12. Speeds beyond the rows take the nearest
  // end, so 500 gives 11 and 3500 gives 13, without an error.
  const Case cases[] = {
      {2, 500, 11},  {2, 1000, 11}, {2, 1500, 11},  // a tie takes the lower-speed row
      {2, 1501, 12}, {2, 3000, 13}, {2, 3500, 13}, {3, 100, 6}, {3, 9000, 6},
      {7, 2500, 18},                                // above the rows of the module that ends the table
      {7, 1500, 17}, {7, 1999, 18},
  };
  for (const auto& c : cases) {
    Prepare(Input(2, c.speed, 2, c.module, 20));
    EXPECT_EQ(belt.GetResults().AsInteger(BeltSlot::Z1Min), c.z1Min) << c.module << " " << c.speed;
  }
  Prepare(Input(2, 1000, 2, 6, 20));   // no rows for the module: nothing changes
  // 18 is what the last case, module 7 at 1999 rpm, left behind.
  EXPECT_EQ(belt.GetResults().AsInteger(BeltSlot::Z1Min), 18);

  struct RatioCase {
    double ratio;
    int z1Max;
  };
  // The upper limit of Z1 is Z2MAX over the ratio: 105 / 2.5 = 42, 105 / 1.4 = 75, and 105 / 2 =
  // 52.5 becomes 52. A ratio of 0 ends at 65535, the largest 16-bit count.
  for (const auto& c : {RatioCase{2.5, 42}, RatioCase{2, 52}, RatioCase{1.4, 75}, RatioCase{0, 65535}}) {
    Prepare(Input(2, 1000, c.ratio, 2, 20));   // Z2MAX 105
    EXPECT_EQ(belt.GetResults().AsInteger(BeltSlot::Z1Max), c.z1Max) << c.ratio;
    // The largest ratio is a table value and does not follow the ratio entered.
    EXPECT_EQ(belt.GetResults()[BeltSlot::RatioMax], 5);
  }

  TBeltInput in = Input(2, 1000, 2, 2, 20);
  in.Profile = 3;   // no tension column for it
  belt.SetInputData(in);
  // The tension column is chosen by the profile number and the table has only two, so the load
  // throws and does not carry on with a default.
  EXPECT_THROW(belt.LoadDriveParams(), TDbfError);
}

TEST_F(ToothedBeltTest, TablesWithoutTheirColumnsOrRowsAreTableErrors) {
  // The drive row is read whole, Z1 (never used) with it.
  folder.WriteTable("torv_b24.dbf", {"N1", "M", "Z1MIN", "Z2MAX", "F01", "F02", "UMAX", "Q", "LAMBDA"},
                    {{"1000", "2", "11", "105", "4", "5", "5", "30", "28"}});
  belt.SetInputData(Input(2, 1000, 2.5, 2, 20));
  try {
    belt.LoadDriveParams();
    // Marks a load that returned normally as a failure, since the catch block alone would let it
    // pass.
    ADD_FAILURE() << "no error for the missing column";
  } catch (const TDbfError& e) {
    EXPECT_NE(std::string(e.what()).find("Z1"), std::string::npos) << e.what();
  }

  // No rows, or every row deleted: an error naming the table, not limits of 0 or an empty result.
  const std::vector<TDbfFieldDef> fields = {{"W", 'N', 10, 4}, {"N", 'N', 10, 4}, {"M", 'N', 10, 4}};
  TDbfRecord deleted;
  for (const auto& f : fields) deleted.Cells.push_back(NumericCell(f, "1"));
  // The record stays in the file with its deletion flag set; two of them must be treated like an
  // empty table.
  deleted.Deleted = true;
  for (const auto& records : {std::vector<TDbfRecord>{}, std::vector<TDbfRecord>{deleted, deleted}}) {
    folder.WriteBytes("torv_b23.dbf", BuildDbf(fields, records));
    belt.SetInputData(Input(2, 2000, 2, 0, 20));
    // Both operations take their limits from torv_b23.dbf. Without rows there is no lowest or
    // highest value, so each has to throw before comparing anything.
    for (const auto& operation : std::vector<std::function<void()>>{[&] { belt.SelectModules(); },
                                                                     [&] { belt.CheckInputRanges(); }}) {
      try {
        operation();
        ADD_FAILURE() << "no error for a table without rows";
      } catch (const TDbfError& e) {
        EXPECT_EQ(std::string(e.what()), folder.File("torv_b23.dbf") + ": the table holds no rows");
      }
    }
  }
  // Table errors reach the caller as exceptions and are not shown in a box by the object.
  EXPECT_TRUE(messages.empty());
}

TEST_F(ToothedBeltTest, RangeMessagesInOrder) {
  struct Case {
    // Inputs often break several ranges at once, to show that the first one alone is reported.
    TBeltInput input;
    std::string message;   // empty: all ranges hold
  };
  const std::string tail = LB + "Дальнейший расчёт зубчато-ременной передачи невозможен.";
  // The order is power, speed, ratio, small pulley teeth, load factor. The input of 5 kW, 5000
  // rpm, ratio 9 and 1 tooth breaks the first four and reports the power; each later case mends
  // one more. The first two cases sit on limits that belong to the ranges. For the load factor 0
  // is excluded, and 1e-9 is enough. The tooth range 11 ~ 42 is Z1MIN of the row and 105 / 2.5.
  const Case cases[] = {
      {Input(1, 1000, 1, 2, 11), ""},
      {Input(4, 3000, 5, 2, 13), ""},
      {Input(5, 5000, 9, 2, 1), "Значение мощности должно быть в интервале 1 ~ 4 кВт." + LB +
                                    "Подбор модуля зубчато-ременной передачи с заданной мощностью (5 кВт) невозможен." +
                                    tail},
      {Input(2, 5000, 9, 2, 1), "Значение угловой скорости малого шкива должно быть в интервале 1000 ~ 3000 об/мин." +
                                    LB + "Подбор модуля зубчато-ременной передачи с заданной угловой скоростью (5000 об/мин.) невозможен." +
                                    tail},
      {Input(2, 1000, 5.5, 2, 1), "Значение передаточного числа должно быть в интервале 1 ~ 5." + LB +
                                      "Подбор ремня зубчато-ременной передачи с заданным передаточным числом (" +
                                      Num("5.5") + ") невозможен." + tail},
      {Input(2, 1000, 0.5, 2, 1), "Значение передаточного числа должно быть в интервале 1 ~ 5." + LB +
                                      "Подбор ремня зубчато-ременной передачи с заданным передаточным числом (" +
                                      Num("0.5") + ") невозможен." + tail},
      {Input(2, 1000, 2.5, 2, 43), "Значение числа зубьев на малом шкиве должно быть в интервале 11 ~ 42." + LB +
                                       "Подбор ремня зубчато-ременной передачи с заданным числом зубьев на малом шкиве (43) невозможен." +
                                       tail},
      {Input(2, 1000, 2.5, 2, 10.5), "Значение числа зубьев на малом шкиве должно быть в интервале 11 ~ 42." + LB +
                                         "Подбор ремня зубчато-ременной передачи с заданным числом зубьев на малом шкиве (10) невозможен." +
                                         tail},   // 10.5 entered: ties to even
      {WithKd(Input(2, 1000, 2.5, 2, 20), 0),
       "Значение коэффициента динамичности нагрузки должно быть больше 0." + LB +
           "Подбор ремня зубчато-ременной передачи с заданным коэффициентом динамичности нагрузки (0) невозможен." +
           tail},   // a data file's text that is not a number reads as 0
      {WithKd(Input(2, 1000, 2.5, 2, 20), -1),
       "Значение коэффициента динамичности нагрузки должно быть больше 0." + LB +
           "Подбор ремня зубчато-ременной передачи с заданным коэффициентом динамичности нагрузки (-1) невозможен." +
           tail},
      {WithKd(Input(2, 1000, 2.5, 2, 20), 1e-9), ""},
      {WithKd(Input(2, 1000, 2.5, 2, 43), 0),   // the four ranges come first
       "Значение числа зубьев на малом шкиве должно быть в интервале 11 ~ 42." + LB +
           "Подбор ремня зубчато-ременной передачи с заданным числом зубьев на малом шкиве (43) невозможен." + tail},
  };
  for (const auto& c : cases) {
    Prepare(c.input);
    // Cleared after the preparation, so the list holds only what the range check shows.
    messages.clear();
    EXPECT_EQ(belt.CheckInputRanges(), c.message.empty()) << c.message;
    // Comparing whole lists checks the count too: one message at most, none when all ranges hold.
    EXPECT_EQ(messages, c.message.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.message});
  }
  // The box belongs to the window given with the input.
  EXPECT_EQ(owners.back(), 1234u);
}

TEST_F(ToothedBeltTest, PreliminaryGeometry) {
  struct Case {
    double module, speed, ratio, z1;
    int z2;
    double centreDist;   // (D1 + D2) / 2 plus 2 m, or 3 m above a module of 5
  };
  // 21 teeth at a ratio of 2.5 give 52.5, which becomes 52. With module 2 the distance is (42 +
  // 104) / 2 + 2 * 2 = 77. Module 5 still adds twice the module, (100 + 250) / 2 + 10 = 185;
  // module 7 adds three times, (140 + 350) / 2 + 21 = 266.
  const Case cases[] = {
      {2, 1000, 2.5, 20, 50, 74}, {2, 1000, 2.5, 21, 52, 77}, {5, 1000, 2.5, 20, 50, 185}, {7, 1000, 2.5, 20, 50, 266},
  };
  for (const auto& c : cases) {
    Prepare(Input(2, c.speed, c.ratio, c.module, c.z1));
    EXPECT_TRUE(belt.PrepareDrive());
    const TBeltResults r = belt.GetResults();
    EXPECT_EQ(r.AsInteger(BeltSlot::Z2), c.z2);
    EXPECT_EQ(r[BeltSlot::D1], c.z1 * c.module);
    EXPECT_EQ(r[BeltSlot::D2], c.z2 * c.module);
    EXPECT_DOUBLE_EQ(r[BeltSlot::CentreDist], c.centreDist) << c.module;
  }
  // Holds the last case, so the profile values below are those of the module 7 row.
  const TBeltResults r = belt.GetResults();
  EXPECT_EQ(r[BeltSlot::SH], 8);
  EXPECT_EQ(r[BeltSlot::Gamma], 40);

  // Out of range: found, but nothing computed.
  Prepare(Input(2, 1000, 2.5, 2, 50));
  messages.clear();
  // The return value tells whether the module's profile was found, not whether the input was in
  // range; that is told by the message alone.
  EXPECT_TRUE(belt.PrepareDrive());
  EXPECT_EQ(messages.size(), 1u);
  // The distance of the module 7 case, left as it was.
  EXPECT_EQ(belt.GetResults()[BeltSlot::CentreDist], 266);
}

TEST_F(ToothedBeltTest, CandidateBelts) {
  Prepare(Input(2, 1000, 2.5, 2, 20));
  EXPECT_TRUE(belt.SelectBeltTeeth());
  // The terms follow from a centre distance of 74 and a pitch of 2 pi: 35 is half of 20 + 50,
  // 23.5549 is 2 * 74 / (2 pi), and 1.9357 is (30 / (2 pi))^2 * 2 pi / 74.
  EXPECT_NEAR(belt.GetZpEstimate(), 60.4906, 1e-4);   // by hand: 1.9357 + 23.5549 + 35
  // The first standard count not below 60.49 is 63. The list then runs up to ZPMAX of the module.
  EXPECT_EQ(belt.GetZpList(), (TarZp{63, 71, 80, 90, 100}));   // 100 is the profile's largest count

  TBeltInput in = Input(2, 1000, 2.5, 2, 20);
  in.Profile = 2;
  // A new object has no earlier candidates, so an empty list here comes from the profile alone;
  // the test after the next one covers an object that already has results.
  TToothedBelt fresh(Box());
  fresh.SetInputData(in);
  EXPECT_FALSE(fresh.PrepareDrive());
  EXPECT_FALSE(fresh.SelectBeltTeeth());
  EXPECT_TRUE(fresh.GetZpList().empty());

  // A module that is not a number (its limits those of module 2) gives an estimate that is not one
  // either: no tooth count is at least that, so there is no candidate.
  belt.SetInputData(Input(2, 1000, 2.5, std::nan(""), 20));
  // The limits of module 2 are still loaded and none of the ranges looks at the module, so the
  // calculation gets as far as the estimate.
  EXPECT_FALSE(belt.SelectBeltTeeth());
  EXPECT_TRUE(std::isnan(belt.GetZpEstimate()));
  EXPECT_TRUE(belt.GetZpList().empty());
}

TEST_F(ToothedBeltTest, AnotherProfileAfterTheTrapezoidalOneBuildsNothing) {
  Prepare(Input(2, 1000, 2.5, 2, 20));
  ASSERT_TRUE(belt.SelectBeltTeeth());
  ASSERT_TRUE(belt.CalcVariant(63));
  // Confirms that belts exist before the profile changes; the failures below are then due to the
  // new profile.
  ASSERT_TRUE(belt.CheckBeltsFound());
  // Profile 2 has a name of its own in the message, while 0 gets the general wording.
  for (std::uint8_t profile : {2, 0}) {
    TBeltInput in = Input(2, 1000, 2.5, 2, 20);
    in.Profile = profile;
    belt.SetInputData(in);
    messages.clear();
    // Selection fails without a box; the explanation comes from CheckBeltsFound.
    EXPECT_FALSE(belt.SelectBeltTeeth());
    EXPECT_TRUE(belt.GetZpList().empty());
    const TBeltResults r = belt.GetResults();
    // The geometry of the earlier profile is set to 0, so it cannot be taken for a result of this
    // one.
    for (int slot : {BeltSlot::D1, BeltSlot::Z2, BeltSlot::D2, BeltSlot::CentreDist}) EXPECT_EQ(r[slot], 0) << slot;
    EXPECT_EQ(belt.GetZpEstimate(), 0);
    EXPECT_TRUE(messages.empty());
    EXPECT_FALSE(belt.CheckBeltsFound());
    const std::string name = profile == 2 ? "полукруглым" : "заданным";
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "В стандартных таблицах нет ремней с " + name +
                               " профилем зуба: размеры ремней даны только для трапецеидального профиля." + LB +
                               "Подбор ремня зубчато-ременной передачи с " + name + " профилем зуба невозможен." +
                               LB + "Дальнейший расчёт зубчато-ременной передачи невозможен.");
    messages.clear();
    EXPECT_FALSE(belt.CheckProfile());
    // CheckProfile gives its message without a selection or a calculation before it.
    EXPECT_EQ(messages.size(), 1u);
  }
  belt.SetInputData(Input(2, 1000, 2.5, 2, 20));
  EXPECT_TRUE(belt.CheckProfile());
}

// Why a list holds no belt, with figures worked out apart from the program
// (tests/tools/expected_drive.py over CSV copies of these fixture tables).
TEST_F(ToothedBeltTest, ABeltListWithoutABeltSaysWhy) {
  // Module 2 with an allowed tension of 0.006 N/mm: at 1.361 m/s the centrifugal term is 0.00556 N/mm,
  // above 0.8 [F] of the short belts (5 teeth in mesh) and below [F] of the others.
  folder.WriteTable("torv_b24.dbf", {"N1", "M", "Z1", "Z1MIN", "Z2MAX", "F01", "F02", "UMAX", "Q", "LAMBDA"},
                    {{"1000", "2", "15", "11", "105", "0.006", "5", "5", "30", "28"},
                     {"1000", "4", "14", "10", "100", "1", "1.2", "5", "100000", "11"}});
  const std::string tail = LB + "Дальнейший расчёт зубчато-ременной передачи невозможен.";
  struct Case {
    const char* name;
    TBeltInput input;
    // The tooth counts offered by the selection, and those for which a variant could be
    // calculated.
    TarZp candidates, built;
    std::string message;   // empty: a belt was built
  };
  // The first case loses only its shortest belts: 0.8 * 0.006 = 0.0048 N/mm is less than the
  // 0.00556 needed at 40 and 45 teeth. In the second, 42 and 105 teeth need at least 125.748,
  // beyond the 100 of module 2. In the third, V is pi * 80 * 1000 / 60000 = 4.189 m/s, and 10 V^2
  // = 175.46 N/mm exceeds the tension of 1 for every belt.
  const Case cases[] = {
      {"some left out", Input(2, 1000, 2.5, 2, 13), {40, 45, 50, 56, 63, 71, 80, 90, 100}, {50, 56, 63, 71, 80, 90, 100},
       ""},
      {"no candidate", Input(2, 1000, 2.5, 2, 42), {}, {},
       "Между расчётным числом зубьев ремня (125.748) и наибольшим числом зубьев ремня модуля 2 мм (100) нет "
       "стандартного числа зубьев ремня." + LB +
           "Уменьшите число зубьев малого шкива или передаточное число, или выберите другой модуль." + tail},
      {"every candidate left out", Input(2, 1000, 2, 4, 20), {56, 63, 71, 80, 90, 100, 112, 125, 140, 160, 180, 200}, {},
       "При скорости ремня " + Num("4.189") + " м/с центробежная составляющая натяжения ремня (" + Num("175.46") +
           " Н/мм) не меньше допускаемого натяжения [F] = 1 Н/мм: полезного натяжения не остаётся." + LB +
           "Уменьшите частоту вращения малого шкива или число зубьев на нём, или выберите другой модуль." + tail},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Prepare(c.input);
    // The result is not checked, because the second case expects a selection without candidates.
    belt.SelectBeltTeeth();
    EXPECT_EQ(belt.GetZpList(), c.candidates);
    TarZp built;
    // Every candidate is tried before CheckBeltsFound is asked, since its answer depends on how
    // these calculations ended.
    for (std::uint8_t zp : belt.GetZpList())
      if (belt.CalcVariant(zp)) built.push_back(zp);
    EXPECT_EQ(built, c.built);
    messages.clear();
    // One belt is enough for success: the first case passes although two candidates were left out.
    EXPECT_EQ(belt.CheckBeltsFound(), c.message.empty());
    EXPECT_EQ(messages, c.message.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.message});
    if (!c.message.empty()) {
      EXPECT_EQ(owners.back(), 1234u);
    }
  }
}

TEST_F(ToothedBeltTest, TeethInMeshFactor) {
  // Half of Z1 is rounded with ties to even, so 9 gives 4.5 and counts as 4, 11 gives 5.5 and
  // counts as 6, and 13 gives 6.5 and also counts as 6. The factor is 0.6 for 4 teeth in mesh, 0.8
  // for 5 and 1 from 6 on; Z1 = 11 therefore already has the full tension.
  struct Case {
    double z1;
    int z0;
    double cz;
  };
  // Ratio 1: a wrap angle of 180 degrees, so Z0 is half of Z1.
  for (const auto& c : {Case{8, 4, 0.6}, Case{9, 4, 0.6}, Case{10, 5, 0.8}, Case{11, 6, 1.0}, Case{13, 6, 1.0},
                        Case{40, 20, 1.0}}) {
    Prepare(Input(2, 1500, 1, 3, c.z1));
    ASSERT_TRUE(belt.SelectBeltTeeth());
    // Any candidate would do: with equal pulleys the wrap angle does not depend on the belt's
    // length.
    ASSERT_TRUE(belt.CalcVariant(belt.GetZpList().front()));
    EXPECT_EQ(belt.GetResults()[BeltSlot::WrapAngle], 180);
    EXPECT_EQ(belt.GetResults().AsInteger(BeltSlot::Z0), c.z0) << c.z1;
    EXPECT_DOUBLE_EQ(belt.GetCz(), c.cz) << c.z1;
  }
}

TEST_F(ToothedBeltTest, RollerFactor) {
  struct Case {
    int inside, outside;
    double cr;
  };
  // Each roller inside takes off 0.1. One outside sets the factor to 0.7 whatever the number
  // inside, as the last case shows.
  for (const auto& c : {Case{0, 0, 1.0}, Case{1, 0, 0.9}, Case{2, 0, 0.8}, Case{0, 1, 0.7}, Case{2, 1, 0.7}}) {
    TBeltInput in = Input(2, 1500, 2, 3, 20);
    in.RollersInside = c.inside;
    in.RollerOutside = c.outside;
    Prepare(in);
    ASSERT_TRUE(belt.SelectBeltTeeth());
    ASSERT_TRUE(belt.CalcVariant(belt.GetZpList().front()));
    EXPECT_DOUBLE_EQ(belt.GetCr(), c.cr);
    // 10 is F01 of module 3; the two factors multiply it.
    EXPECT_DOUBLE_EQ(belt.GetAllowedTension(), 10 * belt.GetCz() * c.cr);
  }
}

TEST_F(ToothedBeltTest, WidthIsRaisedToTheNextStandardWidth) {
  // Find the load factor that makes the computed width exactly 25 mm (no width table: it stays as computed).
  folder.Remove("torv_b26.dbf");
  TBeltInput in = Input(2, 1500, 2, 3, 20);
  Prepare(in);
  ASSERT_TRUE(belt.SelectBeltTeeth());
  // The same belt is used throughout, so only the load factor and the width table change the
  // width.
  const std::uint16_t zp = belt.GetZpList().front();
  ASSERT_TRUE(belt.CalcVariant(zp));
  // The width is proportional to the load factor, so this quotient lands on 25 apart from rounding
  // in the last digits.
  in.Kd = 25 / belt.GetResults()[BeltSlot::Width];
  // Moves the factor one representable number at a time towards the target until the width is 25
  // exactly. Each pass sets only the input: the drive parameters and geometry found before stay
  // valid.
  for (int i = 0; i < 20; ++i) {
    belt.SetInputData(in);
    belt.CalcVariant(zp);
    const double width = belt.GetResults()[BeltSlot::Width];
    if (width == 25) break;
    in.Kd = std::nextafter(in.Kd, width < 25 ? 1e9 : 0.0);
  }
  // Anything but exactly 25 would make the next check meaningless, because a width slightly above
  // 25 goes to 32 under either reading of the rule.
  ASSERT_EQ(belt.GetResults()[BeltSlot::Width], 25);

  WriteWidths({"20", "25", "32"});
  belt.CalcVariant(zp);
  // 25 is itself in the table, yet the result is 32: the width taken is the first one strictly
  // above the computed width.
  EXPECT_EQ(belt.GetResults()[BeltSlot::Width], 32);
  // B0 follows the standard width, 32 + 3, and not the computed 25.
  EXPECT_EQ(belt.GetResults()[BeltSlot::B0], 35);

  in.Kd *= 2;   // 50 mm, above the largest standard width
  belt.SetInputData(in);
  belt.CalcVariant(zp);
  // No standard width lies above 50, so the computed one is kept and not cut down to 32.
  EXPECT_DOUBLE_EQ(belt.GetResults()[BeltSlot::Width], 50);
}

TEST_F(ToothedBeltTest, ImpossibleBeltsAreLeftOutUnchanged) {
  Prepare(Input(2, 1000, 2.5, 2, 20));
  ASSERT_TRUE(belt.SelectBeltTeeth());
  ASSERT_TRUE(belt.CalcVariant(63));
  // A copy of the good result for 63 teeth, to compare with after the failed calculation.
  const TBeltResults before = belt.GetResults();
  // 20 and 50 teeth: e = 4.77, so 8 e^2 = 182 exceeds s^2 = 5^2 for a belt of 40 teeth.
  EXPECT_FALSE(belt.CalcVariant(40));
  // 40 is not among the candidates; the calculation takes any count and finds for itself that 25 -
  // 182 under the root is negative.
  EXPECT_EQ(belt.GetVariantFault(), TVariantFault::NoCentreDistance);
  // The fault is kept apart from the results, which must stay equal in every value and not only in
  // the centre distance.
  EXPECT_EQ(belt.GetResults().Values, before.Values);

  // Module 4 carries a mass coefficient of 10: at 8.4 m/s the centrifugal term takes all of [F] = 1 N/mm.
  Prepare(Input(2, 1000, 2, 4, 20));
  // The selection passes, because the tension is not looked at until a variant is calculated.
  ASSERT_TRUE(belt.SelectBeltTeeth());
  EXPECT_FALSE(belt.CalcVariant(belt.GetZpList().front()));
  EXPECT_EQ(belt.GetVariantFault(), TVariantFault::NoUsefulTension);
}

TEST_F(ToothedBeltTest, ABeltListWithoutAFiniteBeltSaysWhy) {
  // A load factor of 1e308 makes every width infinite.
  Prepare(WithKd(Input(2, 1000, 2.5, 2, 20), 1e308));
  ASSERT_TRUE(belt.SelectBeltTeeth());
  // The factor is finite and above 0, so selection accepts it; the overflow shows only in the
  // variants, and each has to be refused.
  for (std::uint8_t zp : belt.GetZpList()) {
    EXPECT_FALSE(belt.CalcVariant(zp));
    EXPECT_EQ(belt.GetVariantFault(), TVariantFault::NotFinite);
  }
  messages.clear();
  EXPECT_FALSE(belt.CheckBeltsFound());
  // With no single quantity to blame, the message names the three inputs that drive the load,
  // unlike the tension message with its figures.
  EXPECT_EQ(messages, std::vector<std::string>{
                          "Ни для одного стандартного числа зубьев ремня не удаётся рассчитать передачу." + LB +
                          "Проверьте мощность, частоту вращения малого шкива и коэффициент динамичности нагрузки." +
                          LB + "Дальнейший расчёт зубчато-ременной передачи невозможен."});
}

TEST_F(ToothedBeltTest, OneVariantByHand) {
  // Module 2, 20 x 50 teeth, 63-tooth belt, 2 kW at 1000 rpm, Kd 1; worked out apart from the program.
  Prepare(Input(2, 1000, 2.5, 2, 20));
  ASSERT_TRUE(belt.SelectBeltTeeth());
  ASSERT_TRUE(belt.CalcVariant(63));
  // A successful calculation also resets the fault, so the value describes the latest variant.
  EXPECT_EQ(belt.GetVariantFault(), TVariantFault::None);
  const TBeltResults r = belt.GetResults();
  struct Expected {
    int slot;
    double value;
  };
  // Constants come from the rows of module 2: 4 is F01, 0.003 belongs to Q 30, 0.0028 to LAMBDA
  // 28, 1.2 is twice SIGMA 0.6 and 1.65 is HH. Fn is 1.1 Ft, 1.1 * 954.93 = 1050.42. Da2 repeats
  // the sum of Da1 with 50 teeth: 100 - 1.2 + 0.2 * 3.98684 * 0.0028 * 50 = 98.9116.
  const Expected expected[] = {
      {BeltSlot::CentreDist, 82.510760169},   // s = 28, e = 4.774648: (2 pi / 4)(28 + sqrt(784 - 182.37))
      {BeltSlot::BeltLength, 395.840674352},  // 63 * 2 pi
      {BeltSlot::WrapAngle, 138.550860603},   // 180 - 57 * 60 / a
      {BeltSlot::Z0, 8},                      // 20 * 138.55 / 360 = 7.70
      {BeltSlot::BeltSpeed, 2.094395102},     // pi * 40 * 1000 / 60000
      {BeltSlot::Ft, 954.929658551},          // 2000 / V
      {BeltSlot::Width, 239.520405186},       // Ft / (4 - 0.003 V^2), above the largest standard width
      {BeltSlot::B0, 241.520405186},
      {BeltSlot::F0, 37.823546323},           // 1.2 b q V^2 10
      {BeltSlot::Fn, 1050.422624407},
      {BeltSlot::Da1, 38.844652614},          // 40 - 1.2 + 0.2 Ft / b 0.0028 20
      {BeltSlot::Da2, 98.911631535},
      {BeltSlot::Df1, 35.544652614},          // Da - 2 * 1.65
      {BeltSlot::Df2, 95.611631535},
  };
  for (const auto& e : expected) EXPECT_NEAR(r[e.slot], e.value, 1e-8) << e.slot;
  // 4 - 0.003 * 2.0944^2; dividing Ft by it gives the width of 239.52 above.
  EXPECT_NEAR(belt.GetUsefulTension(), 3.986840527, 1e-8);
}


// The one rounding of a tooth count, for the object and the forms alike.
TEST(RoundCount, NearestTiesToEvenInsideSixteenBits) {
  // 2.5 goes to 2 and 3.5 to 4, both even. Values outside 0 to 65535 stop at the nearer end,
  // infinities included, and a value that is not a number counts as 0; a plain conversion of such
  // values to 16 bits would be undefined.
  const struct {
    long double x;
    std::uint16_t count;
  } cases[] = {{20.4L, 20}, {20.6L, 21}, {2.5L, 2}, {3.5L, 4}, {0.5L, 0}, {-3, 0}, {65534.6L, 65535}, {1e9L, 65535},
               {std::numeric_limits<long double>::infinity(), 65535}, {-std::numeric_limits<long double>::infinity(), 0},
               {std::numeric_limits<long double>::quiet_NaN(), 0}};
  // The cast serves only the failure text; the rounding itself gets the long double.
  for (const auto& c : cases) EXPECT_EQ(RoundCount(c.x), c.count) << static_cast<double>(c.x);
}

}  // namespace
