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
      MemoData(Add<ui::TMemo>("MemoData")),
      dbgBase(Add<ui::TDBGridEh>("dbgBase")),
      btnOk(Add<ui::TButton>("btnOk")),
      btnCancel(Add<ui::TButton>("btnCancel")),
      mdBase(Add<ui::TRxMemoryData>("mdBase")),
      dsBase(Add<ui::TDataSource>("dsBase")),
      FState(state) {
  SetCaption("Чтение исходных данных");
  BorderStyle = ui::TFormBorderStyle::Dialog;
  BorderIcons = {.SystemMenu = true, .Minimize = false, .Maximize = false};
  Position = ui::TPosition::Designed;
  SetClientSize(680, 390);
  SetBounds(336, 162, Width(), Height());

  FilenameEdit.SetParent(this);
  FilenameEdit.SetBounds(8, 8, 665, 21);
  FilenameEdit.SetText("Default.toothedbelt_dat");
  FilenameEdit.Filter = DataFilter;
  FilenameEdit.DefaultExt = "toothedbelt_dat";

  // The working text lies under the grid, which covers it whole: it is never seen.
  MemoData.SetParent(this);
  MemoData.SetVisible(false);
  MemoData.SetBounds(8, 40, 519, 289);
  MemoData.SetReadOnly(true);
  MemoData.ScrollBars = ui::TScrollStyle::Vertical;
  MemoData.WordWrap = true;

  mdBase.AddField("TYPE", ui::TFieldType::Smallint);
  mdBase.AddField("NAME", ui::TFieldType::String, int(ReadDataFieldSize));
  mdBase.AddField("VALUE", ui::TFieldType::String, int(ReadDataFieldSize));
  mdBase.Open();
  dsBase.SetDataSet(&mdBase);

  dbgBase.SetParent(this);
  dbgBase.SetBounds(8, 40, 665, 289);
  dbgBase.SetDataSource(&dsBase);
  dbgBase.ReadOnly = true;
  dbgBase.Options = {.Titles = false, .Indicator = false, .RowSelect = true, .AlwaysShowSelection = true,
                     .ColLines = true, .RowLines = true, .ColumnResize = true};
  dbgBase.AutoFitColWidths = true;
  ui::TFont gridFont;
  gridFont.Name = "Courier New";
  gridFont.SetSize(8);
  gridFont.Charset = ui::TFontCharset::Russian;
  dbgBase.SetFont(gridFont);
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
  std::string& dataFile = FState.strDataFileName;
  if (!HasFolder(dataFile)) dataFile = FState.strModuleDir + dataFile;
  if (FileExists(dataFile)) FilenameEdit.SetFileName(dataFile);
}

void TFormReadData::FilenameEditChange(ui::TComponent&) {
  const std::string name = FilenameEdit.FileName();
  std::string bytes;
  if (const TWholeFileRead read = ReadWholeFile(name, bytes); read != TWholeFileRead::Done)
    throw std::runtime_error(WholeFileReadError(read, name));
  const TReadDataView view = ReadDataView(bytes, ReadDataLabels());
  std::vector<std::string> lines;
  lines.reserve(view.LineCount());
  for (std::size_t i = 0; i < view.LineCount(); ++i) lines.emplace_back(view.Line(i));
  MemoData.Lines().Assign(lines);
  mdBase.EmptyTable();
  for (std::size_t i = 0; i < view.LineCount(); ++i) {
    const TReadDataRecord record = view.Record(i);
    mdBase.Append();
    mdBase.FieldByName("TYPE").SetAsInteger(record.Type);
    if (!record.Name.empty()) mdBase.FieldByName("NAME").SetAsString(record.Name);
    if (!record.Value.empty()) mdBase.FieldByName("VALUE").SetAsString(record.Value);
    mdBase.Post();
  }
  mdBase.First();
}

void TFormReadData::btnOkClick(ui::TComponent&) { SelectedFileName = FilenameEdit.FileName(); }

void TFormReadData::dbgBaseGetCellParams(ui::TComponent&, ui::TColumnEh&, ui::TFont& font, ui::TColor&,
                                         ui::TGridDrawState state) {
  const bool section = mdBase.FieldByName("TYPE").AsInteger() == 0;
  if (section) font.Color = state.Selected ? ui::RGBColor(255, 255, 0) : ui::RGBColor(0, 0, 255);
  else font.Color = state.Selected ? ui::clHighlightText : ui::clWindowText;
}
