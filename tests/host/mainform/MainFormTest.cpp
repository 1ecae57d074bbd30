// The main window through the headless back end, with the real project form over the standard
// tables of the build tree: write enablement, the commands and their file names, the subject text
// written while the project form is open, and the order in which a finished run closes the windows.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "dialogs/PX_Proj.h"
#include "dialogs/Run.h"
#include "dialogs/PX_ReadData.h"
#include "dialogs/PX_ResProjCalc.h"
#include "engine/CalcState.h"
#include "host/files/DataFiles.h"
#include "host/mainform/PX_Main.h"
#include "report/Report.h"
#include "tests/support/ErrorBoxes.h"
#include "tests/support/TempFolder.h"
#include "ui/headless/Headless.h"
#include "ui/headless/User.h"

namespace {

// Drives the main window and the project form it owns with scripted user actions on a back end
// without real windows, and checks the shared state, the dialogs that were logged and the files
// that were written. The fixture fills the state with inputs unlike the defaults, creates the main
// form and points the two globals at the live forms. A test queues its steps before it shows the
// main window, because showing blocks; each step then runs inside the loop of the window that is
// on top. The state and the run outlive each test, so a test sets whatever values it depends on.
TCalcState state;
TRun run{state};
// Neither pointer owns its form. They are globals so that steps without a capture can reach the
// forms, and they are valid only between the fixture's constructor and destructor.
TMainForm* MainForm = nullptr;
TFormProj* FormProj = nullptr;

namespace user = ui::user;
namespace fs = std::filesystem;

class MainFormTest : public ::testing::Test {
 protected:
  MainFormTest() : headless(ui::UseHeadless()) {
    // Must be set before the form is created, since the project form looks for its tables at
    // creation. The path ends with a separator and starts from the working folder, so the tests
    // have to run in the build tree.
    state.strModuleDir = fs::current_path().string() + char(fs::path::preferred_separator);
    state.strSubjectCalc = "Привод конвейера\r\n";
    // Each value differs from the one a reset gives, for example 1.6 against 1.0 for reKd and 2
    // against 1 for inBeltType, so a field the reset forgot would show.
    state.reP1 = 5, state.reW1 = 700, state.reU = 3, state.inZ1 = 20, state.reKd = 1.6, state.inBeltType = 2, state.inRollersInside = 2, state.inRollerOutside = 1;
    mainForm = ui::CreateForm<TMainForm>(run);
    MainForm = mainForm.get();
    // The project form belongs to the main form, so this pointer has to be taken again whenever
    // the main form is created anew.
    FormProj = &MainForm->ProjectForm();
  }
  ~MainFormTest() override {
    FormProj = nullptr;
    mainForm.reset();
    MainForm = nullptr;
  }

  // Shows the main window; the steps run in turn inside the modal loops, then Alt+X ends the run.
  void Run(const std::vector<ui::THeadless::TStep>& steps) {
    // All steps are queued first because ShowModal returns only after the window has closed.
    for (const auto& step : steps) headless.Then(step);
    // The added last step needs the main window on top again, so a script has to close every
    // window it opened. A failed assertion leaves only this lambda, not the test.
    headless.Then([](ui::TForm& active) {
      ASSERT_EQ(&active, MainForm);
      user::Key(active, 'X', {.Alt = true});
    });
    MainForm->ShowModal();
    // The two counters catch a script that does not match the windows: steps left over after the
    // main window closed, or a modal window that no step was meant for.
    EXPECT_EQ(headless.PendingSteps(), 0u);
    EXPECT_EQ(headless.UnscriptedModals, 0);
  }

  // A step on the main window that opens the project form and a step on that form that closes it.
  static ui::THeadless::TStep OpenProject() {
    // The click opens the project form, so the step queued next runs in that form's loop.
    return [](ui::TForm&) { user::Click(MainForm->btnStrCalc); };
  }
  static ui::THeadless::TStep OnProject(std::function<void(TFormProj&)> act) {
    // The action is copied into the step, which runs long after this call has returned. Anything
    // the action captures by reference must live until the main window has closed.
    return [act](ui::TForm& active) {
      ASSERT_EQ(&active, FormProj);
      act(*FormProj);
    };
  }

