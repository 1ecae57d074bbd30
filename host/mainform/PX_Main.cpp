/*
 * Builds the main window in code, ties its button and menu to handlers, and passes calculation
 * inputs between the project form and data files. The constructor sets up the components and hooks
 * OnCreate, which resets the inputs, and OnShow, which translates the texts. Reading and writing
 * share strDataFileName, so the save dialog proposes the file last used. The file and report
 * members hand their work to free functions of the same names, adding what only the window knows,
 * such as the subject text on screen.
 */
#include "host/mainform/PX_Main.h"

#include "dialogs/PX_Proj.h"
#include "dialogs/PX_ReadData.h"
#include "engine/CalcState.h"
#include "host/files/DataFiles.h"
#include "host/texts/HelpTopics.h"
#include "host/files/ReportValues.h"
#include "host/mainform/res/Pictures.h"
#include "i18n/text/FileUtils.h"
#include "i18n/translator/vorTranslator.h"
#include "ui/Backend.h"

TMainForm* MainForm = nullptr;

TMainForm::TMainForm()
    : Panel1(Add<ui::TPanel>("Panel1")),
      Image1(Add<ui::TImage>("Image1")),
      RxLabel1(Add<ui::TRxLabel>("RxLabel1")),
      btnStrCalc(Add<ui::TButton>("btnStrCalc")),
      RxLabel2(Add<ui::TRxLabel>("RxLabel2")),
      MainMenu1(Add<ui::TMainMenu>("MainMenu1")),
      miIsData(Add<ui::TMenuItem>("miIsData")),
      miNew(Add<ui::TMenuItem>("miNew")),
      miRead(Add<ui::TMenuItem>("miRead")),
      miWrite(Add<ui::TMenuItem>("miWrite")),
      N4(Add<ui::TMenuItem>("N4")),
      miExit(Add<ui::TMenuItem>("miExit")),
      SaveDialog(Add<ui::TSaveDialog>("SaveDialog")) {
  SetCaption("Расчеты зубчато-ременной передачи");
  SetClientSize(630, 364);
  // The controls sit at fixed pixel positions, so the window can be neither resized nor maximized.
  // The button, for instance, ends at 481 + 144 = 625 of the 630 pixels of width.
  BorderStyle = ui::TFormBorderStyle::Single;
  BorderIcons = {.SystemMenu = true, .Minimize = true, .Maximize = false};
  Position = ui::TPosition::ScreenCenter;
  HelpContext = HelpTopicMainWindow;
  IconResource = MainIconResource;

  Panel1.SetParent(this);
  Panel1.SetBounds(2, 5, 471, 356);
  Panel1.BevelOuter = ui::TBevelCut::Lowered;

  // The drawing is taller than the panel: its bottom rows, left blank, stay hidden.
  Image1.SetParent(&Panel1);
  // This is the panel's 471 by 356 less one pixel on each side, which leaves the lowered bevel
  // visible.
  Image1.SetBounds(1, 1, 469, 354);
  Image1.SetAlign(ui::TAlign::Client);
  Image1.Transparent = true;
  Image1.Picture().LoadFromResource(MainPictureResource);

  RxLabel1.SetParent(&Panel1);
  RxLabel1.SetBounds(8, 5, 181, 43);
  RxLabel1.SetCaption("TORVS 5.1");
  ui::TFont title;
  title.Name = "Times New Roman";
  title.SetHeight(37);
  title.Bold = title.Italic = true;
  title.Color = ui::clNavy;
  RxLabel1.SetFont(title);

  btnStrCalc.SetParent(this);
  btnStrCalc.SetBounds(481, 13, 144, 37);
  btnStrCalc.SetCaption("Проектный расчет");
  btnStrCalc.TabOrder = 0;
  btnStrCalc.OnClick = [this](ui::TComponent& s) { btnStrCalcClick(s); };

  RxLabel2.SetParent(this);
  RxLabel2.SetBounds(570, 348, 56, 13);
  RxLabel2.SetCaption("25.04.2005");

  SaveDialog.Title = "Запись исходных данных";
  SaveDialog.DefaultExt = "toothedbelt_dat";
  SaveDialog.FileName = "default.toothedbelt_dat";
  SaveDialog.Filter = "Файлы данных (*.toothedbelt_dat)|*.toothedbelt_dat";
  // The dialog itself asks before an existing file is replaced; miWriteClick makes no check of its
  // own.
  SaveDialog.Options.OverwritePrompt = true;
  SaveDialog.Options.HideReadOnly = true;
  SaveDialog.Options.EnableSizing = true;

  frReport.Preview = [](const TReportLayout& layout) { ui::Application.Backend().PreviewReport(layout, 0); };

  BuildMenu();
  OnCreate = [this](ui::TComponent& s) { FormCreate(s); };
  OnShow = [this](ui::TComponent& s) { FormShow(s); };
}

