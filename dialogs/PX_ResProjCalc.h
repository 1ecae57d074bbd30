#pragma once
// The variant table: every admissible belt for the project form's inputs, one row per candidate
// belt tooth count, sortable by one column; the engineer previews a row, saves the inputs, goes
// back, or finishes the calculation with the chosen row.
#include "engine/BeltSession.h"
#include "ui/DBGrid.h"
#include "ui/Dialogs.h"
#include "ui/Forms.h"
#include "ui/MemoryData.h"
#include "ui/Menus.h"
#include "ui/SpeedBar.h"
#include "ui/StdCtrls.h"

class TRunWindow;

class TFormResProjCalc : public ui::TForm {
 public:
  // runWindow: the window that runs the calculation; viewing, writing and finishing go through it,
  // and without one (a table on its own) they do nothing.
  explicit TFormResProjCalc(TRunWindow* runWindow = nullptr);
  std::string_view ClassName() const override { return "TFormResProjCalc"; }

  ui::TSpeedBar& SpeedBar;
  ui::TSpeedItem& siViewResult;
  ui::TSpeedItem& siWriteData;
  ui::TSpeedItem& siGoMain;
  ui::TSpeedItem& siCalcOk;
  ui::TLabel& lblZ1;
  ui::TLabel& lblZ1Val;
  ui::TLabel& lblD1;
  ui::TLabel& lblD1Val;
  ui::TLabel& Label1;
  ui::TLabel& lblZ2Val;
  ui::TLabel& Label2;
  ui::TLabel& lblD2Val;
  ui::TRxMemoryData& mdBase;
  ui::TDataSource& dsBase;
  ui::TDBGridEh& DBGrid;
  ui::TPopupMenu& pmGrid;
  ui::TMenuItem& miCopyTable;
  ui::TMenuItem& miSaveDrawing;
  ui::TSaveDialog& SaveDrawingDialog;
  ui::TMenuItem& miSaveModel;
  ui::TSaveDialog& SaveModelDialog;

  void FormCreate(ui::TComponent& sender);
  void FormShow(ui::TComponent& sender);
  void DBGridKeyDown(ui::TComponent& sender, std::uint16_t& key, ui::TShiftState shift);
  void DBGridTitleBtnClick(ui::TComponent& sender, int column, ui::TColumnEh& col);
  void DBGridSortMarkingChanged(ui::TComponent& sender);
  void DBGridGetCellParams(ui::TComponent& sender, ui::TColumnEh& column, ui::TFont& font, ui::TColor& background,
                           ui::TGridDrawState state);
  void btnViewResultClick(ui::TComponent& sender);
  void btnWriteDataClick(ui::TComponent& sender);
  void siGoMainClick(ui::TComponent& sender);
  void btnCalcOkClick(ui::TComponent& sender);
  void miCopyTableClick(ui::TComponent& sender);
  // The drawing of the current row's drive as a DXF file named in a save dialog.
  void miSaveDrawingClick(ui::TComponent& sender);
  // Its 3D model (both pulleys and the belt in mesh) as a STEP file named in a save dialog.
  void miSaveModelClick(ui::TComponent& sender);

 private:
  bool HasRows() const;
  // The save dialog opened on the name offered beside the exchange file; false when cancelled.
  bool ChooseDriveFile(ui::TSaveDialog& dialog, const std::string& name) const;
  TBeltVariant CurrentVariant() const;
  void CopyChosenVariant();

  TRunWindow* FRunWindow;
  TBeltPulleys FPulleys;
};
