#include "dialogs/PX_Proj.h"

#include <algorithm>
#include <cmath>

#include "dialogs/PX_ResProjCalc.h"
#include "dialogs/ProfileMessage.h"
#include "dialogs/RunWindow.h"
#include "engine/BeltSession.h"
#include "engine/CalcState.h"
#include "engine/TableSnapshot.h"
#include "host/files/DataFiles.h"
#include "host/texts/HelpTopics.h"
#include "i18n/text/NumberText.h"
#include "i18n/text/PathText.h"
#include "i18n/translator/vorTranslator.h"
#include "ui/MessageBox.h"

TFormProj* FormProj = nullptr;

namespace {

// An input error, as the calculation object shows its own: a message box of the run's windows.
void ShowInputError(TOwnerWindow owner, const std::string& text) {
  ui::ShowMessageBox(text, "Ошибка", ui::mbOk | ui::mbIconError, owner);
}


// Input table geometry inside Panel1: a heading row, then nine rows; labels on the left,
// controls from ControlLeft on, a vertical line between the two columns.
constexpr int LabelLeft = 8;
constexpr int ColumnLine = 391;
constexpr int ControlLeft = 399;
constexpr int FirstRowTop = 24;
constexpr int RowHeight = 29;
constexpr int EditWidth = 70;

int RowTop(int row) { return FirstRowTop + (row - 1) * RowHeight; }

// Items are written in the general format with the system's separator; read them back the same way.
double ModuleOfItem(const std::string& text) {
  std::string number = text;
  std::replace(number.begin(), number.end(), SystemDecimalSeparator(), '.');
  return ParseFloat(number);
}

void PlaceLabel(ui::TLabel& label, ui::TPanel& panel, int row, const std::string& caption) {
  label.SetParent(&panel);
  label.SetCaption(caption);
  label.SetBounds(LabelLeft, RowTop(row) + 8, ColumnLine - 2 * LabelLeft, 13);
}

void PlaceNumEdit(TNumEdit& edit, ui::TPanel& panel, int row, TNumEditValueType type, int tabOrder) {
  edit.SetParent(&panel);
  edit.SetBounds(ControlLeft, RowTop(row) + 4, EditWidth, 21);
  edit.SetColor(ui::clBtnFace);
  ui::TFont font = edit.Font();
  font.Color = ui::clBlack;
  edit.SetFont(font);
  edit.SetDecimals(3);
  edit.SetValueType(type);
  edit.SetText("0");
  edit.TabOrder = tabOrder;
}

void PlaceList(ui::TComboBox& combo, ui::TPanel& panel, int row, int width, int tabOrder) {
  combo.SetParent(&panel);
  combo.SetBounds(ControlLeft, RowTop(row) + 4, width, 21);
  combo.Style = ui::TComboBoxStyle::DropDownList;
  combo.SetColor(ui::clBtnFace);
  ui::TFont font = combo.Font();
  font.Color = ui::clBlack;
  combo.SetFont(font);
  combo.TabOrder = tabOrder;
}

void PlaceRowCheckBox(ui::TCheckBox& box, ui::TPanel& panel, int row, const std::string& caption, int tabOrder) {
  box.SetParent(&panel);
  box.SetCaption(caption);
  box.Alignment = ui::TAlignment::LeftJustify;
  box.SetBounds(LabelLeft, RowTop(row) + 6, ColumnLine - 2 * LabelLeft, 17);
  box.TabOrder = tabOrder;
}

}  // namespace

std::string TablesDirOf(const std::string& moduleDir) {
  std::string dir = moduleDir;
  const bool driveRoot = dir.size() == 3 && dir[1] == ':';
  const bool bareRoot = dir.size() == 1;
  const bool endsWithSeparator = !dir.empty() && (dir.back() == '\\' || dir.back() == PathSeparator);
  if (endsWithSeparator && !driveRoot && !bareRoot) dir.pop_back();
  return dir + PathSeparator;
}