// Fills the one menu from a table whose order is the order on screen. Keys of 0 means no shortcut,
// and a null Handler marks the separator line.
void TMainForm::BuildMenu() {
  const struct {
    ui::TMenuItem& Item;
    const char* Caption;
    ui::TShortCut Keys;
    void (TMainForm::*Handler)(ui::TComponent&);
  } items[] = {
      {miNew, "Новый расчет", 0, &TMainForm::miNewClick},
      {miRead, "Чтение", ui::ShortCut(ui::vkF3), &TMainForm::miReadClick},
      {miWrite, "Запись", ui::ShortCut(ui::vkF5), &TMainForm::miWriteClick},
      {N4, "-", 0, nullptr},
      {miExit, "Выход", ui::ShortCut('X', ui::scAlt), &TMainForm::miExitClick},
  };
  miIsData.SetCaption("Исходные данные");
  MainMenu1.Items().Add(miIsData);
  for (const auto& it : items) {
    it.Item.SetCaption(it.Caption);
    it.Item.SetShortCut(it.Keys);
    // The handler is copied into the closure because the table is local to this function, while
    // the closure is called long after it has returned.
    if (it.Handler) it.Item.OnClick = [this, handler = it.Handler](ui::TComponent& s) { (this->*handler)(s); };
    miIsData.Add(it.Item);
  }
  SetMenu(&MainMenu1);
}

// Writing stays closed until a new calculation is started or the project form has been shown. The
// first write proposes the dialog's default name.
void TMainForm::FormCreate(ui::TComponent&) {
  miWrite.SetEnabled(false);
  strDataFileName = SaveDialog.FileName;
  FResultReady = false;
  ResetInputs();
}

void TMainForm::FormShow(ui::TComponent&) { TranslateForm(*this); }

// The early return comes before enableWrite is made, so without the project form or its tables the
// state of miWrite does not change.
void TMainForm::btnStrCalcClick(ui::TComponent&) {
  if (!FormProj || !FormProj->TablesFound()) return;
  // However the project form closes, also through an error, writing is open from then on.
  struct TEnableWrite {
    ui::TMenuItem& Item;
    ~TEnableWrite() { Item.SetEnabled(true); }
  } enableWrite{miWrite};
  FormProj->ShowModal();
}

// Both copies of the subject text are cleared, since SubjectText may take either one. The file
// name is kept, so the next write still proposes the last file.
void TMainForm::miNewClick(ui::TComponent&) {
  FResultReady = false;
  ResetInputs();
  strSubjectCalc.clear();
  if (FormProj) FormProj->memoSubjectCalc.SetText("");
  miWrite.SetEnabled(true);
}

void TMainForm::miReadClick(ui::TComponent&) {
  const auto dialog = ui::CreateForm<TFormReadData>();
  // A cancelled dialog or a file that does not exist leaves the inputs and the current file name
  // as they were.
  if (dialog->ShowModal() != ui::mrOk || !FileExists(dialog->SelectedFileName)) return;
  strDataFileName = dialog->SelectedFileName;
  ReadDataFile(dialog->SelectedFileName);
}

void TMainForm::miWriteClick(ui::TComponent&) {
  SaveDialog.FileName = strDataFileName;
  // Cancelling keeps the former strDataFileName; only a confirmed choice replaces it.
  if (!SaveDialog.Execute()) return;
  strDataFileName = SaveDialog.FileName;
  WriteDataFile(strDataFileName);
}

void TMainForm::miExitClick(ui::TComponent&) { Close(); }

// The memo's current text while the project form is open: what the engineer sees.
std::string TMainForm::SubjectText() const {
  // The pointer is tested first because it may be null. A hidden form counts as not editing, and
  // the stored text is used.
  const bool editing = FormProj && FormProj->FormVisible();
  return editing ? FormProj->memoSubjectCalc.Text() : strSubjectCalc;
}

void TMainForm::WriteDataFile(const std::string& FileName) { ::WriteDataFile(FileName, SubjectText()); }

// Without the leading :: the name would find this member, and the call would repeat itself without
// end.
void TMainForm::ReadDataFile(const std::string& FileName) { ::ReadDataFile(FileName); }

// An empty optional says that no inputs go into the file, which is not the same as inputs whose
// subject text is empty.
void TMainForm::WriteExchangeFile(const std::string& FileName) {
  ::WriteExchangeFile(FileName, FSaveInputsToExchange ? std::optional(SubjectText()) : std::nullopt);
}

void TMainForm::ShowResultReport() { ::ShowResultReport(frReport); }
