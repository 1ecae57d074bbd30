#include "dialogs/PX_ResProjCalc.h"

#include <algorithm>
#include <string_view>

#include "dialogs/PX_Proj.h"
#include "dialogs/RunWindow.h"
#include "dialogs/VariantTableText.h"
#include "engine/BeltSession.h"
#include "engine/CalcState.h"
#include "host/files/DriveDrawingFile.h"
#include "host/texts/HelpTopics.h"
#include "i18n/text/NumberText.h"
#include "i18n/text/PathText.h"
#include "i18n/translator/vorTranslator.h"
#include "ui/Backend.h"

namespace {

constexpr int DesignationColumn = 0;
constexpr char WidthBeyondSeriesHint[] =
    "Ширина, выделенная красным, больше наибольшей ширины стандартного ряда: она оставлена расчетной, "
    "такой ремень не стандартный";
// The designation and the four columns after it fill the grid's width; the fitter's columns past
// them keep their widths and are scrolled to.
constexpr int FittedColumns = 5;
constexpr std::uint16_t KeyC = 'C', KeyInsert = 45;

// Repeated clicks on one title go from unsorted to ascending, then descending, then back to
// unsorted.
ui::TSortMarker NextMarker(ui::TSortMarker marker) {
  switch (marker) {
    case ui::TSortMarker::None: return ui::TSortMarker::Ascending;
    case ui::TSortMarker::Ascending: return ui::TSortMarker::Descending;
    case ui::TSortMarker::Descending: return ui::TSortMarker::None;
  }
  // Reached only by a value outside the enumeration, which counts as unsorted.
  return ui::TSortMarker::None;
}

}  // namespace