TFormProj::TFormProj(TRunWindow* runWindow)
    : pcMain(Add<ui::TPageControl>("pcMain")),
      tsPage1(Add<ui::TTabSheet>("tsPage1")),
      SpeedBar(Add<ui::TSpeedBar>("SpeedBar")),
      siCalc(Add<ui::TSpeedItem>("siCalc")),
      siWriteData(Add<ui::TSpeedItem>("siWriteData")),
      siGoMain(Add<ui::TSpeedItem>("siGoMain")),
      Panel1(Add<ui::TPanel>("Panel1")),
      Label4(Add<ui::TLabel>("Label4")),
      lblPower(Add<ui::TLabel>("lblPower")),
      edtPower(Add<TNumEdit>("edtPower")),
      lblRotVelocity(Add<ui::TLabel>("lblRotVelocity")),
      edtRotVelocity(Add<TNumEdit>("edtRotVelocity")),
      lblBeltToothProfile(Add<ui::TLabel>("lblBeltToothProfile")),
      cmbBeltToothProfile(Add<ui::TComboBox>("cmbBeltToothProfile")),
      chbRollersInside(Add<ui::TCheckBox>("chbRollersInside")),
      rbnOneRolle(Add<ui::TRadioButton>("rbnOneRolle")),
      rbnTwoRollers(Add<ui::TRadioButton>("rbnTwoRollers")),
      chbRollerOutside(Add<ui::TCheckBox>("chbRollerOutside")),
      lblDinamic(Add<ui::TLabel>("lblDinamic")),
      edtDinamic(Add<TNumEdit>("edtDinamic")),
      lblModule(Add<ui::TLabel>("lblModule")),
      cmbModule(Add<ui::TComboBox>("cmbModule")),
      sbCalcModule(Add<ui::TSpeedButton>("sbCalcModule")),
      lblReductionRate(Add<ui::TLabel>("lblReductionRate")),
      edtReductionRate(Add<TNumEdit>("edtReductionRate")),
      lblZ1(Add<ui::TLabel>("lblZ1")),
      edtZ1(Add<TNumEdit>("edtZ1")),
      tsSubjectCalc(Add<ui::TTabSheet>("tsSubjectCalc")),
      memoSubjectCalc(Add<ui::TMemo>("memoSubjectCalc")),
      FRunWindow(runWindow) {
  SetCaption("Проектный расчет");
  SetClientSize(575, 321);
  BorderStyle = ui::TFormBorderStyle::Single;
  BorderIcons = {.SystemMenu = true, .Minimize = false, .Maximize = false};
  Position = ui::TPosition::ScreenCenter;
  HelpContext = HelpTopicProjectForm;

  pcMain.SetParent(this);
  pcMain.SetAlign(ui::TAlign::Client);
  tsPage1.SetPageControl(&pcMain);
  tsPage1.SetCaption("Страница 1");
  tsSubjectCalc.SetPageControl(&pcMain);
  tsSubjectCalc.SetCaption("Предмет расчета");

  SpeedBar.SetParent(&tsPage1);
  const struct {
    ui::TSpeedItem& Item;
    const char* Hint;
    const char* Glyph;
  } buttons[] = {{siCalc, "Расчет", "PROJ_CALC"},
                 {siWriteData, "Записать данные", "PROJ_WRITEDATA"},
                 {siGoMain, "Возврат в главное окно", "PROJ_GOMAIN"}};
  for (const auto& b : buttons) {
    b.Item.SetCaption(b.Hint);
    b.Item.SetHint(b.Hint);
    b.Item.Glyph.LoadFromResource(b.Glyph);
    SpeedBar.AddItem(b.Item);
  }
  siCalc.SetEnabled(false);

  Panel1.SetParent(&tsPage1);
  Panel1.SetAlign(ui::TAlign::Client);
  Panel1.BevelOuter = ui::TBevelCut::Lowered;
  LayOutInputTable();

  memoSubjectCalc.SetParent(&tsSubjectCalc);
  memoSubjectCalc.SetBounds(19, 24, 529, 188);
  memoSubjectCalc.ScrollBars = ui::TScrollStyle::Vertical;
  memoSubjectCalc.MaxLength = SubjectMaxLength;

  pcMain.SetActivePage(&tsPage1);
  BindEvents();
}

