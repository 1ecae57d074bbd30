// The project input form through the headless back end, over the real standard tables of the build tree.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "dialogs/PX_Proj.h"
#include "dialogs/Run.h"
#include "dialogs/PX_ResProjCalc.h"
#include "dialogs/ProfileMessage.h"
#include "engine/CalcState.h"
#include "engine/clsToothedBelt.h"
#include "host/files/DataFiles.h"
#include "ui/headless/Headless.h"
#include "ui/headless/User.h"
#include "tests/support/ErrorBoxes.h"
#include "tests/support/TempFolder.h"
#ifdef __linux__
#include <map>

#include "tests/support/FileOpens.h"
#endif

namespace {

// The fixture's tests share this one state and run, so a value left by one test would reach the
// next; SetUp puts the inputs back before each form is made.
TCalcState state;
TRun run{state};
// Follows the fixture's form: set right after creation and set to null before the form is
// destroyed, so it does not dangle between tests.
TFormProj* FormProj = nullptr;

namespace user = ui::user;

// Given to the application as owner window in SetUp; the module-table test expects the same handle
// back as the owner of the error box.
constexpr ui::TWindowHandle HostWindow = 0x5150;
// Line feed before carriage return, the reverse of the "\r\n" in data files and memo texts.
// Expected messages are compared character for character, so the order matters.
const std::string Break = "\n\r";
const std::string NoFurther = "Дальнейший расчёт зубчато-ременной передачи невозможен.";

// The tables are looked for in the current directory, so the tests have to be started from the
// folder that holds the .dbf files.
std::string BuildTreeDir() { return std::filesystem::current_path().string() + "/"; }

// Replaces whatever the edit holds by typing, as the engineer would.
void Retype(TNumEdit& edit, const std::string& keys) { user::Type(edit, std::string(40, '\b') + keys); }

// Gives each test a fresh form over reset inputs. A test usually writes the state, shows the form
// with WhileShown, works the controls inside the callback and checks the state or the messages
// afterwards.
class ProjForm : public ::testing::Test {
 protected:
  // The order counts: the back end must be chosen before a form is made on it, and strModuleDir
  // must be set before CreateForm, because the form looks for its tables during creation.
  void SetUp() override {
    headless = &ui::UseHeadless();
    ui::Application.SetOwnerWindow(HostWindow);
    state.strModuleDir = BuildTreeDir();
    state.ResetInputs();
    state.strSubjectCalc.clear();
    // Module, pitch and module list are results of a selection; they are cleared here so that a
    // test sees only what its own showing selected.
    state.reM = state.reP = 0;
    state.arModules.clear();
    form = ui::CreateForm<TFormProj>(run);
    FormProj = form.get();
  }
  // The global pointer goes first, then the form it points to, and only then the owner window.
  void TearDown() override {
    FormProj = nullptr;
    form.reset();
    ui::Application.SetOwnerWindow(0);
  }

  // Shows the form modally; `act` runs while it is shown, then the close box ends the showing.
  void WhileShown(const std::function<void(TFormProj&)>& act) {
    // The step has to be queued before ShowModal, which does not return until the form closes. The
    // close box is pressed after `act`, even when a failed ASSERT has left `act` early.
    headless->Then([this, act](ui::TForm&) {
      act(*form);
      user::CloseBox(*form);
    });
    form->ShowModal();
    // A modal form that opens with no step queued for it is counted here, so a dialog the test did
    // not expect fails the test.
    EXPECT_EQ(headless->UnscriptedModals, 0);
  }

  // True only when all three controls and their labels are enabled. A mixture makes this and
  // RowsSevenToNineDisabled both false, which is why tests check both rather than negate one.
  bool RowsSevenToNineEnabled() const {
    return form->cmbModule.Enabled() && form->lblModule.Enabled() && form->edtReductionRate.Enabled() &&
           form->lblReductionRate.Enabled() && form->edtZ1.Enabled() && form->lblZ1.Enabled();
  }
  bool RowsSevenToNineDisabled() const {
    return !form->cmbModule.Enabled() && !form->lblModule.Enabled() && !form->edtReductionRate.Enabled() &&
           !form->lblReductionRate.Enabled() && !form->edtZ1.Enabled() && !form->lblZ1.Enabled();
  }
  std::vector<std::string> ModuleItems() const { return form->cmbModule.Items().Items(); }

  // Power 0.1 kW at 1000 rpm: the module table recommends 1.5 and 2 mm.
  void EnterTwoModuleDrive(double ratio, std::uint16_t z1) {
    // These go straight into the state, not through the edits, so they take effect at the next
    // showing, when the form fills its controls from the state.
    state.reP1 = 0.1;
    state.reW1 = 1000;
    state.reU = ratio;
    state.inZ1 = z1;
  }

  // The inputs read from a data file whose section "IniData" holds these lines.
  static void ReadInputs(const std::string& iniLines) {
    // The folder is local, so the file is needed only until ReadDataFile returns.
    const TTempFolder folder;
    const std::string file = folder.File("inputs.dat");
    // The stream is a temporary destroyed at the end of this statement, which flushes and closes
    // the file before it is read. Binary mode keeps "\r\n" as written on every platform.
    std::ofstream(file, std::ios::binary) << "[IniData]\r\n" + iniLines;
    ReadDataFile(state, file);
  }

