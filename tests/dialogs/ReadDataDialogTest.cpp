// The read-data dialog over the headless back end: what it shows when it opens, reloading on
// every change of the name, a name that cannot be opened, OK and Cancel, and the cell colours.
#include <gtest/gtest.h>

#include <filesystem>

#include "dialogs/PX_ReadData.h"
#include "engine/CalcState.h"
#include "ui/headless/Headless.h"
#include "ui/headless/User.h"
#include "tests/support/TempFolder.h"

namespace {

// Drives the read-data dialog through a scripted headless user and checks what it shows and hands
// back. Each test starts from a fresh temporary folder holding one known data file, with the
// shared calculation state pointing at it, and a newly created form. The test's step runs while
// the dialog is modal and must close it, since the modal call returns only then. Results are
// checked partly inside the step and partly afterwards, while the fixture still owns the form.
TCalcState state;

namespace fs = std::filesystem;
using namespace ui;

class ReadDataDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    FHeadless = &UseHeadless();
    // Joining an empty name leaves a trailing separator, so a bare file name can be appended
    // directly.
    state.strModuleDir = (FDir / "").string();
    Copy("exchange_first.toothedbelt_dat", "default.toothedbelt_dat");
    state.strDataFileName = "default.toothedbelt_dat";
    // The form comes last because it is built on the state filled in above.
    FForm = CreateForm<TFormReadData>(state);
  }
  void TearDown() override { FForm.reset(); }
  // Puts a fixture into the test's folder under another name and returns its full path; an
  // existing file of that name is replaced.
  std::string Copy(const std::string& fixture, const std::string& as) {
    fs::copy_file(fs::path(TB_READDATA_FIXTURES) / fixture, FDir / as, fs::copy_options::overwrite_existing);
    return (FDir / as).string();
  }
  // Runs the dialog modally; step acts as the engineer while it is shown.
  TModalResult Show(std::function<void()> step) {
    // The step has to be queued before ShowModal, which blocks until the dialog closes.
    FHeadless->Then([step](TForm&) { step(); });
    return FForm->ShowModal();
  }
  std::string Cell(int row, int column) const { return FForm->dbgBase.CellText(row, column); }

  THeadless* FHeadless = nullptr;
  TTempFolder FFolder;
  // Initialised from FFolder, so it must stay declared after it.
  fs::path FDir = FFolder.Dir();
  TFormPtr<TFormReadData> FForm;
};

TEST_F(ReadDataDialog, OpensWithTheCurrentDataFileInTheLibraryFolder) {
  int rows = 0;
  std::vector<std::string> lines;
  auto result = Show([&] {
    rows = FForm->dbgBase.RowCount();
    for (std::size_t i = 0; i < FForm->View().LineCount(); ++i) lines.emplace_back(FForm->View().Line(i));
    EXPECT_EQ(FForm->dbgBase.Row(), 0);
    user::Click(FForm->btnCancel);
  });
  EXPECT_EQ(result, mrCancel);
  EXPECT_EQ(FForm->SelectedFileName, "");
  // The bare name set in SetUp has become a full path.
  EXPECT_EQ(state.strDataFileName, (FDir / "default.toothedbelt_dat").string()) << "completed even when cancelled";
  EXPECT_EQ(FForm->FilenameEdit.FileName(), state.strDataFileName);
  EXPECT_EQ(rows, 12);
  EXPECT_EQ(Cell(0, 0), "[---Предмет расчета---]");
  // Rows count from 0: subject heading, two subject lines and inputs heading take 0 to 3, so the
  // first input is row 4.
  EXPECT_EQ(Cell(4, 0), "Требуемая мощность (кВт)");
  EXPECT_EQ(Cell(4, 1), "2.500");
  ASSERT_EQ(lines.size(), 12u);
  EXPECT_EQ(lines[6], "Тип ремня=полукруглый");
}

TEST_F(ReadDataDialog, WithoutTheFileTheEditKeepsItsNameAndTheTableStaysEmpty) {
  // No such file is copied; the folder holds only the default one.
  state.strDataFileName = "other.toothedbelt_dat";
  Show([&] { user::CloseBox(*FForm); });
  EXPECT_EQ(FForm->FilenameEdit.Text(), "Default.toothedbelt_dat");
  EXPECT_EQ(FForm->dbgBase.RowCount(), 0);
  EXPECT_EQ(state.strDataFileName, (FDir / "other.toothedbelt_dat").string());
}

TEST_F(ReadDataDialog, ANameThatCannotBeOpenedKeepsWhatWasShown) {
  const std::string partial = (FDir / "def").string(), other = Copy("calcdata_last.toothedbelt_dat", "b.toothedbelt_dat");
  int rowsAfterFailure = 0, rowsAfterBrowse = 0;
  std::string lineAfterFailure;
  // Queued ahead of the step, since Browse takes its answer from here.
  FHeadless->DialogAnswers.push_back(other);
  Show([&] {
    // "def" is only the beginning of an existing name, as when a name is half typed.
    user::Paste(FForm->FilenameEdit, partial);
    rowsAfterFailure = FForm->dbgBase.RowCount();
    lineAfterFailure = FForm->View().Line(0);
    user::Browse(FForm->FilenameEdit);
    rowsAfterBrowse = FForm->dbgBase.RowCount();
    user::Key(*FForm, vkEscape);
  });
  // Stops the test here if there is no message, as the next line indexes the first one.
  ASSERT_EQ(FHeadless->Messages.size(), 1u);
  EXPECT_EQ(FHeadless->Messages[0].Text, "Cannot open file " + partial);
  EXPECT_EQ(rowsAfterFailure, 12);
  EXPECT_EQ(lineAfterFailure, "[---Предмет расчета---]");
  EXPECT_EQ(rowsAfterBrowse, 5) << "the file picked in the browse dialog";
  EXPECT_EQ(Cell(1, 0), "Редуктор");
}

TEST_F(ReadDataDialog, OkGivesTheNameWithoutItsQuotes) {
  const std::string spaced = Copy("one_line.toothedbelt_dat", "my data.toothedbelt_dat");
  auto result = Show([&] {
    // The single row shows that the quoted name was opened too, not just stripped on OK.
    user::Paste(FForm->FilenameEdit, "\"" + spaced + "\"");
    EXPECT_EQ(FForm->dbgBase.RowCount(), 1);
    user::Key(*FForm, vkReturn);
  });
  EXPECT_EQ(result, mrOk);
  EXPECT_EQ(FForm->SelectedFileName, spaced);
}

TEST_F(ReadDataDialog, SectionRowsAreBlueAndYellowWhenSelected) {
  const TColor blue = RGBColor(0, 0, 255), yellow = RGBColor(255, 255, 0);
  std::vector<TColor> colours;
  Show([&] {
    auto& grid = FForm->dbgBase;
    colours.push_back(grid.CellParams(0, 0).Font.Color);   // section row, selected
    colours.push_back(grid.CellParams(1, 1).Font.Color);   // text row
    // Moving the selection from row 0 to row 1 swaps the roles, so both kinds of row are seen
    // selected and unselected.
    user::SelectRow(grid, 1);
    colours.push_back(grid.CellParams(0, 1).Font.Color);
    colours.push_back(grid.CellParams(1, 0).Font.Color);
    user::Click(FForm->btnCancel);
  });
  EXPECT_EQ(colours, (std::vector<TColor>{yellow, clWindowText, blue, clHighlightText}));
}

}  // namespace