TFormProj::~TFormProj() = default;

void TFormProj::LayOutInputTable() {
  Label4.SetParent(&Panel1);
  Label4.SetCaption("Параметры");
  Label4.Alignment = ui::TAlignment::Center;
  Label4.SetBounds(0, 5, ColumnLine, 13);

  PlaceLabel(lblPower, Panel1, 1, "1.  Требуемая мощность, кВт");
  PlaceNumEdit(edtPower, Panel1, 1, TNumEditValueType::vtNmFloat, 0);
  PlaceLabel(lblRotVelocity, Panel1, 2, "2.  Частота вращения малого шкива, об/мин");
  PlaceNumEdit(edtRotVelocity, Panel1, 2, TNumEditValueType::vtNmFloat, 1);
  PlaceLabel(lblBeltToothProfile, Panel1, 3, "3.  Профиль зуба ремня");
  PlaceList(cmbBeltToothProfile, Panel1, 3, 130, 2);
  cmbBeltToothProfile.Items().Add("трапецеидальный");

  PlaceRowCheckBox(chbRollersInside, Panel1, 4, "4.  Ролики внутри контура", 3);
  const struct {
    ui::TRadioButton& Button;
    const char* Caption;
    int Left, TabOrder;
  } radios[] = {{rbnOneRolle, "Один", ControlLeft, 4}, {rbnTwoRollers, "Два", ControlLeft + 60, 5}};
  for (const auto& r : radios) {
    r.Button.SetParent(&Panel1);
    r.Button.SetCaption(r.Caption);
    r.Button.SetBounds(r.Left, RowTop(4) + 6, 55, 17);
    r.Button.TabOrder = r.TabOrder;
    r.Button.SetVisible(false);
  }
  rbnOneRolle.SetChecked(true);
  PlaceRowCheckBox(chbRollerOutside, Panel1, 5, "5.  Ролик снаружи контура", 6);

  PlaceLabel(lblDinamic, Panel1, 6, "6.  Коэффициент динамичности нагрузки");
  PlaceNumEdit(edtDinamic, Panel1, 6, TNumEditValueType::vtNmFloat, 10);
  edtDinamic.SetValue(1);
  edtDinamic.SetText("1");

  PlaceLabel(lblModule, Panel1, 7, "7.  Модуль ремня, мм");
  PlaceList(cmbModule, Panel1, 7, EditWidth, 7);
  sbCalcModule.SetParent(&Panel1);
  sbCalcModule.SetBounds(ControlLeft + EditWidth + 4, RowTop(7) + 4, 23, 22);
  sbCalcModule.SetHint("Подбор модуля");
  sbCalcModule.Glyph.LoadFromResource("PROJ_CALCMODULE");
  sbCalcModule.SetEnabled(false);

  PlaceLabel(lblReductionRate, Panel1, 8, "8.  Передаточное число");
  PlaceNumEdit(edtReductionRate, Panel1, 8, TNumEditValueType::vtNmFloat, 8);
  PlaceLabel(lblZ1, Panel1, 9, "9.  Число зубьев малого шкива");
  PlaceNumEdit(edtZ1, Panel1, 9, TNumEditValueType::vtNmInteger, 9);

  // Grey rules: under the heading and between the rows, and one between the two columns.
  for (int row = 0; row <= 9; ++row) {
    auto& rule = Add<ui::TBevel>("Bevel" + std::to_string(row + 1));
    rule.SetParent(&Panel1);
    rule.Shape = ui::TBevelShape::TopLine;
    rule.SetBounds(0, FirstRowTop - 1 + row * RowHeight, Panel1.ClientRect().Width, 2);
  }
  auto& columnRule = Add<ui::TBevel>("Bevel11");
  columnRule.SetParent(&Panel1);
  columnRule.Shape = ui::TBevelShape::LeftLine;
  columnRule.SetBounds(ColumnLine, 0, 2, FirstRowTop - 1 + 9 * RowHeight);
}