TFormResProjCalc::TFormResProjCalc(TRunWindow* runWindow)
    : SpeedBar(Add<ui::TSpeedBar>("SpeedBar")),
      siViewResult(Add<ui::TSpeedItem>("siViewResult")),
      siWriteData(Add<ui::TSpeedItem>("siWriteData")),
      siGoMain(Add<ui::TSpeedItem>("siGoMain")),
      siCalcOk(Add<ui::TSpeedItem>("siCalcOk")),
      lblZ1(Add<ui::TLabel>("lblZ1")),
      lblZ1Val(Add<ui::TLabel>("lblZ1Val")),
      lblD1(Add<ui::TLabel>("lblD1")),
      lblD1Val(Add<ui::TLabel>("lblD1Val")),
      Label1(Add<ui::TLabel>("Label1")),
      lblZ2Val(Add<ui::TLabel>("lblZ2Val")),
      Label2(Add<ui::TLabel>("Label2")),
      lblD2Val(Add<ui::TLabel>("lblD2Val")),
      mdBase(Add<ui::TRxMemoryData>("mdBase")),
      dsBase(Add<ui::TDataSource>("dsBase")),
      DBGrid(Add<ui::TDBGridEh>("DBGrid")),
      pmGrid(Add<ui::TPopupMenu>("pmGrid")),
      miCopyTable(Add<ui::TMenuItem>("miCopyTable")),
      miSaveDrawing(Add<ui::TMenuItem>("miSaveDrawing")),
      SaveDrawingDialog(Add<ui::TSaveDialog>("SaveDrawingDialog")),
      miSaveModel(Add<ui::TMenuItem>("miSaveModel")),
      SaveModelDialog(Add<ui::TSaveDialog>("SaveModelDialog")),
      FRunWindow(runWindow) {
  SetCaption("Подобранные передачи");
  BorderStyle = ui::TFormBorderStyle::Dialog;
  BorderIcons = {.SystemMenu = true, .Minimize = false, .Maximize = false};
  Position = ui::TPosition::ScreenCenter;
  HelpContext = HelpTopicVariantTable;
  ShowHint = true;
  SetClientSize(517, 306);

  SpeedBar.SetParent(this);
  SpeedBar.SetAlign(ui::TAlign::Left);
  SpeedBar.SetWidth(31);
  const struct {
    ui::TSpeedItem& Item;
    const char* Text;
    const char* Glyph;
    void (TFormResProjCalc::*Handler)(ui::TComponent&);
  } items[] = {
      {siViewResult, "Просмотр результата расчета", "RESPROJ_VIEWRESULT", &TFormResProjCalc::btnViewResultClick},
      {siWriteData, "Записать данные", "PROJ_WRITEDATA", &TFormResProjCalc::btnWriteDataClick},
      {siGoMain, "Возврат в главное окно", "PROJ_GOMAIN", &TFormResProjCalc::siGoMainClick},
      {siCalcOk, "Закончить расчеты", "RESPROJ_CALCOK", &TFormResProjCalc::btnCalcOkClick},
  };
  for (const auto& it : items) {
    it.Item.SetCaption(it.Text);
    it.Item.SetHint(it.Text);
    it.Item.Glyph.LoadFromResource(it.Glyph);
    it.Item.OnClick = [this, handler = it.Handler](ui::TComponent& sender) { (this->*handler)(sender); };
    SpeedBar.AddItem(it.Item);
  }

  // Caption labels on the left, value labels right-aligned to the grid's right edge.
  const struct {
    ui::TLabel& Caption;
    const char* Text;
    ui::TLabel& Value;
  } rows[] = {
      {lblZ1, "Число зубьев ведущего шкива", lblZ1Val},
      {lblD1, "Делительный диаметр ведущего шкива, мм", lblD1Val},
      {Label1, "Число зубьев ведомого шкива", lblZ2Val},
      {Label2, "Делительный диаметр ведомого шкива, мм", lblD2Val},
  };
  int top = 12;
  for (const auto& row : rows) {
    row.Caption.SetParent(this);
    row.Caption.SetCaption(row.Text);
    row.Caption.SetBounds(40, top, 260, 13);
    row.Value.SetParent(this);
    row.Value.Alignment = ui::TAlignment::RightJustify;
    row.Value.SetCaption("----");
    row.Value.SetBounds(400, top, 105, 13);
    top += 20;
  }

  // The designation, the variant's fields with RECNO after the shown ones (ZP to B).
  mdBase.AddField("MARK&NTD", ui::TFieldType::String, 20);
  for (const TVariantField& f : VariantFields) {
    mdBase.AddField(f.Name, f.IsCount() ? ui::TFieldType::Integer : ui::TFieldType::Float);
    if (std::string_view(f.Name) == "B") mdBase.AddField("RECNO", ui::TFieldType::Integer);
  }
  mdBase.Open();
  dsBase.SetDataSet(&mdBase);

  DBGrid.SetParent(this);
  DBGrid.SetBounds(40, 101, 469, 197);
  DBGrid.SetDataSource(&dsBase);
  DBGrid.ReadOnly = true;
  DBGrid.Options.RowSelect = true;
  DBGrid.Options.AlwaysShowSelection = true;
  DBGrid.Options.ColLines = true;
  DBGrid.Options.RowLines = true;
  DBGrid.Options.ColumnResize = true;
  DBGrid.AutoFitColWidths = true;
  DBGrid.TitleButtons = true;
  DBGrid.TitleLines = 3;
  DBGrid.AddColumn("MARK&NTD", "Обозначение ремня", 100, ui::TAlignment::LeftJustify);
  // The hint names each shown value in full, as the report and the copy title it: each title
  // translated here, since the form's translation looks the hint up only as a whole.
  std::string hint;
  for (const TVariantField& f : VariantFields) {
    if (!f.Column) continue;
    DBGrid.AddColumn(f.Name, f.Column, f.ColumnWidth, ui::TAlignment::Center).Fit =
        DBGrid.ColumnCount() < FittedColumns;
    hint += (hint.empty() ? "" : "\r\n") + Translate(f.Title);
  }
  DBGrid.SetHint(hint);
  DBGrid.OnKeyDown = [this](ui::TComponent& s, std::uint16_t& key, ui::TShiftState shift) { DBGridKeyDown(s, key, shift); };
  DBGrid.OnTitleBtnClick = [this](ui::TComponent& s, int column, ui::TColumnEh& col) { DBGridTitleBtnClick(s, column, col); };
  DBGrid.OnSortMarkingChanged = [this](ui::TComponent& s) { DBGridSortMarkingChanged(s); };
  DBGrid.OnGetCellParams = [this](ui::TComponent& s, ui::TColumnEh& column, ui::TFont& font, ui::TColor& background,
                                  ui::TGridDrawState state) { DBGridGetCellParams(s, column, font, background, state); };
  miCopyTable.SetCaption("Копировать таблицу");
  miCopyTable.OnClick = [this](ui::TComponent& s) { miCopyTableClick(s); };
  pmGrid.Items().Add(miCopyTable);
  miSaveDrawing.SetCaption("Сохранить чертеж передачи (DXF)…");
  miSaveDrawing.OnClick = [this](ui::TComponent& s) { miSaveDrawingClick(s); };
  pmGrid.Items().Add(miSaveDrawing);
  miSaveModel.SetCaption("Сохранить модель передачи (STEP)…");
  miSaveModel.OnClick = [this](ui::TComponent& s) { miSaveModelClick(s); };
  pmGrid.Items().Add(miSaveModel);
  DBGrid.PopupMenu = &pmGrid;
  SaveDrawingDialog.Title = "Сохранить чертеж передачи";
  SaveDrawingDialog.DefaultExt = "dxf";
  SaveDrawingDialog.Filter = "Чертежи DXF (*.dxf)|*.dxf";
  SaveDrawingDialog.Options.OverwritePrompt = true;
  SaveDrawingDialog.Options.HideReadOnly = true;
  SaveDrawingDialog.Options.PathMustExist = true;
  SaveModelDialog.Title = "Сохранить модель передачи";
  SaveModelDialog.DefaultExt = "step";
  SaveModelDialog.Filter = "Модели STEP (*.step; *.stp)|*.step;*.stp";
  SaveModelDialog.Options = SaveDrawingDialog.Options;

  OnCreate = [this](ui::TComponent& s) { FormCreate(s); };
  OnShow = [this](ui::TComponent& s) { FormShow(s); };
}