  // Only forms a name in the test's own folder; no file is created, so the name also serves for
  // files that must not exist.
  std::string Path(const std::string& name) const { return folder.File(name); }

  ui::THeadless& headless;
  ui::TFormPtr<TMainForm> mainForm;
  TTempFolder folder;
};

TEST_F(MainFormTest, CreationResetsTheInputsOnlyAndTakesTheDefaultDataFileName) {
  EXPECT_FALSE(MainForm->miWrite.Enabled());
  EXPECT_FALSE(run.ResultReady);
  // The default name carries no folder.
  EXPECT_EQ(state.strDataFileName, "default.toothedbelt_dat");
  EXPECT_EQ(state.reP1, 0);
  EXPECT_EQ(state.reW1, 0);
  EXPECT_EQ(state.reU, 0);
  EXPECT_EQ(state.inZ1, 0);
  EXPECT_EQ(state.reKd, 1.0);
  EXPECT_EQ(state.inBeltType, 1);
  EXPECT_EQ(state.inRollersInside, 0);
  EXPECT_EQ(state.inRollerOutside, 0);
  EXPECT_EQ(state.strSubjectCalc, "Привод конвейера\r\n");
}

TEST_F(MainFormTest, WindowMenuAndSaveDialogAreAsDesigned) {
  EXPECT_EQ(MainForm->Caption(), "Расчеты зубчато-ременной передачи");
  EXPECT_EQ(MainForm->ClientWidth(), 630);
  EXPECT_EQ(MainForm->ClientHeight(), 364);
  EXPECT_EQ(MainForm->HelpContext, 701);
  EXPECT_TRUE(MainForm->BorderIcons.Minimize);
  EXPECT_FALSE(MainForm->BorderIcons.Maximize);
  EXPECT_FALSE(MainForm->IconResource.empty());
  EXPECT_FALSE(MainForm->Image1.Picture().Empty());
  EXPECT_EQ(MainForm->btnStrCalc.Bounds(), (ui::TRect{481, 13, 144, 37}));
  EXPECT_EQ(MainForm->Image1.Bounds(), (ui::TRect{1, 1, 469, 354}));   // fills the panel inside its bevel
  EXPECT_EQ(MainForm->RxLabel1.Font().Height(), 37);

  // Flattens the menu to one line per item, with subitems indented by two blanks, so that a single
  // comparison covers names, captions, shortcuts and order. An item without a shortcut keeps the
  // blank in front of it, as in "  miNew Новый расчет ".
  std::vector<std::string> menu;
  for (const ui::TMenuItem* item : MainForm->MainMenu1.Items().Items()) {
    menu.push_back(item->Name() + " " + item->Caption());
    for (const ui::TMenuItem* sub : item->Items())
      menu.push_back("  " + sub->Name() + " " + sub->Caption() + " " + ui::ShortCutToText(sub->ShortCut()));
  }
  EXPECT_EQ(menu, (std::vector<std::string>{"miIsData Исходные данные", "  miNew Новый расчет ", "  miRead Чтение F3",
                                            "  miWrite Запись F5", "  N4 - ", "  miExit Выход Alt+X"}));

  const ui::TSaveDialog& d = MainForm->SaveDialog;
  EXPECT_EQ(d.Title, "Запись исходных данных");
  // Given without a dot; the extension test below expects "drive" to become
  // "drive.toothedbelt_dat".
  EXPECT_EQ(d.DefaultExt, "toothedbelt_dat");
  EXPECT_EQ(d.Filter, "Файлы данных (*.toothedbelt_dat)|*.toothedbelt_dat");
  EXPECT_TRUE(d.Options.OverwritePrompt);
  EXPECT_TRUE(d.Options.HideReadOnly);
}

// Writing opens with "Новый расчет" or the first return from the project form, and stays open;
// before that F5 does nothing, while the project form's write button works all the same.
TEST_F(MainFormTest, WriteOpensAfterNewCalculationOrTheProjectForm) {
  struct TCase {
    const char* Name;
    std::vector<ui::THeadless::TStep> Steps;
  };
  const std::vector<TCase> cases{
      {"nothing", {}},
      {"new calculation", {[](ui::TForm&) { user::Click(MainForm->miNew); }}},
      {"project form", {OpenProject(), OnProject([](TFormProj& f) { user::Click(f.siGoMain); })}},
      {"project form write button",
       {OpenProject(), OnProject([](TFormProj& f) { user::Click(f.siWriteData); }),
        OnProject([](TFormProj& f) { user::CloseBox(f); })}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    headless.DialogTitles.clear();
    headless.DialogAnswers.clear();
    // The cases share one main form, so writing is closed by hand; otherwise the second case would
    // leave it open for the next ones.
    MainForm->miWrite.SetEnabled(false);
    std::vector<ui::THeadless::TStep> steps = c.Steps;
    // F5 comes after the steps of the case and before the Alt+X that Run adds, so it always meets
    // the main window.
    steps.push_back([](ui::TForm& active) { user::Key(active, ui::vkF5); });
    Run(steps);
    const bool opened = std::string(c.Name) != "nothing";
    EXPECT_EQ(MainForm->miWrite.Enabled(), opened);
    // The logged titles count the save dialogs. The write button case expects two: one from the
    // button on the project form and one from F5 afterwards, since leaving by the close box opens
    // writing as well. The other opened cases expect only the one from F5.
    const std::size_t writes = std::string(c.Name) == "project form write button" ? 2 : opened ? 1 : 0;
    EXPECT_EQ(headless.DialogTitles, std::vector<std::string>(writes, "Запись исходных данных"));
  }
}

TEST_F(MainFormTest, NewCalculationResetsInputsAndSubjectButKeepsResults) {
  run.ResultReady = true;
  // A result, not an input, so it has to survive the command.
  state.reA = 412.346;
  Run({OpenProject(), OnProject([](TFormProj& f) {
         user::Edit(f.memoSubjectCalc, "Редуктор");
         user::Click(f.siGoMain);
       }),
       [](ui::TForm&) {
         // Set just before the click, so that the zeros checked at the end can only come from the
         // command. The memo has to be empty at once, while the project form is still closed.
         state.reP1 = 2;
         state.inRollersInside = 1;
         user::Click(MainForm->miNew);
         EXPECT_EQ(FormProj->memoSubjectCalc.Text(), "");
       },
       OpenProject(), OnProject([](TFormProj& f) {
         // The second visit shows that the controls follow the reset, and leaving it must not
         // bring old values back into the state.
         EXPECT_EQ(f.cmbBeltToothProfile.ItemIndex(), 0);
         EXPECT_FALSE(f.chbRollersInside.Checked());
         EXPECT_FALSE(f.cmbModule.Enabled());
         EXPECT_EQ(f.memoSubjectCalc.Text(), "");
         user::Click(f.siGoMain);
       })});
  EXPECT_FALSE(run.ResultReady);
  EXPECT_EQ(state.reP1, 0);
  EXPECT_EQ(state.inRollersInside, 0);
  EXPECT_EQ(state.strSubjectCalc, "");
  EXPECT_EQ(state.reA, 412.346);
}

// The save dialog offers the current data file name; a name typed without extension gets it, and
// the full name becomes the current one. A cancelled dialog writes nothing and keeps the name.
TEST_F(MainFormTest, WriteCommandNamesTheFileThroughTheSaveDialog) {
  const std::string typed = Path("drive"), full = typed + ".toothedbelt_dat";
  std::vector<std::string> offered;
  ui::TComponent& sender = MainForm->miWrite;
  // One answer for each call: cancelled, a name without extension, a full name.
  headless.DialogAnswers = {std::nullopt, typed, Path("other.toothedbelt_dat")};
  for (int i = 0; i < 3; ++i) {
    // The handler is called directly, so it runs although the menu item is still disabled after
    // creation.
    ui::Application.Guard([&] { MainForm->miWriteClick(sender); });
    // After the cancelled call this is the name that was offered, after the others the name with
    // its extension.
    offered.push_back(MainForm->SaveDialog.FileName);
  }
  EXPECT_EQ(offered, (std::vector<std::string>{"default.toothedbelt_dat", full, Path("other.toothedbelt_dat")}));
  EXPECT_EQ(state.strDataFileName, Path("other.toothedbelt_dat"));
  EXPECT_TRUE(fs::exists(full));
  EXPECT_FALSE(fs::exists(typed));
  // The default name has no folder, so a write after the cancelled dialog would have landed in the
  // working folder.
  EXPECT_FALSE(fs::exists("default.toothedbelt_dat"));
  EXPECT_EQ(headless.Messages.size(), 0u);
}

// Writing from the open project form takes the subject as the engineer has just edited it and
// leaves the memo untouched.
TEST_F(MainFormTest, WritingWhileTheProjectFormIsOpenKeepsTheSubjectEdits) {
  const std::string file = Path("subject.toothedbelt_dat");
  // Has an empty line inside and no line break at the end. The file gives back the empty line and
  // adds a final line break, as the last check expects.
  const std::string edited = "Привод конвейера\r\nлента 800 мм\r\n\r\nвторая смена";
  headless.DialogAnswers = {file};
  Run({OpenProject(), OnProject([&](TFormProj& f) {
         user::Edit(f.memoSubjectCalc, edited);
         user::Click(f.siWriteData);
         EXPECT_EQ(f.memoSubjectCalc.Text(), edited);
         user::Click(f.siGoMain);
       })});
  // Cleared so that the text compared below must come from the file.
  state.strSubjectCalc.clear();
  ReadDataFile(state, file);
  EXPECT_EQ(state.strSubjectCalc, "Привод конвейера\r\nлента 800 мм\r\n\r\nвторая смена\r\n");
}

TEST_F(MainFormTest, ReadCommandTakesAnExistingConfirmedFileOnly) {
  const std::string file = Path("read.toothedbelt_dat");
  state.reP1 = 7.5;
  WriteDataFile(state, file, "Из файла");
  struct TCase {
    const char* Name;
    std::string Typed;
    bool Confirm;
    bool Reads;
  };
  const std::vector<TCase> cases{{"cancelled", file, false, false},
                                 {"no such file", Path("missing.toothedbelt_dat"), true, false},
                                 {"existing file", file, true, true}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // Put back for each case, with values unlike those in the file, so that an unwanted read shows
    // in all three fields.
    state.reP1 = 3;
    state.strSubjectCalc = "Прежний\r\n";
    state.strDataFileName = Path("before.toothedbelt_dat");
    Run({[](ui::TForm&) { user::Key(*MainForm, ui::vkF3); },
         [&](ui::TForm& active) {
           // The cast to a reference throws if another form is on top.
           auto& dialog = dynamic_cast<TFormReadData&>(active);
           user::Paste(dialog.FilenameEdit, c.Typed);   // a name of no file is reported as it is typed
           // The cast gives both branches the common type TControl; the two buttons need not share
           // a class.
           ui::TControl& button = c.Confirm ? static_cast<ui::TControl&>(dialog.btnOk) : dialog.btnCancel;
           user::Click(button);
         }});
    EXPECT_EQ(state.reP1, c.Reads ? 7.5 : 3);
    EXPECT_EQ(state.strSubjectCalc, c.Reads ? "Из файла\r\n" : "Прежний\r\n");
    EXPECT_EQ(state.strDataFileName, c.Reads ? file : Path("before.toothedbelt_dat"));
    // Reading a file does not open writing, not even when it succeeds.
    EXPECT_FALSE(MainForm->miWrite.Enabled());
  }
}

// A finished calculation closes the variant table, the project form and the main window in that
// order; closing without finishing reports no result.
TEST_F(MainFormTest, FinishingClosesTheWindowsInTurnAndOnlyThenReportsAResult) {
  std::vector<std::string> closed;
  // Puts a logging handler in front of the form's own OnClose and then calls the old one, so the
  // form still closes as it normally would.
  auto record = [&closed](ui::TForm& form) {
    auto previous = form.OnClose;
    form.OnClose = [&closed, previous, &form](ui::TComponent& s, ui::TCloseAction& a) {
      closed.push_back(std::string(form.ClassName()));
      if (previous) previous(s, a);
    };
  };
  record(*MainForm);
  record(*FormProj);
  run.ExchangeFileName = Path("run.tas");
  state.reP1 = 0.1, state.reW1 = 1000;
  // Queued by hand instead of through Run, whose closing Alt+X would find no window: here the main
  // window has to close by itself.
  headless.Then([](ui::TForm&) { user::Click(MainForm->btnStrCalc); });
  headless.Then([](ui::TForm& active) {
    ASSERT_EQ(&active, FormProj);
    user::Type(FormProj->edtReductionRate, "2");
    user::Type(FormProj->edtZ1, "20");
    user::Click(FormProj->siCalc);
  });
  headless.Then([&](ui::TForm& active) {
    auto& table = dynamic_cast<TFormResProjCalc&>(active);
    // The variant table exists only once the calculation has opened it, so its handler is wrapped
    // here.
    record(table);
    user::Click(table.siCalcOk);
  });
  MainForm->ShowModal();
  EXPECT_EQ(headless.UnscriptedModals, 0);
  EXPECT_EQ(closed, (std::vector<std::string>{"TFormResProjCalc", "TFormProj", "TMainForm"}));
  EXPECT_TRUE(run.ResultReady);
  EXPECT_TRUE(fs::exists(run.ExchangeFileName));
}

TEST_F(MainFormTest, ClosingAfterViewingAVariantEndsTheRunWithoutAResult) {
  for (const bool closeBox : {false, true}) {
    SCOPED_TRACE(closeBox ? "close box" : "Alt+X");
    // The name is set so that a missing file proves that nothing was written, not that there was
    // no name to write to.
    run.ExchangeFileName = Path("none.tas");
    state.reP1 = 0.1, state.reW1 = 1000, state.reU = 2, state.inZ1 = 20;
    headless.Previews.clear();
    headless.Then([](ui::TForm&) { user::Click(MainForm->btnStrCalc); });
    headless.Then([](ui::TForm&) { user::Click(FormProj->siCalc); });
    headless.Then([](ui::TForm& active) {
      auto& table = dynamic_cast<TFormResProjCalc&>(active);
      user::Click(table.siViewResult);
      // One click leaves both the table and the project form: the next step already expects the
      // main window.
      user::Click(table.siGoMain);
    });
    headless.Then([closeBox](ui::TForm& active) {
      ASSERT_EQ(&active, MainForm);
      closeBox ? user::CloseBox(active) : user::Key(active, 'X', {.Alt = true});
    });
    MainForm->ShowModal();
    EXPECT_EQ(headless.UnscriptedModals, 0);
    EXPECT_FALSE(run.ResultReady);
    EXPECT_FALSE(fs::exists(run.ExchangeFileName));
    // The view went to the back end's preview: one report, of the row just chosen.
    ASSERT_EQ(headless.Previews.size(), 1u);
    ASSERT_FALSE(headless.Previews[0].Pages.empty());
    // The page must show the belt sign and the inZp that viewing left in the state.
    const std::string page = PageText(headless.Previews[0].Pages[0]);
    EXPECT_NE(page.find(state.strBeltSign), std::string::npos);
    EXPECT_NE(page.find(std::to_string(state.inZp)), std::string::npos) << state.inZp;
  }
}

TEST_F(MainFormTest, ProjectCommandDoesNothingWithoutTheTables) {
  // The form of the fixture has already found its tables, so it is replaced by one created over an
  // empty folder.
  mainForm.reset();
  headless.Messages.clear();
  state.strModuleDir = folder.Dir().string() + char(fs::path::preferred_separator);
  mainForm = ui::CreateForm<TMainForm>(run);
  MainForm = mainForm.get();
  FormProj = &MainForm->ProjectForm();
  ASSERT_FALSE(FormProj->TablesFound());
  // The one error comes from creating the form; the command has not run yet.
  EXPECT_EQ(ErrorTexts(headless).size(), 1u);
  // No project form may open here, since the Alt+X step that follows requires the main window on
  // top.
  Run({[](ui::TForm&) { user::Click(MainForm->btnStrCalc); }});
  EXPECT_FALSE(MainForm->miWrite.Enabled());
}

TEST_F(MainFormTest, F1ShowsTheMainWindowTopic) {
  ui::Application.HelpFile = "Torvs.Hlp";
  Run({[](ui::TForm& active) { user::Key(active, ui::vkF1); }});
  EXPECT_EQ(headless.HelpRequests, (std::vector<std::pair<std::string, int>>{{"Torvs.Hlp", 701}}));
}

}  // namespace
