// The read-data dialog over the headless back end: what it shows when it opens, reloading on
// every change of the name, a name that cannot be opened, OK and Cancel, and the cell colours.
#include <gtest/gtest.h>

#include <filesystem>

#include "dialogs/PX_ReadData.h"
#include "engine/CalcState.h"
#include "ui/headless/Headless.h"
#include "ui/headless/User.h"

namespace {

namespace fs = std::filesystem;
using namespace ui;

// Every test has its own folder, made the module folder through the global strModuleDir, with one
// data file in it. The globals are set before the form is created.
class ReadDataDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    headless_ = &UseHeadless();
    // The running test's name is part of the folder's name, so tests run at the same time in
    // separate processes do not share files.
    dir_ = fs::temp_directory_path() / ("tb_readdata_" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
    // A run that was aborted leaves its folder behind, as TearDown did not run.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    // Joining with an empty path adds the trailing separator, so "x" becomes "x/".
    strModuleDir = (dir_ / "").string();
    Copy("exchange_first.toothedbelt_dat", "default.toothedbelt_dat");
    strDataFileName = "default.toothedbelt_dat";
    form_ = CreateForm<TFormReadData>();
  }
  void TearDown() override {
    // The form goes first, so it does not outlive the files it reads.
    form_.reset();
    fs::remove_all(dir_);
  }
  std::string Copy(const std::string& fixture, const std::string& as) {
    fs::copy_file(fs::path(TB_READDATA_FIXTURES) / fixture, dir_ / as, fs::copy_options::overwrite_existing);
    return (dir_ / as).string();
  }
  // Runs the dialog modally; step acts as the engineer while it is shown.
  TModalResult Show(std::function<void()> step) {
    // The step is queued beforehand because ShowModal returns only once the dialog is closed. For
    // the same reason each step has to end by closing it. The step may refer to the test's local
    // variables, which outlive the call.
    headless_->Then([step](TForm&) { step(); });
    return form_->ShowModal();
  }
  std::string Cell(int row, int column) const { return form_->dbgBase.CellText(row, column); }

  THeadless* headless_ = nullptr;
  fs::path dir_;
  TFormPtr<TFormReadData> form_;
};

TEST_F(ReadDataDialog, OpensWithTheCurrentDataFileInTheLibraryFolder) {
  int rows = 0;
  std::vector<std::string> memo;
  auto result = Show([&] {
    rows = form_->dbgBase.RowCount();
    memo = form_->MemoData.Lines().Items();
    EXPECT_EQ(form_->dbgBase.Row(), 0);
    user::Click(form_->btnCancel);
  });
  EXPECT_EQ(result, mrCancel);
  EXPECT_EQ(form_->SelectedFileName, "");
  EXPECT_EQ(strDataFileName, (dir_ / "default.toothedbelt_dat").string()) << "completed even when cancelled";
  EXPECT_EQ(form_->FilenameEdit.FileName(), strDataFileName);
  EXPECT_EQ(rows, 12);
  EXPECT_EQ(Cell(0, 0), "[---Предмет расчета---]");
  EXPECT_EQ(Cell(4, 0), "Требуемая мощность (кВт)");
  EXPECT_EQ(Cell(4, 1), "2.500");
  // The memo holds the file's lines as they are, "name=value" included, while the table shows name
  // and value in separate columns; hence 12 of both.
  ASSERT_EQ(memo.size(), 12u);
  EXPECT_EQ(memo[6], "Тип ремня=полукруглый");
}

TEST_F(ReadDataDialog, WithoutTheFileTheEditKeepsItsNameAndTheTableStaysEmpty) {
  // The form already exists here, so this passes only if the name is read when the dialog is
  // shown.
  strDataFileName = "other.toothedbelt_dat";
  Show([&] { user::CloseBox(*form_); });
  // The capital D tells the edit's own initial text from the file "default.toothedbelt_dat" that
  // SetUp copied.
  EXPECT_EQ(form_->FilenameEdit.Text(), "Default.toothedbelt_dat");
  EXPECT_EQ(form_->dbgBase.RowCount(), 0);
  EXPECT_EQ(strDataFileName, (dir_ / "other.toothedbelt_dat").string());
}

TEST_F(ReadDataDialog, ANameThatCannotBeOpenedKeepsWhatWasShown) {
  // "def" is only the beginning of an existing file's name, as when a name is half typed, so
  // opening it fails.
  const std::string partial = (dir_ / "def").string(), other = Copy("calcdata_last.toothedbelt_dat", "b.toothedbelt_dat");
  int rowsAfterFailure = 0, rowsAfterBrowse = 0;
  std::string memoAfterFailure;
  // The answer must be waiting before Browse is called, which takes it in place of the user's
  // choice.
  headless_->DialogAnswers.push_back(other);
  Show([&] {
    user::Paste(form_->FilenameEdit, partial);
    rowsAfterFailure = form_->dbgBase.RowCount();
    memoAfterFailure = form_->MemoData.Lines()[0];
    user::Browse(form_->FilenameEdit);
    rowsAfterBrowse = form_->dbgBase.RowCount();
    user::Key(*form_, vkEscape);
  });
  // Exactly one message: neither the browsed file nor closing with Escape may add another.
  ASSERT_EQ(headless_->Messages.size(), 1u);
  EXPECT_EQ(headless_->Messages[0].Text, "Cannot open file " + partial);
  EXPECT_EQ(rowsAfterFailure, 12);
  EXPECT_EQ(memoAfterFailure, "[---Предмет расчета---]");
  EXPECT_EQ(rowsAfterBrowse, 5) << "the file picked in the browse dialog";
  EXPECT_EQ(Cell(1, 0), "Редуктор");
}

TEST_F(ReadDataDialog, OkGivesTheNameWithoutItsQuotes) {
  const std::string spaced = Copy("one_line.toothedbelt_dat", "my data.toothedbelt_dat");
  auto result = Show([&] {
    // The quotes must not hinder loading either: the single row appears while they are still in
    // the edit.
    user::Paste(form_->FilenameEdit, "\"" + spaced + "\"");
    EXPECT_EQ(form_->dbgBase.RowCount(), 1);
    user::Key(*form_, vkReturn);
  });
  EXPECT_EQ(result, mrOk);
  EXPECT_EQ(form_->SelectedFileName, spaced);
}

TEST_F(ReadDataDialog, SectionRowsAreBlueAndYellowWhenSelected) {
  const TColor blue = RGBColor(0, 0, 255), yellow = RGBColor(255, 255, 0);
  std::vector<TColor> colours;
  Show([&] {
    auto& grid = form_->dbgBase;
    colours.push_back(grid.CellParams(0, 0).Font.Color);   // section row, selected
    colours.push_back(grid.CellParams(1, 1).Font.Color);   // text row
    // Moving the selection from row 0 to row 1 gives all four cases: a section row selected and
    // not, a text row not selected and selected. The results are collected in the order yellow,
    // window text, blue, highlight text.
    user::SelectRow(grid, 1);
    colours.push_back(grid.CellParams(0, 1).Font.Color);
    colours.push_back(grid.CellParams(1, 0).Font.Color);
    user::Click(form_->btnCancel);
  });
  EXPECT_EQ(colours, (std::vector<TColor>{yellow, clWindowText, blue, clHighlightText}));
}

}  // namespace
