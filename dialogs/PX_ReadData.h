#pragma once
// The read-data dialog: the engineer picks a calculation data file and looks at its contents,
// the keys shown as readable labels, before the main window reads it.
#include <string>

#include "dialogs/ReadDataText.h"
#include "engine/CalcState.h"
#include "ui/DBGrid.h"
#include "ui/FileNameEdit.h"
#include "ui/Forms.h"
#include "ui/StdCtrls.h"

class TFormReadData : public ui::TForm, private ui::TGridRows {
 public:
  // state: its data file is the one offered first, in the library's folder unless it names a folder.
  explicit TFormReadData(TCalcState& state);
  std::string_view ClassName() const override { return "TFormReadData"; }

  ui::TFilenameEdit& FilenameEdit;
  ui::TDBGridEh& dbgBase;        // reads its rows from the view, one record a line when drawn
  ui::TButton& btnOk;
  ui::TButton& btnCancel;

  // The working text of the file shown, with where each line starts.
  const TReadDataView& View() const { return FView; }

  // The file confirmed with OK (no surrounding quotes); empty otherwise.
  std::string SelectedFileName;

  void FormShow(ui::TComponent& sender);
  // Reloads the file the edit names; a file that cannot be read throws "Cannot open file <name>"
  // and leaves the working text and the table as they were.
  void FilenameEditChange(ui::TComponent& sender);
  void btnOkClick(ui::TComponent& sender);
  void dbgBaseGetCellParams(ui::TComponent& sender, ui::TColumnEh& column, ui::TFont& font,
                            ui::TColor& background, ui::TGridDrawState state);

 private:
  int RowCount() const override { return int(FView.LineCount()); }
  std::string CellText(int row, const std::string& fieldName) const override;

  TCalcState& FState;
  TReadDataView FView{std::string()};
};
