/*
 * Builds a modal file picker with a preview grid and fills the grid from the chosen data file.
 * Showing the form completes the data file name held in the shared calculation state and offers
 * that file if it exists. A change in the file edit reads the whole file into one view. The grid
 * keeps no rows of its own: it asks the form for cell text and colours, which come from that view.
 */
#include "dialogs/PX_ReadData.h"

#include <stdexcept>

#include "engine/CalcState.h"
#include "i18n/text/FileUtils.h"
#include "i18n/translator/vorTranslator.h"

namespace {

constexpr char DataFilter[] = "Файлы данных (*.toothedbelt_dat)|*.toothedbelt_dat";

// A bare file name has no folder; native builds also take "/" for one.
bool HasFolder(const std::string& name) {
#ifdef _WIN32
  return name.find('\\') != std::string::npos;
#else
  return name.find_first_of("\\/") != std::string::npos;
#endif
}

}  // namespace

TFormReadData::TFormReadData(TCalcState& state)
    : FilenameEdit(Add<ui::TFilenameEdit>("FilenameEdit")),
      dbgBase(Add<ui::TDBGridEh>("dbgBase")),
      btnOk(Add<ui::TButton>("btnOk")),
      btnCancel(Add<ui::TButton>("btnCancel")),
      FState(state) {
  SetCaption("Чтение исходных данных");
  BorderStyle = ui::TFormBorderStyle::Dialog;
  BorderIcons = {.SystemMenu = true, .Minimize = false, .Maximize = false};
  Position = ui::TPosition::Designed;
  SetClientSize(680, 390);
  SetBounds(336, 162, Width(), Height());

  FilenameEdit.SetParent(this);
  FilenameEdit.SetBounds(8, 8, 665, 21);
  // Set before OnChange is bound below, so building the form does not try to read this default
  // file.
  FilenameEdit.SetText("Default.toothedbelt_dat");
  FilenameEdit.Filter = DataFilter;
  FilenameEdit.DefaultExt = "toothedbelt_dat";

  dbgBase.SetParent(this);
  dbgBase.SetBounds(8, 40, 665, 289);
  // The form itself is the row source, so the grid draws through RowCount and CellText.
  dbgBase.SetRows(this);
  dbgBase.ReadOnly = true;
  dbgBase.Options = {.Titles = false, .Indicator = false, .RowSelect = true, .AlwaysShowSelection = true,
                     .ColLines = true, .RowLines = true, .ColumnResize = true};
  dbgBase.AutoFitColWidths = true;
  ui::TFont gridFont;
  gridFont.Name = "Courier New";
  gridFont.SetSize(8);
  gridFont.Charset = ui::TFontCharset::Russian;
  dbgBase.SetFont(gridFont);
  // CellText compares this field name with "NAME"; a column with another name shows the record's
  // value.
  dbgBase.AddColumn("NAME", "", 477);
  dbgBase.AddColumn("VALUE", "", 165);

  btnOk.SetParent(this);
  btnOk.SetBounds(504, 350, 81, 27);
  btnOk.SetCaption("Да");
  btnOk.Default = true;
  btnOk.ModalResult = ui::mrOk;
  btnCancel.SetParent(this);
  btnCancel.SetBounds(592, 350, 81, 27);
  btnCancel.SetCaption("Отмена");
  btnCancel.Cancel = true;
  btnCancel.ModalResult = ui::mrCancel;

  OnShow = [this](ui::TComponent& s) { FormShow(s); };
  FilenameEdit.OnChange = [this](ui::TComponent& s) { FilenameEditChange(s); };
  btnOk.OnClick = [this](ui::TComponent& s) { btnOkClick(s); };
  dbgBase.OnGetCellParams = [this](ui::TComponent& s, ui::TColumnEh& c, ui::TFont& f, ui::TColor& b,
                                   ui::TGridDrawState st) { dbgBaseGetCellParams(s, c, f, b, st); };
}

void TFormReadData::FormShow(ui::TComponent&) {
  TranslateForm(*this);
  // A reference, so the completed path stays in the calculation state after the dialog closes.
  std::string& dataFile = FState.strDataFileName;
  // Plain joining: strModuleDir must end with a separator, as "C:\Lib\" and "a.toothedbelt_dat"
  // give "C:\Lib\a.toothedbelt_dat".
  if (!HasFolder(dataFile)) dataFile = FState.strModuleDir + dataFile;
  if (FileExists(dataFile)) FilenameEdit.SetFileName(dataFile);
}

void TFormReadData::FilenameEditChange(ui::TComponent&) {
  const std::string name = FilenameEdit.FileName();
  std::string bytes;
  // The bytes go into a local first, so a failed read throws before FView is touched.
  if (const TWholeFileRead read = ReadWholeFile(name, bytes); read != TWholeFileRead::Done)
    throw std::runtime_error(WholeFileReadError(read, name));
  // The view must be replaced before RowsChanged, because the grid takes its row count and text
  // from it.
  FView = ReadDataView(bytes, ReadDataLabels());
  dbgBase.RowsChanged();
}

std::string TFormReadData::CellText(int row, const std::string& fieldName) const {
  TReadDataRecord record = FView.Record(std::size_t(row));
  return fieldName == "NAME" ? std::move(record.Name) : std::move(record.Value);
}

void TFormReadData::btnOkClick(ui::TComponent&) { SelectedFileName = FilenameEdit.FileName(); }

void TFormReadData::dbgBaseGetCellParams(ui::TComponent&, ui::TColumnEh&, ui::TFont& font, ui::TColor&,
                                         ui::TGridDrawState state) {
  // Looks up the row being drawn, not the selected one; records of type 0 are coloured as section
  // headings, yellow when selected and blue otherwise.
  const bool section = FView.Record(std::size_t(dbgBase.DrawnRow())).Type == 0;
  if (section) font.Color = state.Selected ? ui::RGBColor(255, 255, 0) : ui::RGBColor(0, 0, 255);
  else font.Color = state.Selected ? ui::clHighlightText : ui::clWindowText;
}
