#pragma once
// The read-data dialog: the engineer picks a calculation data file and looks at its contents,
// the keys shown as readable labels, before the main window reads it.
#include <string>

#include "dialogs/ReadDataText.h"
#include "engine/CalcState.h"
#include "ui/DBGrid.h"
#include "ui/FileNameEdit.h"
#include "ui/Forms.h"
#include "ui/MemoryData.h"
#include "ui/StdCtrls.h"

class TFormReadData : public ui::TForm {
 public:
  // state: its data file is the one offered first, in the library's folder unless it names a folder.
  explicit TFormReadData(TCalcState& state);
  std::string_view ClassName() const override { return "TFormReadData"; }

  ui::TFilenameEdit& FilenameEdit;
  ui::TMemo& MemoData;
  ui::TDBGridEh& dbgBase;
  ui::TButton& btnOk;
  ui::TButton& btnCancel;
  ui::TRxMemoryData& mdBase;
  ui::TDataSource& dsBase;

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
  TCalcState& FState;
};