// Drops a finish left from an earlier table, so that going back from this one does not close the
// main window.
void TFormResProjCalc::FormCreate(ui::TComponent&) { FormProj->FCalcFinished = false; }

void TFormResProjCalc::FormShow(ui::TComponent&) {
  TranslateForm(*this);
  // A tooth count the object cannot build a belt with is left out; without a belt the object says why.
  const TBeltList list = TBeltSession(*ToothedBelt).ListBelts();
  arZp = list.Candidates;
  FPulleys = list.Pulleys;
  StorePulleys(list.Pulleys);
  lblZ1Val.SetCaption(std::to_string(inZ1));
  lblD1Val.SetCaption(FormatGeneral(reD1, SystemDecimalSeparator()));
  lblZ2Val.SetCaption(std::to_string(inZ2));
  lblD2Val.SetCaption(FormatGeneral(reD2, SystemDecimalSeparator()));

  for (const TBeltVariant& variant : list.Variants) {
    const std::int32_t position = mdBase.RecordCount();
    mdBase.Append();
    mdBase.FieldByName("RECNO").SetAsInteger(position);
    mdBase.FieldByName("MARK&NTD").SetAsString(Translate(BeltDesignation));
    for (const TVariantField& f : VariantFields) {
      if (f.IsCount()) mdBase.FieldByName(f.Name).SetAsInteger(variant.*f.Count);
      else mdBase.FieldByName(f.Name).SetAsFloat(variant.*f.Value);
    }
  }
  mdBase.First();
  // A width beyond the standard series: a line more in the hint, under the names of the values.
  const bool beyond = std::any_of(list.Variants.begin(), list.Variants.end(), [](const TBeltVariant& v) { return v.BEYOND != 0; });
  if (beyond) DBGrid.SetHint(DBGrid.Hint() + "\r\n" + Translate(WidthBeyondSeriesHint));
  // Without a belt there is nothing to view, to draw or to finish with.
  siViewResult.SetEnabled(list.BeltFound);
  siCalcOk.SetEnabled(list.BeltFound);
  miSaveDrawing.SetEnabled(list.BeltFound);
  miSaveModel.SetEnabled(list.BeltFound);
}

void TFormResProjCalc::DBGridKeyDown(ui::TComponent& sender, std::uint16_t& key, ui::TShiftState shift) {
  // The whole shift state is compared, so Ctrl+Shift+C is not taken as a copy.
  const bool copy = shift == ui::TShiftState{.Ctrl = true} && (key == KeyC || key == KeyInsert);
  if (copy) miCopyTableClick(sender);
  else if (key == ui::vkF3) btnViewResultClick(sender);
  else return;
  // A zero key marks the press as handled. Other keys returned above unchanged, so the grid still
  // gets its arrows and paging.
  key = 0;
}

// Changes the markers only; the rows are reordered in DBGridSortMarkingChanged.
void TFormResProjCalc::DBGridTitleBtnClick(ui::TComponent&, int column, ui::TColumnEh&) {
  if (column == DesignationColumn)
    DBGrid.ClearSortMarkers();
  else
    DBGrid.SetSortMarker(column, NextMarker(DBGrid.SortMarker(column)));
}

void TFormResProjCalc::DBGridSortMarkingChanged(ui::TComponent&) {
  // Every column after the designation sorts, in column order; one carries a marker at a time.
  bool marked = false;
  for (int c = DesignationColumn + 1; c < DBGrid.ColumnCount(); ++c)
    marked = marked || DBGrid.SortMarker(c) != ui::TSortMarker::None;
  if (!marked) mdBase.SortOnField("RECNO", false);
  for (int c = DesignationColumn + 1; c < DBGrid.ColumnCount(); ++c) {
    const ui::TSortMarker marker = DBGrid.SortMarker(c);
    if (marker != ui::TSortMarker::None)
      mdBase.SortOnField(DBGrid.Columns(c).FieldName, marker == ui::TSortMarker::Descending);
  }
}

