#pragma once
// The project input form: power, speed, tooth profile, idler rollers, load dynamic factor, module,
// ratio and small-pulley tooth count, and the subject text. Every edit goes into the run's
// calculation state at once; the form has the run's calculation object read the tables, select the
// modules and check the ranges, and opens the variant table.
#include <string>

#include "dialogs/NumEdit.h"
#include "ui/ComCtrls.h"
#include "ui/ExtCtrls.h"
#include "ui/Forms.h"
#include "ui/SpeedBar.h"
#include "ui/StdCtrls.h"

class TRun;
class TRunWindow;

class TFormProj : public ui::TForm {
 public:
  // runWindow: the window that shows this form and runs the calculation, none for the form alone.
  explicit TFormProj(TRun& run, TRunWindow* runWindow = nullptr);
  std::string_view ClassName() const override { return "TFormProj"; }

  // The standard tables were all found when the form was created.
  bool TablesFound() const { return FTablesFound; }
  ui::TPageControl& pcMain;
  ui::TTabSheet& tsPage1;
  ui::TSpeedBar& SpeedBar;
  ui::TSpeedItem& siCalc;
  ui::TSpeedItem& siWriteData;
  ui::TSpeedItem& siGoMain;
  ui::TPanel& Panel1;
  ui::TLabel& Label4;
  ui::TLabel& lblPower;
  TNumEdit& edtPower;
  ui::TLabel& lblRotVelocity;
  TNumEdit& edtRotVelocity;
  ui::TLabel& lblBeltToothProfile;
  ui::TComboBox& cmbBeltToothProfile;
  ui::TCheckBox& chbRollersInside;
  ui::TRadioButton& rbnOneRolle;
  ui::TRadioButton& rbnTwoRollers;
  ui::TCheckBox& chbRollerOutside;
  ui::TLabel& lblDinamic;
  TNumEdit& edtDinamic;
  ui::TLabel& lblModule;
  ui::TComboBox& cmbModule;
  ui::TSpeedButton& sbCalcModule;
  ui::TLabel& lblReductionRate;
  TNumEdit& edtReductionRate;
  ui::TLabel& lblZ1;
  TNumEdit& edtZ1;
  ui::TTabSheet& tsSubjectCalc;
  ui::TMemo& memoSubjectCalc;

  void FormCreate(ui::TComponent& sender);
  void FormShow(ui::TComponent& sender);
  void FormClose(ui::TComponent& sender, ui::TCloseAction& action);
  void edtPowerKeyPress(ui::TComponent& sender, char& key);
  void edtPowerChange(ui::TComponent& sender);
  void edtZ1Change(ui::TComponent& sender);
  void chbRollersInsideClick(ui::TComponent& sender);
  void rbnOneRolleClick(ui::TComponent& sender);
  void chbRollerOutsideClick(ui::TComponent& sender);
  void sbCalcModuleClick(ui::TComponent& sender);
  void cmbModuleChange(ui::TComponent& sender);
  void cmbBeltToothProfileChange(ui::TComponent& sender);
  void siCalcClick(ui::TComponent& sender);
  void btnWriteDataClick(ui::TComponent& sender);
  void siGoMainClick(ui::TComponent& sender);

 private:
  void LayOutInputTable();
  void BindEvents();
  bool IsEditValid(const ui::TControl& edit) const;
  void UpdateControls();
  void SendInputs();
  void FillModuleList();
  void LookUpModuleData();
  void ShowRollers();

  // The module the list shows, by its place in the list; 0 without one.
  double ChosenModule() const;

  TRun& FRun;
  TRunWindow* FRunWindow;
  std::string FTablesDir;
  bool FTablesFound = false;
  bool FModulesSelected = false;
};

// The folder of the standard tables for a library folder: its trailing separator removed (a bare
// drive root keeps it), then one separator appended.
std::string TablesDirOf(const std::string& moduleDir);