// Which handler serves which controls; a handler shared by several tells them apart by its sender.
// - edtPowerKeyPress: the key filter of all five number edits (comma to point, no minus sign).
// - edtPowerChange: power, speed and load factor (rows 1, 2 and 6): store the value; power and speed
//   also drop the module list, which depends on them.
// - edtZ1Change: ratio and small-pulley teeth (rows 8 and 9): store the value (the ratio also the
//   large pulley's speed).
// - rbnOneRolleClick: both radio buttons of the inside rollers ("one" and "two").
// - btnWriteDataClick: the tool bar's write button (the handler keeps its name from the form's button).
// Every other control has a handler of its own, named after it.
void TFormProj::BindEvents() {
  OnCreate = [this](ui::TComponent& s) { FormCreate(s); };
  OnShow = [this](ui::TComponent& s) { FormShow(s); };
  OnClose = [this](ui::TComponent& s, ui::TCloseAction& a) { FormClose(s, a); };
  OnDestroy = [this](ui::TComponent& s) { FormDestroy(s); };
  for (TNumEdit* edit : {&edtPower, &edtRotVelocity, &edtDinamic, &edtReductionRate, &edtZ1})
    edit->OnKeyPress = [this](ui::TComponent& s, char& key) { edtPowerKeyPress(s, key); };
  for (TNumEdit* edit : {&edtPower, &edtRotVelocity, &edtDinamic})
    edit->OnChange = [this](ui::TComponent& s) { edtPowerChange(s); };
  for (TNumEdit* edit : {&edtReductionRate, &edtZ1})
    edit->OnChange = [this](ui::TComponent& s) { edtZ1Change(s); };
  chbRollersInside.OnClick = [this](ui::TComponent& s) { chbRollersInsideClick(s); };
  rbnOneRolle.OnClick = [this](ui::TComponent& s) { rbnOneRolleClick(s); };
  rbnTwoRollers.OnClick = [this](ui::TComponent& s) { rbnOneRolleClick(s); };
  chbRollerOutside.OnClick = [this](ui::TComponent& s) { chbRollerOutsideClick(s); };
  sbCalcModule.OnClick = [this](ui::TComponent& s) { sbCalcModuleClick(s); };
  cmbModule.OnChange = [this](ui::TComponent& s) { cmbModuleChange(s); };
  cmbBeltToothProfile.OnChange = [this](ui::TComponent& s) { cmbBeltToothProfileChange(s); };
  siCalc.OnClick = [this](ui::TComponent& s) { siCalcClick(s); };
  siWriteData.OnClick = [this](ui::TComponent& s) { btnWriteDataClick(s); };
  siGoMain.OnClick = [this](ui::TComponent& s) { siGoMainClick(s); };
}

void TFormProj::FormCreate(ui::TComponent&) {
  FTablesDir = TablesDirOf(strModuleDir);
  FToothedBelt = std::make_unique<TToothedBelt>(ShowInputError);
  ToothedBelt = FToothedBelt.get();
  // One reading of the tables for the whole run: the check here and every look-up after it.
  FTablesFound = ToothedBelt->SetTables(TTableSnapshot::Read(FTablesDir));
  if (FTablesFound) FCalcFinished = false;
}