// A width beyond the standard series is kept as computed: its cell stands out, red on pink.
void TFormResProjCalc::DBGridGetCellParams(ui::TComponent&, ui::TColumnEh& column, ui::TFont& font,
                                           ui::TColor& background, ui::TGridDrawState state) {
  if (column.FieldName != "B" || mdBase.FieldByName("BEYOND").AsInteger() == 0) return;
  font.Color = state.Selected ? ui::clYellow : ui::clRed;
  if (!state.Selected) background = ui::RGBColor(255, 228, 228);
}

// Rebuilds the variant from the table's current record, so it follows the selection and any
// sorting. It needs a record to read; the handlers check HasRows first.
TBeltVariant TFormResProjCalc::CurrentVariant() const {
  TBeltVariant variant;
  for (const TVariantField& f : VariantFields) {
    if (f.IsCount()) variant.*f.Count = mdBase.FieldByName(f.Name).AsInteger();
    else variant.*f.Value = mdBase.FieldByName(f.Name).AsFloat();
  }
  return variant;
}

void TFormResProjCalc::CopyChosenVariant() {
  // Every row shows the one designation, translated; the exchange file keeps it as the standard writes it.
  StoreChosenVariant(BeltDesignation, CurrentVariant());
}

bool TFormResProjCalc::HasRows() const { return mdBase.RecordCount() > 0; }

void TFormResProjCalc::btnViewResultClick(ui::TComponent&) {
  if (!HasRows()) return;   // F3 reaches here past the disabled button
  CopyChosenVariant();
  // Without a run window the choice is still stored, but no report opens.
  if (FRunWindow) FRunWindow->ShowResultReport();
}

void TFormResProjCalc::miCopyTableClick(ui::TComponent&) {
  // Takes the whole table, not just the selected row, with the system's decimal separator as in
  // the labels above the grid.
  ui::Application.Backend().SetClipboardText(VariantTableText(mdBase, SystemDecimalSeparator()));
}

bool TFormResProjCalc::ChooseDriveFile(ui::TSaveDialog& dialog, const std::string& name) const {
  // Offered beside the exchange file, where the host looks for what the run made.
  const std::string exchange = FRunWindow ? FRunWindow->FExchangeFileName : std::string();
  const std::string folder = FolderOfPath(exchange);
  dialog.InitialDir = folder;
  dialog.FileName = folder + name;
  return dialog.Execute();
}

void TFormResProjCalc::miSaveDrawingClick(ui::TComponent&) {
  if (!HasRows()) return;
  const TBeltVariant variant = CurrentVariant();
  if (!ChooseDriveFile(SaveDrawingDialog, DriveDrawingFileName(reM, variant.ZP))) return;
  WriteDriveDrawing(SaveDrawingDialog.FileName, DriveSpecOf(FPulleys, variant, reM, ToothedBelt->GetBeltSection()));
}

void TFormResProjCalc::miSaveModelClick(ui::TComponent&) {
  if (!HasRows()) return;
  const TBeltVariant variant = CurrentVariant();
  if (!ChooseDriveFile(SaveModelDialog, DriveModelFileName(reM, variant.ZP))) return;
  WriteDriveModel(SaveModelDialog.FileName, DriveSpecOf(FPulleys, variant, reM, ToothedBelt->GetBeltSection()));
}

void TFormResProjCalc::btnWriteDataClick(ui::TComponent& sender) {
  if (FRunWindow) FRunWindow->miWriteClick(sender);
}

// Closes this form and the project form under it. FCalcFinished is still false from creation, so
// the main window stays open.
void TFormResProjCalc::siGoMainClick(ui::TComponent&) {
  PostClose();
  FormProj->PostClose();
}

void TFormResProjCalc::btnCalcOkClick(ui::TComponent&) {
  // No run ends as a success without a chosen belt, nor without a run to hand the result to.
  if (!HasRows() || !FRunWindow) return;
  // Must come before the write: WriteExchangeFile is given only a file name, so the row has to be
  // in the calculation state by then.
  CopyChosenVariant();
  // The result is reported ready only once the exchange file is complete: a write error leaves
  // this form open (the default error report shows it) so the engineer can retry or go back.
  FRunWindow->WriteExchangeFile(FRunWindow->FExchangeFileName);
  FRunWindow->FResultReady = true;
  // Set before the project form is told to close, because its closing depends on this flag to take
  // the main window with it.
  FormProj->FCalcFinished = true;
  PostClose();
  FormProj->PostClose();
}
