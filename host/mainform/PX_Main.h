#pragma once
// The main window of a run: the picture with the product title, the project command, the menu of
// the calculation data file, and the report component. It shows the project form, which it makes
// when it is created, over the same run.
#include <string>

#include "dialogs/PX_Proj.h"
#include "dialogs/Run.h"
#include "dialogs/RunWindow.h"
#include "report/Report.h"
#include "ui/Dialogs.h"
#include "ui/ExtCtrls.h"
#include "ui/Forms.h"
#include "ui/Menus.h"
#include "ui/StdCtrls.h"

class TMainForm : public ui::TForm, public TRunWindow {
 public:
  explicit TMainForm(TRun& run);
  std::string_view ClassName() const override { return "TMainForm"; }

  ui::TPanel& Panel1;
  ui::TImage& Image1;
  ui::TRxLabel& RxLabel1;
  ui::TButton& btnStrCalc;
  ui::TRxLabel& RxLabel2;
  ui::TMainMenu& MainMenu1;
  ui::TMenuItem& miIsData;
  ui::TMenuItem& miNew;
  ui::TMenuItem& miRead;
  ui::TMenuItem& miWrite;
  ui::TMenuItem& N4;
  ui::TMenuItem& miExit;
  ui::TSaveDialog& SaveDialog;
  TReport frReport;

  void FormCreate(ui::TComponent& sender);
  void FormShow(ui::TComponent& sender);
  void btnStrCalcClick(ui::TComponent& sender);
  void miNewClick(ui::TComponent& sender);
  void miReadClick(ui::TComponent& sender);
  // Also run by the write buttons of the project form and the variant table, whatever miWrite's state.
  void miWriteClick(ui::TComponent& sender) override;
  void miExitClick(ui::TComponent& sender);

  // The data file takes the subject text the engineer sees: the project form's memo while that
  // form is shown, else the stored subject text.
  void WriteDataFile(const std::string& FileName);
  void ReadDataFile(const std::string& FileName);
  // With the run's SaveInputsToExchange the data sections follow "CalcData" in the same one write.
  void WriteExchangeFile(const std::string& FileName) override;
  void ShowResultReport() override;
  void CloseRun() override { PostClose(); }

  // The run this window shows, and its project form, made with this window.
  const TRun& CurrentRun() const { return FRun; }
  TFormProj& ProjectForm() const { return *FFormProj; }

 private:
  void BuildMenu();
  std::string SubjectText() const;

  TRun& FRun;
  ui::TFormPtr<TFormProj> FFormProj;
};