void TFormProj::FormShow(ui::TComponent&) {
  TranslateForm(*this);
  FModulesSelected = false;

  edtPower.SetValue(reP1);
  edtRotVelocity.SetValue(reW1);
  edtReductionRate.SetValue(reU);
  edtZ1.SetValue(inZ1);
  edtDinamic.SetValue(reKd);
  cmbBeltToothProfile.SetItemIndex(int(inBeltType) - 1);

  // The roller controls show the state's counts; their click rules must not rewrite them here.
  const std::uint8_t rollersInside = inRollersInside, rollerOutside = inRollerOutside;
  chbRollersInside.SetChecked(rollersInside > 0);
  chbRollerOutside.SetChecked(rollerOutside > 0);
  ShowRollers();
  rbnOneRolle.SetChecked(rollersInside == 1);
  rbnTwoRollers.SetChecked(rollersInside == 2);
  inRollersInside = rollersInside;
  inRollerOutside = rollerOutside;

  memoSubjectCalc.SetText(strSubjectCalc);
  pcMain.SetActivePage(&tsPage1);
  FocusControl(&edtPower);
  cmbModule.Clear();
  UpdateControls();
  // A table error here is reported like one from the module button; the form still opens so the
  // engineer can correct the inputs.
  if (sbCalcModule.Enabled()) ui::Application.Guard([this] { sbCalcModuleClick(sbCalcModule); });
  // A profile the list does not offer (the semicircular one, from a data file) is named, with the
  // one to pick; until a profile is picked nothing is looked up for it and "Расчет" stays off.
  if (cmbBeltToothProfile.ItemIndex() < 0 && inBeltType == 2)
    ShowInputError(ui::Application.Handle(), ProfileNotInTablesMessage());
}

void TFormProj::FormClose(ui::TComponent&, ui::TCloseAction&) {
  strSubjectCalc = memoSubjectCalc.Text();
  if (FCalcFinished && FRunWindow) FRunWindow->CloseRun();
}

void TFormProj::FormDestroy(ui::TComponent&) {
  if (ToothedBelt == FToothedBelt.get()) ToothedBelt = nullptr;
  FToothedBelt.reset();
}

bool TFormProj::IsEditValid(const ui::TControl& edit) const {
  const auto* numEdit = dynamic_cast<const TNumEdit*>(&edit);
  if (!numEdit || numEdit->Text().empty()) return false;
  if (numEdit == &edtPower || numEdit == &edtRotVelocity || numEdit == &edtReductionRate)
    return ParseFloat(numEdit->Text()) > 0;
  if (numEdit == &edtZ1) return ParseInt(numEdit->Text()) > 0;
  return false;
}

void TFormProj::UpdateControls() {
  sbCalcModule.SetEnabled(IsEditValid(edtPower) && IsEditValid(edtRotVelocity));
  cmbModule.SetEnabled(FModulesSelected);
  for (ui::TControl* c : std::initializer_list<ui::TControl*>{&lblModule, &edtReductionRate, &lblReductionRate,
                                                              &edtZ1, &lblZ1})
    c->SetEnabled(cmbModule.Enabled());
  // Without a profile the calculation would run as one profile and be filed as another.
  siCalc.SetEnabled(cmbModule.Enabled() && IsEditValid(edtReductionRate) && IsEditValid(edtZ1) &&
                    cmbBeltToothProfile.ItemIndex() >= 0);
}

void TFormProj::edtPowerKeyPress(ui::TComponent&, char& key) {
  if (key == ',') key = '.';
  else if (key == '-') key = 0;
}

void TFormProj::edtPowerChange(ui::TComponent& sender) {
  if (&sender == &edtPower || &sender == &edtRotVelocity) FModulesSelected = false;
  if (&sender == &edtPower) {
    reP1 = double(edtPower.Value());
  } else if (&sender == &edtDinamic) {
    reKd = double(edtDinamic.Value());
  } else if (&sender == &edtRotVelocity) {
    reW1 = double(edtRotVelocity.Value());
    reW2 = LargePulleySpeed(reW1, double(edtReductionRate.Value()));
  }
  UpdateControls();
}

void TFormProj::edtZ1Change(ui::TComponent& sender) {
  UpdateControls();
  if (&sender == &edtZ1) {
    inZ1 = RoundCount(edtZ1.Value());
  } else if (&sender == &edtReductionRate) {
    reU = double(edtReductionRate.Value());
    reW2 = LargePulleySpeed(reW1, reU);
  }
}