  // The input errors the form's calculation object showed, through the back end.
  std::vector<std::string> Errors() const { return ErrorTexts(*headless); }

  // The standard tables copied into a folder of the test's, and the form made anew over them.
  static inline const std::vector<std::string> TableNames = {"torv_b21.dbf", "torv_b23.dbf", "torv_b24.dbf",
                                                             "torv_b25.dbf", "torv_b26.dbf"};
  // copy_file throws when the target exists, so each call needs a folder that does not yet hold
  // the tables.
  static void CopyTables(const TTempFolder& tables) {
    for (const std::string& name : TableNames) std::filesystem::copy_file(BuildTreeDir() + name, tables.Dir() / name);
  }
  // The old form is destroyed before the folder changes, and the new one is created after it,
  // since creation is when the tables are found.
  void RecreateOver(const TTempFolder& tables) {
    FormProj = nullptr;
    form.reset();
    state.strModuleDir = tables.Dir().string();
    form = ui::CreateForm<TFormProj>(run);
    FormProj = form.get();
  }
  // Not owned: it points at the back end that UseHeadless returned, and is valid from SetUp on.
  ui::THeadless* headless = nullptr;
  ui::TFormPtr<TFormProj> form;
};

// The tables are checked through the run, not the form: creating the form is enough to leave them
// with the run's calculation.
TEST_F(ProjForm, CreationFindsTheTablesAndTheRunsCalculationHoldsThem) {
  EXPECT_TRUE(form->TablesFound());
  EXPECT_TRUE(Errors().empty());
  EXPECT_NE(run.Calculation.TablesInUse(), nullptr);
}

// SetUp has already made a form over the complete build tree without an error, so the single
// message expected here comes from the second form. One message must name all five tables, not one
// message per table.
TEST_F(ProjForm, MissingTablesAreListedOnceAndTheFormReportsThem) {
  const TTempFolder empty;
  state.strModuleDir = TablesDirOf(empty.Dir().string());
  auto bare = ui::CreateForm<TFormProj>(run);
  EXPECT_FALSE(bare->TablesFound());
  ASSERT_EQ(Errors().size(), 1u);
  // rfind with position 0 can match only at the start, so this tests the beginning of the message;
  // the list of files after it is checked below.
  EXPECT_EQ(Errors()[0].rfind("В папке " + state.strModuleDir + " должны быть следующие файлы:", 0), 0u) << Errors()[0];
  for (const char* table : {"torv_b21.dbf", "torv_b23.dbf", "torv_b24.dbf", "torv_b25.dbf", "torv_b26.dbf"})
    EXPECT_NE(Errors()[0].find(table), std::string::npos) << table;
}

TEST_F(ProjForm, ShowingFocusesThePowerAndTabRunsThroughRowsOneToNineEndingAtRowSix) {
  EnterTwoModuleDrive(2, 20);
  // One roller inside makes the two radio buttons visible, and the drive entered above enables the
  // module rows; without both, those controls would be missing from the tab order.
  state.inRollersInside = 1;
  std::vector<std::string> order;
  WhileShown([&](TFormProj& f) {
    for (int i = 0; i < 11; ++i) {
      // The focused control is noted before each Tab, so the first entry is the focus given by the
      // showing itself and the eleventh is reached by ten Tabs.
      order.push_back(f.ActiveControl() ? f.ActiveControl()->Name() : "-");
      user::Key(f, ui::vkTab);
    }
    user::Key(f, ui::vkF1);
  });
  EXPECT_EQ(order, (std::vector<std::string>{"edtPower", "edtRotVelocity", "cmbBeltToothProfile", "chbRollersInside",
                                             "rbnOneRolle", "rbnTwoRollers", "chbRollerOutside", "cmbModule",
                                             "edtReductionRate", "edtZ1", "edtDinamic"}));
  ASSERT_EQ(headless->HelpRequests.size(), 1u);
  EXPECT_EQ(headless->HelpRequests[0].second, 711);
}

// Needs no form. A folder that already ends in a separator is returned unchanged, and one that
// does not gets exactly one.
TEST(TablesDirOfTest, OneSeparatorEndsTheFolder) {
#ifdef _WIN32
  EXPECT_EQ(TablesDirOf("C:\\calc\\"), "C:\\calc\\");
  EXPECT_EQ(TablesDirOf("C:\\calc"), "C:\\calc\\");
#else
  EXPECT_EQ(TablesDirOf("/opt/calc/"), "/opt/calc/");
  EXPECT_EQ(TablesDirOf("/opt/calc"), "/opt/calc/");
#endif
}

TEST_F(ProjForm, ShowingWithPowerAndSpeedSelectsTheModulesAndTakesTheFirst) {
  EnterTwoModuleDrive(2, 20);
  // Values the selection cannot give, so the checks after the showing prove that both were
  // overwritten.
  state.reM = 7;
  state.reP = 1;
  WhileShown([&](TFormProj& f) {
    EXPECT_EQ(ModuleItems(), (std::vector<std::string>{"1.5", "2"}));
    EXPECT_EQ(f.cmbModule.ItemIndex(), 0);
    EXPECT_TRUE(RowsSevenToNineEnabled());
    EXPECT_TRUE(f.sbCalcModule.Enabled());
    EXPECT_TRUE(f.siCalc.Enabled());
  });
  // The list in the state matches the items shown, and its first entry becomes the module. The
  // pitch follows as module times pi, here 1.5 * pi, about 4.712.
  EXPECT_EQ(state.arModules, (TarModule{1.5, 2}));
  EXPECT_EQ(state.reM, 1.5);
  EXPECT_DOUBLE_EQ(state.reP, 1.5 * 3.14159265358979323846);
  EXPECT_TRUE(Errors().empty());
}

TEST_F(ProjForm, ShowingWithoutPowerEmptiesTheListAndDisablesTheModuleRows) {
  EnterTwoModuleDrive(2, 20);
  // The first showing fills the list with two modules, so the second has something to empty once
  // the power is 0.
  WhileShown([](TFormProj&) {});
  state.reP1 = 0;
  WhileShown([&](TFormProj& f) {
    EXPECT_TRUE(ModuleItems().empty());
    EXPECT_TRUE(RowsSevenToNineDisabled());
    EXPECT_FALSE(f.sbCalcModule.Enabled());
    EXPECT_FALSE(f.siCalc.Enabled());
    // Inputs that do not depend on a module stay usable, as do writing the data and going back, so
    // the engineer can still enter the missing power.
    EXPECT_TRUE(f.edtPower.Enabled() && f.edtDinamic.Enabled() && f.chbRollerOutside.Enabled());
    EXPECT_TRUE(f.siWriteData.Enabled() && f.siGoMain.Enabled());
  });
}

// After a module selection, only a change of power or speed makes the module list stale.
TEST_F(ProjForm, OnlyPowerAndSpeedChangesDisableTheModuleRows) {
  // One edit or click per case, with the state of the module rows expected after it.
  struct Case {
    const char* what;
    std::function<void(TFormProj&)> change;
    bool rowsStayEnabled;
  };
  const std::vector<Case> cases = {
      {"power", [](TFormProj& f) { Retype(f.edtPower, "0.2"); }, false},
      {"speed", [](TFormProj& f) { Retype(f.edtRotVelocity, "900"); }, false},
      {"dynamic factor", [](TFormProj& f) { Retype(f.edtDinamic, "1.5"); }, true},
      {"ratio", [](TFormProj& f) { Retype(f.edtReductionRate, "3"); }, true},
      {"tooth count", [](TFormProj& f) { Retype(f.edtZ1, "25"); }, true},
      {"rollers inside", [](TFormProj& f) { user::Click(f.chbRollersInside); }, true},
      {"roller outside", [](TFormProj& f) { user::Click(f.chbRollerOutside); }, true},
  };
  for (const Case& c : cases) {
    // Restores power, speed, ratio and tooth count, which earlier cases changed; the next showing
    // then selects the modules again, and each case starts with enabled rows.
    EnterTwoModuleDrive(2, 20);
    WhileShown([&](TFormProj& f) {
      // A failed ASSERT leaves only this callback; WhileShown still closes the form and the loop
      // goes on to the next case.
      ASSERT_TRUE(RowsSevenToNineEnabled()) << c.what;
      c.change(f);
      EXPECT_EQ(RowsSevenToNineEnabled(), c.rowsStayEnabled) << c.what;
      EXPECT_EQ(RowsSevenToNineDisabled(), !c.rowsStayEnabled) << c.what;
      EXPECT_EQ(f.siCalc.Enabled(), c.rowsStayEnabled) << c.what;
      EXPECT_EQ(ModuleItems().size(), 2u) << c.what << ": the old items stay";
      if (!c.rowsStayEnabled) {
        // The module button selects for the newly typed value, 0.2 kW or 900 rpm, and so brings
        // the rows back.
        user::Click(f.sbCalcModule);
        EXPECT_TRUE(RowsSevenToNineEnabled()) << c.what << ": selected again";
      }
    });
  }
}

TEST_F(ProjForm, CalculationCommandNeedsAModuleARatioAndAToothCount) {
  struct Case {
    const char* ratio;
    const char* z1;
    bool enabled;
  };
  // The command asks only for values above zero: a ratio of 0.001 with one tooth enables it,
  // although it lies outside the limits, which are checked when the command is clicked.
  const Case cases[] = {{"2", "20", true}, {"0", "20", false}, {"2", "0", false},
                        {"", "20", false},  {"2", "", false},   {"0.001", "1", true}};
  EnterTwoModuleDrive(2, 20);
  WhileShown([&](TFormProj& f) {
    for (const Case& c : cases) {
      Retype(f.edtReductionRate, c.ratio);
      Retype(f.edtZ1, c.z1);
      EXPECT_EQ(f.siCalc.Enabled(), c.enabled) << c.ratio << " / " << c.z1;
    }
    // Pasting gets text into the edit that typing might not, here a point with no digits.
    user::Paste(f.edtReductionRate, ".");
    EXPECT_FALSE(f.siCalc.Enabled()) << "a lone point is no number";
    // The ratio is made valid again first, so after the power change the missing module is the
    // only reason left for the command to be off.
    user::Paste(f.edtReductionRate, "2");
    Retype(f.edtPower, "0.3");
    EXPECT_FALSE(f.siCalc.Enabled()) << "no module for the new power yet";
  });
}

TEST_F(ProjForm, TypedKeysAreFiltered) {
  // The keys typed and the text that must remain. In "1,2,5" the first comma becomes the decimal
  // point and the second is dropped, giving "1.25"; the tooth count takes digits only, so "1.5"
  // becomes "15".
  struct Case {
    const char* edit;
    const char* keys;
    const char* text;
  };
  // The ratio and tooth-count edits first: a power or speed change disables them.
  const Case cases[] = {
      {"edtReductionRate", "2-,5", "2.5"}, {"edtZ1", "2,0", "20"},  {"edtZ1", "1.5", "15"},
      {"edtZ1", "-7", "7"},                {"edtPower", "1,5", "1.5"}, {"edtPower", "1.5.2", "1.52"},
      {"edtPower", "-3", "3"},             {"edtRotVelocity", "1x0", "10"}, {"edtDinamic", "1,2,5", "1.25"},
  };
  EnterTwoModuleDrive(2, 20);   // modules selected: the ratio and tooth-count edits are usable
  WhileShown([&](TFormProj& f) {
    for (const Case& c : cases) {
      // The edit is found by its component name. The cast to a reference throws if the name
      // belongs to a control of another kind, so a wrong table entry cannot pass unnoticed.
      auto& edit = dynamic_cast<TNumEdit&>(*f.FindComponent(c.edit));
      Retype(edit, c.keys);
      EXPECT_EQ(edit.Text(), c.text) << c.keys;
    }
  });
}

TEST_F(ProjForm, EveryEditGoesIntoTheStateAtOnce) {
  WhileShown([&](TFormProj& f) {
    Retype(f.edtPower, "1.25");
    EXPECT_EQ(state.reP1, 1.25);
    Retype(f.edtRotVelocity, "1500");
    EXPECT_EQ(state.reW1, 1500);
    EXPECT_EQ(state.reW2, 0) << "no ratio yet: the large pulley's speed is not known";
    Retype(f.edtDinamic, "1.4");
    EXPECT_EQ(state.reKd, 1.4);
    // Typing power and speed has left the module rows disabled; the ratio and tooth-count edits
    // can be typed into only after a selection.
    user::Click(f.sbCalcModule);
    Retype(f.edtReductionRate, "2.5");
    EXPECT_EQ(state.reU, 2.5);
    // Speed of the large pulley is speed over ratio: 1500 / 2.5 = 600.
    EXPECT_EQ(state.reW2, 600);
    Retype(f.edtZ1, "21");
    EXPECT_EQ(state.inZ1, 21);
    Retype(f.edtReductionRate, "0");
    EXPECT_EQ(state.reU, 0);
    // A ratio of 0 gives a speed of 0 instead of a division by zero.
    EXPECT_EQ(state.reW2, 0);
    // The ratio comes before the speed, because the speed change disables the ratio edit. The
    // second change shows that a new speed also recalculates the large pulley: 1000 / 2 = 500.
    Retype(f.edtReductionRate, "2");
    Retype(f.edtRotVelocity, "1000");
    EXPECT_EQ(state.reW2, 500);
  });
}

TEST_F(ProjForm, ToothCountIsRoundedTiesToEvenAndKeptInSixteenBits) {
  // A tie goes to the even neighbour: 20.5 gives 20 but 21.5 gives 22. 70000 is held at the 16-bit
  // maximum of 65535 instead of wrapping round to 4464, and text that is no number counts as 0.
  const std::pair<const char*, std::uint16_t> cases[] = {
      {"20.5", 20}, {"21.5", 22}, {"19.4", 19}, {"70000", 65535}, {"abc", 0}};
  EnterTwoModuleDrive(2, 20);
  WhileShown([&](TFormProj& f) {
    for (const auto& [text, count] : cases) {
      // Pasted, because the key filter would drop the point when typed and turn "20.5" into "205".
      user::Paste(f.edtZ1, text);
      EXPECT_EQ(state.inZ1, count) << text;
    }
  });
}

TEST_F(ProjForm, ShowingReadsTheEditsBackIntoTheState) {
  // More decimals than the edit shows. The text is rounded to three places, 1.235, and reading it
  // back replaces the finer value in the state; likewise 1.4004 becomes 1.400, shown as "1.4".
  state.reP1 = 1.23456;
  state.reW1 = 1000;
  state.reU = 2;
  state.reKd = 1.4004;
  state.inZ1 = 20;
  // A stale value that does not fit the inputs; the showing must replace it with 1000 / 2 = 500.
  state.reW2 = 123;
  WhileShown([&](TFormProj& f) {
    EXPECT_EQ(f.edtPower.Text(), "1.235");
    EXPECT_EQ(f.edtDinamic.Text(), "1.4");
    EXPECT_EQ(f.edtZ1.Text(), "20");
  });
  EXPECT_EQ(state.reP1, 1.235);
  EXPECT_EQ(state.reKd, 1.4);
  EXPECT_EQ(state.reW2, 500);
}

TEST_F(ProjForm, TrailingPointRewrittenOnReentryIsAPowerChange) {
  EnterTwoModuleDrive(2, 20);
  WhileShown([&](TFormProj& f) {
    // The point is left at the end on purpose: leaving the edit keeps "5.", and only entering it
    // again rewrites the text to "5".
    Retype(f.edtPower, "5.");
    user::Click(f.sbCalcModule);
    ASSERT_TRUE(RowsSevenToNineEnabled());
    user::Focus(f.edtRotVelocity);
    EXPECT_EQ(f.edtPower.Text(), "5.");
    // The number is 5 before and after, yet the rewritten text counts as a change of power, so the
    // modules selected for it become stale.
    user::Focus(f.edtPower);
    EXPECT_EQ(f.edtPower.Text(), "5");
    EXPECT_TRUE(RowsSevenToNineDisabled());
  });
}

TEST_F(ProjForm, TwoRollersFromTheStateSurviveTheShowAndComeBackAfterUnchecking) {
  // Filling the controls from the state must not replace the count of two with one along the way;
  // the checks on the state inside the showing guard this.
  state.inRollersInside = 2;
  state.inRollerOutside = 1;
  WhileShown([&](TFormProj& f) {
    EXPECT_TRUE(f.chbRollersInside.Checked());
    EXPECT_TRUE(f.rbnTwoRollers.Checked());
    EXPECT_FALSE(f.rbnOneRolle.Checked());
    EXPECT_TRUE(f.rbnOneRolle.Visible() && f.rbnTwoRollers.Visible());
    EXPECT_TRUE(f.chbRollerOutside.Checked());
    EXPECT_EQ(state.inRollersInside, 2);
    EXPECT_EQ(state.inRollerOutside, 1);

    // Unchecking stores 0 and hides the radio buttons, but they keep their choice, so checking the
    // box again brings back 2 and not the default of 1.
    user::Click(f.chbRollersInside);
    EXPECT_EQ(state.inRollersInside, 0);
    EXPECT_FALSE(f.rbnOneRolle.Visible() || f.rbnTwoRollers.Visible());
    user::Click(f.chbRollersInside);
    EXPECT_EQ(state.inRollersInside, 2);
    EXPECT_TRUE(f.rbnTwoRollers.Checked());
    user::Click(f.rbnOneRolle);
    EXPECT_EQ(state.inRollersInside, 1);
    user::Click(f.chbRollerOutside);
    EXPECT_EQ(state.inRollerOutside, 0);
  });
}

TEST_F(ProjForm, NoRollersInTheStateLeavesBothRadioButtonsClearSoCheckingPicksOne) {
  state.inRollersInside = 2;
  // Leaves "two" chosen in the form. The next showing, with 0 in the state, has to clear that
  // choice, or checking the box would bring back two rollers.
  WhileShown([](TFormProj&) {});
  state.inRollersInside = 0;
  WhileShown([&](TFormProj& f) {
    EXPECT_FALSE(f.chbRollersInside.Checked());
    EXPECT_FALSE(f.rbnOneRolle.Checked() || f.rbnTwoRollers.Checked());
    EXPECT_FALSE(f.rbnOneRolle.Visible());
    EXPECT_EQ(state.inRollersInside, 0);
    user::Click(f.chbRollersInside);
    EXPECT_TRUE(f.rbnOneRolle.Checked());
    EXPECT_EQ(state.inRollersInside, 1);
  });
}

TEST_F(ProjForm, ProfileListShowsTheStateAndHasNoSecondItem) {
  // Only profile 1 has an item, at index 0. Profiles 2 and 0 leave the list without a selection,
  // and showing the form does not alter the number in the state.
  const std::pair<std::uint8_t, int> cases[] = {{1, 0}, {2, -1}, {0, -1}};
  for (const auto& [profile, index] : cases) {
    state.inBeltType = profile;
    WhileShown([&](TFormProj& f) {
      EXPECT_EQ(f.cmbBeltToothProfile.ItemIndex(), index) << int(profile);
      EXPECT_EQ(f.cmbBeltToothProfile.Items().Items(), std::vector<std::string>{"трапецеидальный"});
    });
    EXPECT_EQ(state.inBeltType, profile) << "the form never writes the profile";
  }
}

// The semicircular profile, which the list does not offer: one message names it and the profile to
// pick, no table error appears (the tables hold no tension column for "no profile"), "Расчет"
// stays off, and picking the profile lets the calculation in.
TEST_F(ProjForm, SemicircularProfileIsNamedNotReportedAsABrokenTable) {
  EnterTwoModuleDrive(2, 20);
  state.inBeltType = 2;
  // The checks sit inside the callback and would be skipped without a failure if it never ran;
  // this flag proves that it did.
  bool shown = false;
  WhileShown([&](TFormProj& f) {
    shown = true;
    ASSERT_EQ(headless->Messages.size(), 1u) << "one message, no table error";
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_EQ(Errors()[0], ProfileNotInTablesMessage());
    EXPECT_NE(Errors()[0].find("полукруглый"), std::string::npos);
    EXPECT_NE(Errors()[0].find("Выберите трапецеидальный"), std::string::npos);
    EXPECT_TRUE(RowsSevenToNineEnabled()) << "the modules are selected all the same";
    EXPECT_FALSE(f.siCalc.Enabled());
    // The module button selects again with the profile still missing; the message count stays at
    // one, so the profile message is not repeated either.
    user::Click(f.sbCalcModule);
    EXPECT_EQ(headless->Messages.size(), 1u) << "no table error from the module button either";
    EXPECT_FALSE(f.siCalc.Enabled());
    // Modules, ratio and tooth count are already in place, so picking the profile removes the last
    // obstacle to the calculation.
    user::Select(f.cmbBeltToothProfile, 0);
    EXPECT_TRUE(f.siCalc.Enabled());
    EXPECT_EQ(headless->Messages.size(), 1u);
  });
  EXPECT_TRUE(shown);
  // The trapezoidal profile gives no such message.
  headless->Messages.clear();
  // With the earlier message cleared, an error found in this showing can come only from profile 1.
  state.inBeltType = 1;
  WhileShown([&](TFormProj&) { EXPECT_TRUE(Errors().empty()); });
}

// A data file naming the semicircular profile: the list shows none, so the calculation stays off
// until the engineer picks one, and the profile picked is the one the state then names and the drive
// parameters are looked up for.
TEST_F(ProjForm, AProfilePickedInTheListIsWrittenAndEnablesTheCalculation) {
  ReadInputs("inBeltType=2\r\nreP1=0.100\r\nreW1=1000.000\r\nreU=2.000\r\ninZ1=20\r\nreKd=1.000\r\n");
  ASSERT_EQ(state.inBeltType, 2);
  WhileShown([&](TFormProj& f) {
    EXPECT_EQ(f.cmbBeltToothProfile.ItemIndex(), -1);
    EXPECT_TRUE(RowsSevenToNineEnabled());
    EXPECT_FALSE(f.siCalc.Enabled()) << "no profile selected";
    // A click on the disabled command must do nothing; an opened variant table would have no step
    // queued and show up in the count below.
    user::Click(f.siCalc);
    EXPECT_EQ(headless->UnscriptedModals, 0);
    user::Select(f.cmbBeltToothProfile, 0);
    EXPECT_EQ(state.inBeltType, 1);
    EXPECT_TRUE(f.siCalc.Enabled());
    // Module 1.5 at 1000 rpm: the trapezoidal row of the drive table, with its ratio limit of 10.
    EXPECT_EQ(run.Calculation.GetResults()[BeltSlot::RatioMax], 10);
    // Drops the profile message from the showing, so that the one error expected next is the
    // refusal of ratio 11 against the limit of 10.
    headless->Messages.clear();
    Retype(f.edtReductionRate, "11");
    user::Click(f.siCalc);
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_NE(Errors()[0].find("1 ~ 10."), std::string::npos);
  });
  EXPECT_EQ(state.inBeltType, 1);
}

TEST_F(ProjForm, RatioNotAboveZeroReachesTheCalculationAsOne) {
  // Module 1.5 mm at 1000 rpm allows at most 100 teeth on the large pulley: Z1Max = 100 / ratio.
  const std::pair<double, int> cases[] = {{0, 100}, {2, 50}, {4, 25}};
  for (const auto& [ratio, z1Max] : cases) {
    EnterTwoModuleDrive(ratio, 20);
    WhileShown([&](TFormProj&) { EXPECT_EQ(run.Calculation.GetResults().AsInteger(BeltSlot::Z1Max), z1Max) << ratio; });
  }
}

TEST_F(ProjForm, PickingAnotherModuleLooksUpItsDriveParameters) {
  EnterTwoModuleDrive(2, 20);
  WhileShown([&](TFormProj& f) {
    // The 1000 rpm rows: module 1.5 allows a ratio of 10 and 100 teeth, module 2 11.5 and 115.
    EXPECT_EQ(run.Calculation.GetResults()[BeltSlot::RatioMax], 10);
    // The 100 teeth allowed on the large pulley, divided by the ratio of 2.
    EXPECT_EQ(run.Calculation.GetResults().AsInteger(BeltSlot::Z1Max), 50);
    // Picking an item is enough: module, pitch and limits all change without the module button or
    // the calculation command.
    user::Select(f.cmbModule, 1);
    EXPECT_EQ(state.reM, 2);
    EXPECT_DOUBLE_EQ(state.reP, 2 * 3.14159265358979323846);
    EXPECT_EQ(run.Calculation.GetResults().AsInteger(BeltSlot::Z1Min), 10);
    EXPECT_EQ(run.Calculation.GetResults()[BeltSlot::RatioMax], 11.5);
    EXPECT_EQ(run.Calculation.GetResults().AsInteger(BeltSlot::Z1Max), 58);   // 115 / 2 = 57.5, ties to even
  });
}

TEST_F(ProjForm, PowerOrSpeedOutsideTheModuleTableIsReportedAndSelectsNothing) {
  struct Case {
    double power, speed;
    std::string message;
  };
  // Each case puts one value outside its interval and keeps the other inside, so exactly one
  // message is due.
  const Case cases[] = {
      {100, 1000,
       "Значение мощности должно быть в интервале 0.1 ~ 30 кВт." + Break +
           "Подбор модуля зубчато-ременной передачи с заданной мощностью (100 кВт) невозможен." + Break + NoFurther},
      {0.1, 10000,
       "Значение угловой скорости малого шкива должно быть в интервале 500 ~ 6000 об/мин." + Break +
           "Подбор модуля зубчато-ременной передачи с заданной угловой скоростью (10000 об/мин.) невозможен." +
           Break + NoFurther},
  };
  for (const Case& c : cases) {
    // Messages pile up over the showings, so the count of one holds only after clearing.
    headless->Messages.clear();
    state.reP1 = c.power;
    state.reW1 = c.speed;
    WhileShown([&](TFormProj& f) {
      EXPECT_TRUE(ModuleItems().empty());
      EXPECT_TRUE(RowsSevenToNineDisabled());
      // Power and speed are both given, so the button stays usable, though the selection failed.
      EXPECT_TRUE(f.sbCalcModule.Enabled());
    });
    ASSERT_EQ(Errors().size(), 1u) << c.power << " / " << c.speed;
    EXPECT_EQ(Errors()[0], c.message);
    EXPECT_EQ(ErrorBoxes(*headless)[0].Owner, HostWindow);
  }
}

TEST_F(ProjForm, FailedSelectionKeepsTheEarlierItemsAndTheRowsDisabled) {
  EnterTwoModuleDrive(2, 20);
  WhileShown([&](TFormProj& f) {
    // Here the failure comes from the button, not from a showing: the old items 1.5 and 2 stay in
    // the list, but the rows stay disabled, so they cannot be used for the new power.
    Retype(f.edtPower, "100");
    user::Click(f.sbCalcModule);
    EXPECT_EQ(Errors().size(), 1u);
    EXPECT_EQ(ModuleItems(), (std::vector<std::string>{"1.5", "2"}));
    EXPECT_TRUE(RowsSevenToNineDisabled());
    EXPECT_FALSE(f.siCalc.Enabled());
  });
}

TEST_F(ProjForm, CalculationChecksRatioAndToothCountForTheChosenModule) {
  struct Case {
    // The index in the module list: 0 is module 1.5, 1 is module 2.
    int module;
    const char* ratio;
    const char* z1;
    std::string message;
  };
  const std::string ratioText = "Подбор ремня зубчато-ременной передачи с заданным передаточным числом (";
  const std::string z1Text = "Подбор ремня зубчато-ременной передачи с заданным числом зубьев на малом шкиве (";
  // The limits depend on the module. With ratio 2 the largest tooth count is 100 / 2 = 50 for
  // module 1.5 and 115 / 2 = 57.5, rounded to 58, for module 2.
  const Case cases[] = {
      {0, "11", "20",
       "Значение передаточного числа должно быть в интервале 1 ~ 10." + Break + ratioText + "11) невозможен." +
           Break + NoFurther},
      {1, "12", "20",
       "Значение передаточного числа должно быть в интервале 1 ~ 11.5." + Break + ratioText + "12) невозможен." +
           Break + NoFurther},
      {0, "2", "5",
       "Значение числа зубьев на малом шкиве должно быть в интервале 10 ~ 50." + Break + z1Text + "5) невозможен." +
           Break + NoFurther},
      {1, "2", "60",
       "Значение числа зубьев на малом шкиве должно быть в интервале 10 ~ 58." + Break + z1Text + "60) невозможен." +
           Break + NoFurther},
  };
  for (const Case& c : cases) {
    headless->Messages.clear();
    EnterTwoModuleDrive(2, 20);
    WhileShown([&](TFormProj& f) {
      user::Select(f.cmbModule, c.module);
      Retype(f.edtReductionRate, c.ratio);
      Retype(f.edtZ1, c.z1);
      // The command is enabled even for values outside the limits; the refusal comes from the
      // click.
      ASSERT_TRUE(f.siCalc.Enabled());
      user::Click(f.siCalc);   // a variant table opened here would find no step and count as unscripted
      EXPECT_EQ(f.edtZ1.Text(), c.z1);
    });
    ASSERT_EQ(Errors().size(), 1u) << c.ratio << " / " << c.z1;
    EXPECT_EQ(Errors()[0], c.message);
  }
}

// A load factor that is not a number in the data file reads as 0: the calculation refuses it
// instead of listing belts of a negative width raised to the smallest standard one.
TEST_F(ProjForm, ALoadFactorOfZeroIsRefusedAtTheCalculation) {
  // Apart from the load factor the inputs are valid, so the command is enabled and only the check
  // of the factor can stop the calculation.
  ReadInputs("inBeltType=1\r\nreP1=0.100\r\nreW1=1000.000\r\nreU=2.000\r\ninZ1=20\r\nreKd=abc\r\n");
  ASSERT_EQ(state.reKd, 0);
  WhileShown([&](TFormProj& f) {
    ASSERT_TRUE(f.siCalc.Enabled());
    user::Click(f.siCalc);   // a variant table opened here would find no step and count as unscripted
  });
  ASSERT_EQ(Errors().size(), 1u);
  EXPECT_EQ(Errors()[0], "Значение коэффициента динамичности нагрузки должно быть больше 0." + Break +
                           "Подбор ремня зубчато-ременной передачи с заданным коэффициентом динамичности нагрузки (0) "
                           "невозможен." + Break + NoFurther);
}

TEST_F(ProjForm, PassingChecksOpenTheVariantTable) {
  EnterTwoModuleDrive(2, 20);
  std::string opened;
  WhileShown([&](TFormProj& f) {
    // Queued before the click, because the click opens the variant table modally and returns only
    // after this step has closed it.
    headless->Then([&](ui::TForm& active) {
      opened = std::string(active.ClassName());
      user::CloseBox(active);
    });
    user::Click(f.siCalc);
    // The project form must be the active one again, not closed along with the variant table.
    EXPECT_EQ(ui::Application.ActiveForm(), &f) << "back in the project form";
  });
  EXPECT_EQ(opened, "TFormResProjCalc");
  EXPECT_TRUE(Errors().empty());
}

// The run looks up in the tables as they were when the form was created: tables removed after it
// are not missed, up to the variant table's belts.
TEST_F(ProjForm, TablesRemovedAfterCreationAreNotMissedByTheRun) {
  const TTempFolder tables;
  CopyTables(tables);
  // The form from SetUp read the build tree; a new one is needed so that the tables in use come
  // from the folder about to be emptied.
  RecreateOver(tables);
  ASSERT_TRUE(form->TablesFound());
  for (const std::string& name : TableNames) std::filesystem::remove(tables.Dir() / name);

  EnterTwoModuleDrive(2, 20);
  // Stays 0 unless the variant table really opens, so the final check covers both its opening and
  // its having belts.
  std::size_t belts = 0;
  WhileShown([&](TFormProj& f) {
    EXPECT_EQ(ModuleItems().size(), 2u);   // 1.5 and 2 mm
    headless->Then([&](ui::TForm& active) {
      if (auto* variants = dynamic_cast<TFormResProjCalc*>(&active)) belts = std::size_t(variants->mdBase.RecordCount());
      user::CloseBox(active);
    });
    user::Click(f.siCalc);
  });
  EXPECT_TRUE(Errors().empty());
  EXPECT_GT(belts, 0u);
}

#ifdef __linux__
// One reading of the tables for the whole run: creating the form reads each once (the check and the
// look-ups after it share it), and nothing after it reads them again, up to the variant table.
TEST_F(ProjForm, TheTablesAreReadOnceWhenTheFormIsCreated) {
  const TTempFolder tables;   // other tests read the build tree's tables at the same time
  CopyTables(tables);
  // The watch starts after the copying, so the opens made by copy_file are not counted.
  TFileOpens opens(tables.Dir());
  ASSERT_TRUE(opens.Watching());
  RecreateOver(tables);
  ASSERT_TRUE(form->TablesFound());
  std::map<std::string, int> once;
  for (const std::string& name : TableNames) once[name] = 1;
  // Take also starts a new count, so the check at the end covers only what happened after the form
  // was created.
  EXPECT_EQ(opens.Take(), once);

  EnterTwoModuleDrive(2, 20);
  std::string opened;
  WhileShown([&](TFormProj& f) {
    // Goes through each kind of look-up: drive parameters for another module, a new module
    // selection, and the belts of the variant table.
    user::Select(f.cmbModule, 1);
    Retype(f.edtPower, "0.2");   // another power: the modules are selected anew
    user::Click(f.sbCalcModule);
    headless->Then([&](ui::TForm& active) {
      opened = std::string(active.ClassName());
      user::CloseBox(active);
    });
    user::Click(f.siCalc);
  });
  EXPECT_EQ(opened, "TFormResProjCalc");
  EXPECT_TRUE(Errors().empty());
  EXPECT_EQ(opens.Take(), (std::map<std::string, int>{}));
}
#endif

TEST_F(ProjForm, ClosingStoresTheSubjectTextAndTheGoMainButtonCloses) {
  state.strSubjectCalc = "Привод\r\n";
  // WhileShown is not used, because its close box would hide whether the button closes the form.
  headless->Then([this](ui::TForm&) {
    // The line break at the end of the stored text is not shown; breaks between lines are kept, as
    // the two-line text below shows.
    EXPECT_EQ(form->memoSubjectCalc.Text(), "Привод");
    user::SelectTab(form->pcMain, 1);
    user::Edit(form->memoSubjectCalc, "Привод конвейера\r\nвариант 2");
    user::Click(form->siGoMain);
  });
  form->ShowModal();
  EXPECT_EQ(headless->UnscriptedModals, 0) << "the button closed the form";
  EXPECT_EQ(state.strSubjectCalc, "Привод конвейера\r\nвариант 2");
  // The page stays where the engineer left it when the form closes; the next showing turns back to
  // the first.
  EXPECT_EQ(form->pcMain.ActivePage(), &form->tsSubjectCalc);
  WhileShown([&](TFormProj& f) { EXPECT_EQ(f.pcMain.ActivePage(), &f.tsPage1) << "every showing starts on page 1"; });
}

}  // namespace