void TFormProj::ShowRollers() {
  rbnOneRolle.SetVisible(chbRollersInside.Checked());
  rbnTwoRollers.SetVisible(chbRollersInside.Checked());
}

void TFormProj::chbRollersInsideClick(ui::TComponent&) {
  ShowRollers();
  if (!chbRollersInside.Checked()) {
    inRollersInside = 0;
    return;
  }
  if (!rbnOneRolle.Checked() && !rbnTwoRollers.Checked()) rbnOneRolle.SetChecked(true);
  rbnOneRolleClick(rbnOneRolle);
}

void TFormProj::rbnOneRolleClick(ui::TComponent&) {
  if (rbnOneRolle.Checked()) inRollersInside = 1;
  else if (rbnTwoRollers.Checked()) inRollersInside = 2;
}

void TFormProj::chbRollerOutsideClick(ui::TComponent&) { inRollerOutside = chbRollerOutside.Checked() ? 1 : 0; }

void TFormProj::SendInputs() {
  TBeltInput input;
  input.OwnerWindow = ui::Application.Handle();
  input.TablesDir = FTablesDir;
  input.Profile = std::uint8_t(cmbBeltToothProfile.ItemIndex() + 1);
  input.Power = double(edtPower.Value());
  input.Speed = double(edtRotVelocity.Value());
  const double ratio = double(edtReductionRate.Value());
  input.Ratio = ratio > 0 ? ratio : 1;
  input.Module = cmbModule.Items().Count() > 0 ? ModuleOfItem(cmbModule.Text()) : 0;
  input.Z1 = double(edtZ1.Value());
  input.RollersInside = !chbRollersInside.Checked() ? 0 : rbnOneRolle.Checked() ? 1 : rbnTwoRollers.Checked() ? 2 : 0;
  input.RollerOutside = chbRollerOutside.Checked() ? 1 : 0;
  input.Kd = double(edtDinamic.Value());
  ToothedBelt->SetInputData(input);
}

void TFormProj::FillModuleList() {
  SendInputs();
  const auto modules = TBeltSession(*ToothedBelt).SelectModules();
  if (!modules) return;
  FModulesSelected = true;
  arModules = *modules;
  cmbModule.Clear();
  for (double module : arModules) cmbModule.Items().Add(FormatGeneral(module, SystemDecimalSeparator()));
  cmbModule.SetItemIndex(0);
  reM = ModuleOfItem(cmbModule.Text());
  reP = double(reM * Pi);
  UpdateControls();
}

void TFormProj::LookUpModuleData() {
  SendInputs();
  // Without a profile there is no tension column to read: nothing until one is picked.
  if (cmbBeltToothProfile.ItemIndex() >= 0) ToothedBelt->LoadDriveParams();
  UpdateControls();
}

void TFormProj::sbCalcModuleClick(ui::TComponent&) {
  FillModuleList();
  LookUpModuleData();
}

void TFormProj::cmbModuleChange(ui::TComponent&) {
  reM = ModuleOfItem(cmbModule.Text());
  reP = double(reM * Pi);
  SendInputs();
  LookUpModuleData();
}

// The profile picked is the one the exchange file and the report name, and its tension column is
// the one the drive parameters come from.
void TFormProj::cmbBeltToothProfileChange(ui::TComponent&) {
  inBeltType = std::uint8_t(cmbBeltToothProfile.ItemIndex() + 1);
  if (FModulesSelected) {
    LookUpModuleData();
  } else {
    UpdateControls();
  }
}

void TFormProj::siCalcClick(ui::TComponent&) {
  SendInputs();
  if (!ToothedBelt->CheckInputRanges()) return;
  auto variants = ui::CreateForm<TFormResProjCalc>(FRunWindow);
  variants->ShowModal();
}

void TFormProj::btnWriteDataClick(ui::TComponent& sender) {
  if (FRunWindow) FRunWindow->miWriteClick(sender);
}

void TFormProj::siGoMainClick(ui::TComponent&) { PostClose(); }
