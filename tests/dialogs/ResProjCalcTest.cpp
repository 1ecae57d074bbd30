// The variant table over the real standard tables, through the headless back end: the rows of known
// drives (expected values worked out by hand from the tables' reference data), sorting with ties,
// viewing a row, and the ways out, including a finish whose exchange file cannot be written.
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <functional>
#include <string>
#include <vector>

#include "dialogs/PX_Proj.h"
#include "dialogs/Run.h"
#include "dialogs/PX_ResProjCalc.h"
#include "dialogs/VariantTableText.h"
#include "engine/CalcState.h"
#include "engine/clsToothedBelt.h"
#include "host/mainform/PX_Main.h"
#include "host/files/ProfileFile.h"
#include "i18n/text/Dictionary.h"
#include "i18n/text/NumberText.h"
#include "tests/support/ErrorBoxes.h"
#include "tests/support/TempFolder.h"
#include "ui/headless/Headless.h"
#include "ui/headless/User.h"

namespace {

TCalcState state;
TRun run{state};
TMainForm* MainForm = nullptr;
TFormProj* FormProj = nullptr;

using ui::TSortMarker;
constexpr char Designation[] = "ОСТ 38 05114-76";

struct TDrive {
  double Power, Speed, Module, Ratio;
  int Z1;
  double Kd;
};
// 2.2 kW at 1450 rpm: module 4, the 1500 rpm drive row; every belt 25 mm wide.
constexpr TDrive DriveA = {2.2, 1450, 4, 2.5, 20, 1.4};
// 0.1 kW at 500 rpm, module 1, thirteen teeth (the fewest its drive row allows): few teeth in mesh,
// so the width falls in three steps.
constexpr TDrive DriveB = {0.1, 500, 1, 5, 13, 1.0};

// One row: ZP, Z0, A, L, B, ALFA, V, F0, FT, FN, B0, DA1, DA2, DF1, DF2.
struct TRow {
  int Zp, Z0;
  double A, L, B, Alfa, V, F0, Ft, Fn, B0, Da1, Da2, Df1, Df2;
};
constexpr TRow RowsA[] = {
    {63, 8, 165.022, 791.681, 25, 138.551, 6.074, 66.403, 362.215, 398.436, 29, 78.435, 198.487, 72.935, 192.987},
    {67, 8, 191.671, 841.947, 25, 144.314, 6.074, 66.403, 362.215, 398.436, 29, 78.435, 198.487, 72.935, 192.987},
    {71, 8, 217.935, 892.212, 25, 148.615, 6.074, 66.403, 362.215, 398.436, 29, 78.435, 198.487, 72.935, 192.987},
    {75, 8, 243.949, 942.478, 25, 151.961, 6.074, 66.403, 362.215, 398.436, 29, 78.435, 198.487, 72.935, 192.987},
    {80, 9, 276.227, 1005.31, 25, 155.238, 6.074, 66.403, 362.215, 398.436, 29, 78.435, 198.487, 72.935, 192.987},
    {85, 9, 308.321, 1068.142, 25, 157.815, 6.074, 66.403, 362.215, 398.436, 29, 78.435, 198.487, 72.935, 192.987},
    {90, 9, 340.286, 1130.973, 25, 159.899, 6.074, 66.403, 362.215, 398.436, 29, 78.435, 198.487, 72.935, 192.987},
    {95, 9, 372.154, 1193.805, 25, 161.621, 6.074, 66.403, 362.215, 398.436, 29, 78.435, 198.487, 72.935, 192.987},
    {100, 9, 403.951, 1256.637, 25, 163.067, 6.074, 66.403, 362.215, 398.436, 29, 78.435, 198.487, 72.935, 192.987},
    {105, 9, 435.692, 1319.469, 25, 164.301, 6.074, 66.403, 362.215, 398.436, 29, 78.435, 198.487, 72.935, 192.987},
    {112, 9, 480.056, 1407.434, 25, 165.752, 6.074, 66.403, 362.215, 398.436, 29, 78.435, 198.487, 72.935, 192.987},
    {115, 9, 499.048, 1445.133, 25, 166.294, 6.074, 66.403, 362.215, 398.436, 29, 78.435, 198.487, 72.935, 192.987},
    {125, 9, 562.285, 1570.796, 25, 167.835, 6.074, 66.403, 362.215, 398.436, 29, 78.435, 198.487, 72.935, 192.987},
    {130, 9, 593.872, 1633.628, 25, 168.482, 6.074, 66.403, 362.215, 398.436, 29, 78.435, 198.487, 72.935, 192.987},
    {140, 9, 656.995, 1759.292, 25, 169.589, 6.074, 66.403, 362.215, 398.436, 29, 78.435, 198.487, 72.935, 192.987},
    {150, 9, 720.067, 1884.956, 25, 170.501, 6.074, 66.403, 362.215, 398.436, 29, 78.435, 198.487, 72.935, 192.987},
    {160, 10, 783.1, 2010.619, 25, 171.265, 6.074, 66.403, 362.215, 398.436, 29, 78.435, 198.487, 72.935, 192.987},
    {170, 10, 846.103, 2136.283, 25, 171.916, 6.074, 66.403, 362.215, 398.436, 29, 78.435, 198.487, 72.935, 192.987},
    {180, 10, 909.082, 2261.947, 25, 172.476, 6.074, 66.403, 362.215, 398.436, 29, 78.435, 198.487, 72.935, 192.987},
    {200, 10, 1034.986, 2513.274, 25, 173.391, 6.074, 66.403, 362.215, 398.436, 29, 78.435, 198.487, 72.935, 192.987},
    {210, 10, 1097.918, 2638.938, 25, 173.77, 6.074, 66.403, 362.215, 398.436, 29, 78.435, 198.487, 72.935, 192.987},
    {225, 10, 1192.296, 2827.433, 25, 174.263, 6.074, 66.403, 362.215, 398.436, 29, 78.435, 198.487, 72.935, 192.987},
    {235, 10, 1255.203, 2953.097, 25, 174.551, 6.074, 66.403, 362.215, 398.436, 29, 78.435, 198.487, 72.935, 192.987},
    {250, 10, 1349.551, 3141.593, 25, 174.932, 6.074, 66.403, 362.215, 398.436, 29, 78.435, 198.487, 72.935, 192.987},
};
// Drive B's tooth counts in generation order, and its widths: 200 for 71 and 75, 160 for 80 to 105,
// 125 from 112 on.
const std::vector<int> ZpB = {71, 75, 80, 85, 90, 95, 100, 105, 112, 115, 125, 130, 140, 150, 160};

double Number(const ui::TRxMemoryData& data, int row, const char* field) {
  const auto& v = data.Value(row, data.FieldByName(field).Index());
  if (auto* d = std::get_if<double>(&v)) return *d;
  if (auto* i = std::get_if<std::int32_t>(&v)) return *i;
  ADD_FAILURE() << field << " of row " << row << " holds no number";
  return -1;
}

std::vector<int> ZpOrder(const ui::TRxMemoryData& data) {
  std::vector<int> order;
  for (int row = 0; row < data.RecordCount(); ++row) order.push_back(int(Number(data, row, "ZP")));
  return order;
}

std::vector<TSortMarker> Markers(const ui::TDBGridEh& grid) {
  std::vector<TSortMarker> markers;
  for (int c = 0; c < grid.ColumnCount(); ++c) markers.push_back(grid.SortMarker(c));
  return markers;
}

// The markers of the variant table's eleven columns with at most one column marked.
std::vector<TSortMarker> OneMarker(int column = -1, TSortMarker marker = TSortMarker::None) {
  std::vector<TSortMarker> markers(11, TSortMarker::None);
  if (column >= 0) markers[std::size_t(column)] = marker;
  return markers;
}

std::vector<std::string> SectionsOf(const std::string& fileName) {
  std::vector<std::string> sections;
  const std::string text = TProfileFile::Load(fileName).Text();
  for (std::size_t at = text.find('['); at != std::string::npos; at = text.find("\r\n[", at + 1))
    sections.push_back(text.substr(text.find('[', at) + 1, text.find(']', at) - text.find('[', at) - 1));
  return sections;
}

class ResProjCalcTest : public ::testing::Test {
 protected:
  ResProjCalcTest() : headless(ui::UseHeadless()) {
    // The standard tables lie in the build tree's top folder, the tests' working folder.
    state.strModuleDir = std::filesystem::current_path().string() + char(std::filesystem::path::preferred_separator);
    mainForm = ui::CreateForm<TMainForm>(run);
    MainForm = mainForm.get();
    FormProj = &MainForm->ProjectForm();
    tablesDir = TablesDirOf(state.strModuleDir);
    // Without a report template beside the library the preview does nothing: viewing is only the copy.
    state.strModuleDir = folder.File("library") + char(std::filesystem::path::preferred_separator);
    exchangeFile = folder.File("drive.tas");   // a folder of its own: the tests run side by side
    run.ExchangeFileName = exchangeFile;
  }
  ~ResProjCalcTest() override {
    FormProj = nullptr;
    mainForm.reset();
    MainForm = nullptr;
  }

  // The drive as the project form hands it over: state inputs and the object's inputs and drive row.
  void SetDrive(const TDrive& d) {
    state.reP1 = d.Power, state.reW1 = d.Speed, state.reU = d.Ratio, state.inZ1 = std::uint16_t(d.Z1), state.reKd = d.Kd;
    state.inBeltType = 1, state.inRollersInside = 0, state.inRollerOutside = 0;
    state.reM = d.Module, state.reP = d.Module * 3.1415926535897932385L;
    run.Calculation.SetInputData({0, tablesDir, 1, d.Power, d.Speed, d.Ratio, d.Module, double(d.Z1), 0,
                               0, d.Kd});
    run.Calculation.LoadDriveParams();
  }

  // Shows the variant table alone (above the hidden project form), runs check while it is open,
  // then closes it through its close box.
  void WithTable(const std::function<void(TFormResProjCalc&)>& check) {
    auto form = ui::CreateForm<TFormResProjCalc>(run, MainForm);
    headless.Then([&](ui::TForm& active) {
      ASSERT_EQ(&active, form.get());
      check(*form);
    });
    headless.Then([](ui::TForm& active) { ui::user::CloseBox(active); });
    form->ShowModal();
    EXPECT_EQ(headless.UnscriptedModals, 0);
  }

  // A whole run from the main window: the project form, its calculate command, then the steps on
  // the variant table, each run while the innermost modal form is the one it expects.
  void Run(const std::vector<std::function<void(ui::TForm&)>>& tableSteps) {
    headless.Then([](ui::TForm&) { FormProj->ShowModal(); });
    headless.Then([](ui::TForm& active) {
      ASSERT_EQ(&active, FormProj);
      ui::user::Click(FormProj->siCalc);
    });
    for (const auto& step : tableSteps) headless.Then(step);
    MainForm->ShowModal();
    EXPECT_EQ(headless.PendingSteps(), 0u);
    EXPECT_EQ(headless.UnscriptedModals, 0);
  }

  static TFormResProjCalc& Table(ui::TForm& active) {
    auto* table = dynamic_cast<TFormResProjCalc*>(&active);
    if (!table) throw std::logic_error("the variant table is not the active form");
    return *table;
  }

  ui::THeadless& headless;
  ui::TFormPtr<TMainForm> mainForm;
  std::string tablesDir;
  TTempFolder folder;
  std::string exchangeFile;
};

TEST_F(ResProjCalcTest, RowsOfAKnownDrive) {
  SetDrive(DriveA);
  auto form = ui::CreateForm<TFormResProjCalc>(run, MainForm);
  for (ui::TLabel* value : {&form->lblZ1Val, &form->lblD1Val, &form->lblZ2Val, &form->lblD2Val})
    EXPECT_EQ(value->Caption(), "----");
  headless.Then([&](ui::TForm&) {
    const ui::TRxMemoryData& data = form->mdBase;
    ASSERT_EQ(data.RecordCount(), int(std::size(RowsA)));
    for (int row = 0; row < data.RecordCount(); ++row) {
      SCOPED_TRACE(row);
      const TRow& want = RowsA[row];
      EXPECT_EQ(data.DisplayText(row, data.FieldByName("MARK&NTD").Index()), Designation);
      EXPECT_EQ(Number(data, row, "RECNO"), row);
      const std::pair<const char*, double> fields[] = {
          {"ZP", want.Zp},   {"Z0", want.Z0},   {"A", want.A},     {"L", want.L},     {"B", want.B},
          {"ALFA", want.Alfa}, {"V", want.V},   {"F0", want.F0},   {"FT", want.Ft},   {"FN", want.Fn},
          {"B0", want.B0},   {"DA1", want.Da1}, {"DA2", want.Da2}, {"DF1", want.Df1}, {"DF2", want.Df2}};
      for (const auto& [field, value] : fields) EXPECT_EQ(Number(data, row, field), value) << field;
    }
    // Shown columns: designation, tooth count, centre distance, length, width, then the fitter's free
    // span, its frequency, the test deflection and its force, the shaft load at rest and the exact
    // centre distance (tests/engine/fitter_numbers.py), in the general format.
    const std::vector<std::string> shown = {Designation, "80",    "276.227", "1005.31", "25",     "269.605",
                                            "39.02",     "4.314", "4.25",    "129.634", "276.2"};
    ASSERT_EQ(form->DBGrid.ColumnCount(), int(shown.size()));
    for (int c = 0; c < form->DBGrid.ColumnCount(); ++c) EXPECT_EQ(form->DBGrid.CellText(4, c), shown[std::size_t(c)]);
    // The first five fill the grid as they always have; the fitter's keep their widths past them.
    const std::vector<int> widths = form->DBGrid.ColumnWidths();
    int fitted = 0;
    for (int c = 0; c < 5; ++c) fitted += widths[std::size_t(c)];
    EXPECT_EQ(fitted, 469 - 4 - 12 - 5);
    EXPECT_EQ(std::vector<int>(widths.begin() + 5, widths.end()), (std::vector<int>{90, 90, 100, 80, 100, 110}));
    // The hint names every shown value in full, one line each.
    EXPECT_EQ(form->DBGrid.Hint(),
              "Число зубьев ремня zp\r\nМежосевое расстояние a, мм\r\nРасчетная длина ремня Lp, мм\r\n"
              "Ширина ремня b, мм\r\nДлина свободной ветви ремня t, мм\r\n"
              "Собственная частота свободной ветви при F0 f, Гц\r\nПрогиб ветви при проверке натяжения, мм\r\n"
              "Сила в середине ветви, дающая прогиб при F0, Н\r\nНагрузка на валы в покое от F0, Н\r\n"
              "Точное межосевое расстояние для длины ремня, мм");
    EXPECT_EQ(form->DBGrid.Row(), 0);

    EXPECT_EQ(form->lblZ1Val.Caption(), "20");
    EXPECT_EQ(form->lblD1Val.Caption(), "80");
    EXPECT_EQ(form->lblZ2Val.Caption(), "50");
    EXPECT_EQ(form->lblD2Val.Caption(), "200");
    EXPECT_EQ(state.inZ2, 50);
    EXPECT_EQ(state.reD2, 200);
    EXPECT_EQ(state.reSH, 4.4);
    EXPECT_EQ(state.reGAMMA, 40);
    ASSERT_EQ(state.arZp.size(), std::size(RowsA));
    for (std::size_t i = 0; i < state.arZp.size(); ++i) EXPECT_EQ(state.arZp[i], RowsA[i].Zp);
  });
  headless.Then([](ui::TForm& active) { ui::user::CloseBox(active); });
  form->ShowModal();
}

TEST_F(ResProjCalcTest, PulleyLabelsInTheGeneralFormat) {
  // Module 1.5 with 11 and 44 teeth: pitch diameters of 16.5 and 66 mm.
  SetDrive({0.25, 750, 1.5, 4, 11, 1.2});
  WithTable([](TFormResProjCalc& form) {
    EXPECT_EQ(form.lblZ1Val.Caption(), "11");
    EXPECT_EQ(form.lblD1Val.Caption(), "16.5");
    EXPECT_EQ(form.lblZ2Val.Caption(), "44");
    EXPECT_EQ(form.lblD2Val.Caption(), "66");
    EXPECT_EQ(state.reD1, 16.5);
    EXPECT_EQ(state.reSH, 1.5);
    EXPECT_EQ(state.reGAMMA, 50);
  });
}

// 30 kW at 500 rpm, module 10, U 1, 24 teeth, kd 2.5: every belt 200.394 mm wide, beyond the largest
// standard width of 200 mm. The width cells stand out, no other cell does, and the hint says why.
TEST_F(ResProjCalcTest, AWidthBeyondTheStandardSeriesIsMarked) {
  SetDrive({30, 500, 10, 1, 24, 2.5});
  WithTable([](TFormResProjCalc& form) {
    ASSERT_GT(form.DBGrid.RowCount(), 1);
    EXPECT_EQ(form.DBGrid.CellText(1, 4), "200.394");
    for (int row = 0; row < form.DBGrid.RowCount(); ++row) {
      EXPECT_EQ(form.DBGrid.CellParams(row, 4).Font.Color, row == form.DBGrid.Row() ? ui::clYellow : ui::clRed) << row;
      EXPECT_NE(form.DBGrid.CellParams(row, 1).Font.Color, ui::clRed) << row;
    }
    EXPECT_NE(form.DBGrid.Hint().find("больше наибольшей ширины стандартного ряда"), std::string::npos) << form.DBGrid.Hint();
  });
  // Within the series: nothing marked, no hint.
  SetDrive(DriveA);
  WithTable([](TFormResProjCalc& form) {
    EXPECT_NE(form.DBGrid.CellParams(1, 4).Font.Color, ui::clRed);
    EXPECT_EQ(form.DBGrid.Hint().find("больше наибольшей ширины стандартного ряда"), std::string::npos);
  });
}

TEST_F(ResProjCalcTest, SortingByOneColumnWithTies) {
  const std::vector<int> generation = ZpB;
  const std::vector<int> reversed(ZpB.rbegin(), ZpB.rend());
  // Equal widths keep generation order ascending and take reverse generation order descending.
  const std::vector<int> widthUp = {112, 115, 125, 130, 140, 150, 160, 80, 85, 90, 95, 100, 105, 71, 75};
  const std::vector<int> widthDown = {75, 71, 105, 100, 95, 90, 85, 80, 160, 150, 140, 130, 125, 115, 112};
  using enum TSortMarker;
  struct TCase {
    std::vector<int> clicks;
    std::vector<TSortMarker> markers;
    std::vector<int> order;
  };
  // The fitter's columns sort too: the span frequency falls as the belt grows (its square is 12 V²
  // over the span's, whatever the width), the deflection force is 0.064 F0 and so follows the width.
  const TCase cases[] = {
      {{2}, OneMarker(2, Ascending), generation},
      {{2, 2}, OneMarker(2, Descending), reversed},
      {{2, 2, 2}, OneMarker(), generation},
      {{2, 3}, OneMarker(3, Ascending), generation},
      {{2, 2, 3, 3}, OneMarker(3, Descending), reversed},
      {{1, 1}, OneMarker(1, Descending), reversed},
      {{4}, OneMarker(4, Ascending), widthUp},
      {{4, 4}, OneMarker(4, Descending), widthDown},
      {{2, 2, 4}, OneMarker(4, Ascending), widthUp},
      {{4, 4, 0}, OneMarker(), generation},
      {{1, 1, 0}, OneMarker(), generation},
      {{0}, OneMarker(), generation},
      {{6}, OneMarker(6, Ascending), reversed},
      {{6, 6}, OneMarker(6, Descending), generation},
      {{8}, OneMarker(8, Ascending), widthUp},
      {{8, 8}, OneMarker(8, Descending), widthDown},
      {{4, 10}, OneMarker(10, Ascending), generation},
      {{10, 10, 10}, OneMarker(), generation},
  };
  SetDrive(DriveB);
  WithTable([&](TFormResProjCalc& form) {
    ASSERT_EQ(ZpOrder(form.mdBase), generation);
    for (const TCase& c : cases) {
      SCOPED_TRACE(::testing::PrintToString(c.clicks));
      ui::user::TitleClick(form.DBGrid, 0);   // back to generation order
      ui::user::SelectRow(form.DBGrid, 4);    // 90 teeth
      for (int column : c.clicks) ui::user::TitleClick(form.DBGrid, column);
      EXPECT_EQ(Markers(form.DBGrid), c.markers);
      EXPECT_EQ(ZpOrder(form.mdBase), c.order);
      // The current record stays current, and the grid shows it.
      EXPECT_EQ(form.mdBase.FieldByName("ZP").AsInteger(), 90);
      EXPECT_EQ(form.DBGrid.CellText(form.DBGrid.Row(), 1), "90");
    }
  });
}

// The copy of a small table, written out by hand: the report's titles, the designation and the
// twenty-one values of each row in the current order, the given decimal separator, CR LF line ends.
TEST_F(ResProjCalcTest, TableTextForASpreadsheet) {
  auto form = ui::CreateForm<TFormResProjCalc>(run);
  ui::TRxMemoryData& data = form->mdBase;
  const struct {
    int Zp, Z0;
    double A, L, B, Alfa, V, F0, Ft, Fn, B0, Da1, Da2, Df1, Df2, Span, Freq, Defl, Fdef, Fr0, Aex;
    int Beyond;
  } rows[] = {
      {63, 8, 165.022, 791.681, 25, 138.551, 6.074, 66.403, 362.215, 398.436, 29, 78.464, 198.559, 72.964, 193.059,
       153.583, 68.497, 2.457, 4.25, 123.701, 164.887, 0},
      {67, 7, 191.671, 841.947, 25, 144.314, 6.5, 66.4, 362.2, 398.4, 29, 78.4, 198.5, 72.9, 193, 180, 60.5, 2.88, 4.2,
       125, 191.5, 0},
      {112, 10, 0.125, 1407.434, 12.5, 165.752, 0.01, 1, 2, 3, 13.5, 40, 80, 35.5, 75.5, 0.1, 1000.25, 0.002, 0.064,
       2, 0.2, 1},
  };
  for (const auto& r : rows) {
    data.Append();
    data.FieldByName("RECNO").SetAsInteger(data.RecordCount() - 1);
    data.FieldByName("MARK&NTD").SetAsString(Designation);
    const std::pair<const char*, double> values[] = {
        {"ZP", r.Zp},     {"Z0", r.Z0}, {"A", r.A},     {"L", r.L},     {"B", r.B},     {"ALFA", r.Alfa},
        {"V", r.V},       {"F0", r.F0}, {"FT", r.Ft},   {"FN", r.Fn},   {"B0", r.B0},   {"DA1", r.Da1},
        {"DA2", r.Da2},   {"DF1", r.Df1}, {"DF2", r.Df2}, {"SPAN", r.Span}, {"FREQ", r.Freq}, {"DEFL", r.Defl},
        {"FDEF", r.Fdef}, {"FR0", r.Fr0}, {"AEX", r.Aex}, {"BEYOND", r.Beyond}};
    for (const auto& [field, value] : values) data.FieldByName(field).SetAsFloat(value);
  }
  data.First();
  const std::string header =
      "Обозначение ремня\tЧисло зубьев ремня zp\tЧисло зубьев малого шкива в зацеплении с ремнем z0\t"
      "Межосевое расстояние a, мм\tРасчетная длина ремня Lp, мм\tШирина ремня b, мм\t"
      "Угол обхвата ремнем малого шкива, град\tСкорость ремня v, м/с\tПредварительное натяжение ремня F0, Н\t"
      "Окружная сила Ft, Н\tНагрузка на валы и опоры Fn, Н\tШирина шкива B, мм\t"
      "Диаметр вершин зубьев ведущего шкива da1, мм\tДиаметр вершин зубьев ведомого шкива da2, мм\t"
      "Диаметр впадин ведущего шкива df1, мм\tДиаметр впадин ведомого шкива df2, мм\t"
      "Длина свободной ветви ремня t, мм\tСобственная частота свободной ветви при F0 f, Гц\t"
      "Прогиб ветви при проверке натяжения, мм\tСила в середине ветви, дающая прогиб при F0, Н\t"
      "Нагрузка на валы в покое от F0, Н\tТочное межосевое расстояние для длины ремня, мм\t"
      "Ширина ремня больше наибольшей стандартной (1 - да)\r\n";
  const std::string row63 = "ОСТ 38 05114-76\t63\t8\t165,022\t791,681\t25\t138,551\t6,074\t66,403\t362,215\t"
                            "398,436\t29\t78,464\t198,559\t72,964\t193,059\t153,583\t68,497\t2,457\t4,25\t"
                            "123,701\t164,887\t0\r\n";
  const std::string row67 = "ОСТ 38 05114-76\t67\t7\t191,671\t841,947\t25\t144,314\t6,5\t66,4\t362,2\t"
                            "398,4\t29\t78,4\t198,5\t72,9\t193\t180\t60,5\t2,88\t4,2\t125\t191,5\t0\r\n";
  const std::string row112 = "ОСТ 38 05114-76\t112\t10\t0,125\t1407,434\t12,5\t165,752\t0,01\t1\t2\t"
                             "3\t13,5\t40\t80\t35,5\t75,5\t0,1\t1000,25\t0,002\t0,064\t2\t0,2\t1\r\n";
  EXPECT_EQ(VariantTableText(data, ','), header + row63 + row67 + row112);
  data.SortOnField("A", true);
  EXPECT_EQ(VariantTableText(data, ','), header + row67 + row63 + row112);
  data.SortOnField("B", false);   // equal widths keep creation order
  const std::string points = VariantTableText(data, '.');
  EXPECT_NE(points.find("\t0.125\t1407.434\t12.5\t"), std::string::npos);
  EXPECT_TRUE(points.substr(header.size()).starts_with("ОСТ 38 05114-76\t112\t")) << points;
  data.EmptyTable();
  EXPECT_EQ(VariantTableText(data, ','), header);
}

// Ctrl+C, Ctrl+Insert and the context menu put the same text on the clipboard, in the order the
// grid shows; the table and the current row stay as they were.
TEST_F(ResProjCalcTest, CopyingTheTablePutsItOnTheClipboard) {
  SetDrive(DriveA);
  WithTable([&](TFormResProjCalc& form) {
    ui::user::TitleClick(form.DBGrid, 2);
    ui::user::TitleClick(form.DBGrid, 2);   // centre distance descending
    ui::user::SelectRow(form.DBGrid, 3);
    ui::user::Focus(form.DBGrid);
    const ui::TShiftState ctrl{.Ctrl = true};
    ui::user::Key(form, 'C', ctrl);
    ui::user::Key(form, 45, ctrl);   // Insert
    ASSERT_EQ(form.pmGrid.Items().Items().size(), 3u);
    EXPECT_EQ(form.pmGrid.Items().Items()[0]->Caption(), "Копировать таблицу");
    EXPECT_EQ(form.DBGrid.PopupMenu, &form.pmGrid);
    ui::user::Click(*form.pmGrid.Items().Items()[0]);
    // Other keys with C copy nothing.
    ui::user::Key(form, 'C');
    ui::user::Key(form, 'C', {.Shift = true, .Ctrl = true});
    ASSERT_EQ(headless.ClipboardTexts.size(), 3u);
    EXPECT_EQ(headless.ClipboardTexts[1], headless.ClipboardTexts[0]);
    EXPECT_EQ(headless.ClipboardTexts[2], headless.ClipboardTexts[0]);

    std::vector<std::string> lines;
    const std::string& text = headless.ClipboardTexts[0];
    for (std::size_t at = 0; at < text.size();) {
      const std::size_t end = text.find("\r\n", at);
      ASSERT_NE(end, std::string::npos);
      lines.push_back(text.substr(at, end - at));
      at = end + 2;
    }
    ASSERT_EQ(lines.size(), std::size(RowsA) + 1);
    EXPECT_EQ(lines[0].substr(0, lines[0].find('\t')), "Обозначение ремня");
    const char sep = SystemDecimalSeparator();
    auto number = [sep](double x) {   // the shortest text that reads back as x
      char buffer[32];
      std::string s(buffer, std::to_chars(buffer, buffer + sizeof buffer, x).ptr);
      for (char& ch : s) if (ch == '.') ch = sep;
      return s;
    };
    for (std::size_t i = 0; i < std::size(RowsA); ++i) {
      const TRow& r = RowsA[std::size(RowsA) - 1 - i];   // descending centre distance: reverse generation
      std::string want = std::string(Designation) + "\t" + std::to_string(r.Zp) + "\t" + std::to_string(r.Z0);
      for (double x : {r.A, r.L, r.B, r.Alfa, r.V, r.F0, r.Ft, r.Fn, r.B0, r.Da1, r.Da2, r.Df1, r.Df2}) want += "\t" + number(x);
      EXPECT_EQ(lines[i + 1].substr(0, want.size() + 1), want + "\t") << i;
      EXPECT_EQ(std::count(lines[i + 1].begin(), lines[i + 1].end(), '\t'), 22) << i;
    }
    // The fitter's numbers close each line before the width flag (0: within the standard series); the
    // first copied is the longest belt, 250 teeth (tests/engine/fitter_numbers.py).
    const std::string fitter = "\t" + number(1348.216) + "\t" + number(7.803) + "\t" + number(21.571) + "\t" +
                               number(4.25) + "\t" + number(132.674) + "\t" + number(1349.551) + "\t0";
    EXPECT_EQ(lines[1].substr(lines[1].size() - fitter.size()), fitter);
    EXPECT_EQ(form.mdBase.RecordCount(), int(std::size(RowsA)));
    EXPECT_EQ(form.DBGrid.Row(), 3);
    EXPECT_EQ(form.DBGrid.SortMarker(2), TSortMarker::Descending);
  });
  EXPECT_TRUE(headless.Messages.empty());
}

// The context menu's second and third items save the drawing and the 3D model of the current row's
// drive under the name the save dialog gives, offering one made of the module and the belt's tooth
// count beside the exchange file. A cancelled dialog writes nothing; a file that cannot be written is
// reported and the table stays; the chosen variant of the state is not touched.
TEST_F(ResProjCalcTest, SavingTheDrawingOrTheModelWritesTheCurrentRowsDriveWhereTheDialogSays) {
  struct TCase {
    std::size_t item;
    const char* caption;
    const char* title;
    const char* extension;
    ui::TSaveDialog& (*dialog)(TFormResProjCalc&);
    std::function<void(const std::string& bytes)> check;
  };
  const TCase cases[] = {
      {1, "Сохранить чертеж передачи (DXF)…", "Сохранить чертеж передачи", ".dxf",
       [](TFormResProjCalc& form) -> ui::TSaveDialog& { return form.SaveDrawingDialog; },
       [](const std::string& dxf) {
         EXPECT_NE(dxf.find("zp = 80, b = 25, Lp = 1005.31"), std::string::npos);
         for (double measured : {276.227, 78.435, 198.487})   // A, DA1, DA2 of the row as dimensions
           EXPECT_NE(dxf.find("\r\n42\r\n" + FormatGeneral(measured) + "\r\n"), std::string::npos) << measured;
       }},
      {2, "Сохранить модель передачи (STEP)…", "Сохранить модель передачи", ".step",
       [](TFormResProjCalc& form) -> ui::TSaveDialog& { return form.SaveModelDialog; },
       [](const std::string& step) {
         EXPECT_EQ(step.rfind("ISO-10303-21;", 0), 0u);
         EXPECT_NE(step.find(", zp = 80, b = 25"), std::string::npos);
         EXPECT_NE(step.find("A = 276.227 "), std::string::npos);
         // "Шкив z1 = 20", "Шкив z2 = 50" in STEP's UCS-2.
         EXPECT_NE(step.find("\\X2\\0428043A04380432\\X0\\ z1 = 20, m = 4"), std::string::npos);
         EXPECT_NE(step.find("\\X2\\0428043A04380432\\X0\\ z2 = 50, m = 4"), std::string::npos);
       }},
  };
  const std::string exchangeFolder = exchangeFile.substr(0, exchangeFile.find_last_of("\\/") + 1);
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.extension);
    SetDrive(DriveA);
    const std::string chosen = folder.File(std::string("chosen") + c.extension);
    const std::string unwritable =
        (std::filesystem::temp_directory_path() / "tb_no_such_folder" / (std::string("d") + c.extension)).string();
    const std::string offered = std::string("drive_m4_zp80") + c.extension;
    state.inZp = 0;
    headless.Messages.clear();
    headless.DialogTitles.clear();
    WithTable([&](TFormResProjCalc& form) {
      ASSERT_EQ(form.pmGrid.Items().Items().size(), 3u);
      ui::TMenuItem& item = *form.pmGrid.Items().Items()[c.item];
      EXPECT_EQ(item.Caption(), c.caption);
      EXPECT_TRUE(item.Enabled());
      ui::user::SelectRow(form.DBGrid, 4);   // 80 teeth, a = 276.227
      headless.DialogAnswers = {std::nullopt, chosen, unwritable};
      ui::user::Click(item);
      ui::TSaveDialog& dialog = c.dialog(form);
      EXPECT_EQ(dialog.FileName, exchangeFolder + offered);
      EXPECT_EQ(dialog.InitialDir, exchangeFolder);
      EXPECT_EQ("." + dialog.DefaultExt, c.extension);
      EXPECT_FALSE(std::filesystem::exists(exchangeFolder + offered));
      ui::user::Click(item);
      ASSERT_TRUE(std::filesystem::exists(chosen));
      std::ifstream in(chosen, std::ios::binary);
      std::stringstream bytes;
      bytes << in.rdbuf();
      c.check(bytes.str());
      EXPECT_TRUE(headless.Messages.empty());
      ui::user::Click(item);
      ASSERT_EQ(headless.Messages.size(), 1u);
      EXPECT_EQ(headless.Messages[0].Text, "Unable to write to " + unwritable);
      EXPECT_EQ(form.DBGrid.Row(), 4);
      EXPECT_EQ(headless.DialogTitles, std::vector<std::string>(3, c.title));
    });
    EXPECT_EQ(state.inZp, 0);
  }
}

TEST_F(ResProjCalcTest, ViewingCopiesTheCurrentRowAndStaysOpen) {
  const std::vector<std::pair<std::string, std::function<void(TFormResProjCalc&)>>> ways = {
      {"F3 in the grid", [](TFormResProjCalc& form) { ui::user::Key(form, ui::vkF3); }},
      {"view button", [](TFormResProjCalc& form) { ui::user::Click(form.siViewResult); }},
  };
  SetDrive(DriveA);
  WithTable([&](TFormResProjCalc& form) {
    ASSERT_EQ(form.ActiveControl(), &form.DBGrid);
    for (const auto& [way, view] : ways) {
      SCOPED_TRACE(way);
      for (int row : {6, 2}) {   // a later view overwrites the earlier one
        ui::user::SelectRow(form.DBGrid, row);
        view(form);
        const TRow& want = RowsA[row];
        EXPECT_EQ(state.strBeltSign, Designation);
        EXPECT_EQ(state.inZp, want.Zp);
        EXPECT_EQ(state.inZ0, want.Z0);
        const std::pair<double, double> copied[] = {
            {state.reA, want.A},     {state.reLp, want.L},    {state.reB, want.B},     {state.reAlfa, want.Alfa}, {state.reV, want.V},
            {state.reF0, want.F0},   {state.reFt, want.Ft},   {state.reFn, want.Fn},   {state.reB0, want.B0},     {state.reDa1, want.Da1},
            {state.reDa2, want.Da2}, {state.reDf1, want.Df1}, {state.reDf2, want.Df2}};
        for (const auto& [got, expected] : copied) EXPECT_EQ(got, expected);
      }
    }
    EXPECT_TRUE(headless.Messages.empty());
    EXPECT_FALSE(run.ResultReady);
  });
}

TEST_F(ResProjCalcTest, FinishStoresTheRowWritesTheExchangeFileAndEndsTheRun) {
  struct TCase {
    bool saveInputs;
    std::vector<std::string> sections;
  };
  const TCase cases[] = {{false, {"CalcData"}}, {true, {"CalcData", "SubjectCalc", "IniData"}}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.saveInputs);
    SetDrive(DriveA);
    state.strSubjectCalc = "Привод конвейера\r\n";
    run.ResultReady = false;
    run.SaveInputsToExchange = c.saveInputs;
    Run({[](ui::TForm& active) {
      TFormResProjCalc& table = Table(active);
      EXPECT_FALSE(run.CalcFinished);
      ui::user::TitleClick(table.DBGrid, 2);
      ui::user::TitleClick(table.DBGrid, 2);   // descending centre distance: 250 teeth first
      ui::user::SelectRow(table.DBGrid, 1);    // 235 teeth
      ui::user::Click(table.siCalcOk);
    }});
    EXPECT_TRUE(run.ResultReady);
    EXPECT_TRUE(run.CalcFinished);
    EXPECT_TRUE(headless.Messages.empty());
    EXPECT_EQ(state.inZp, 235);
    EXPECT_EQ(state.reA, 1255.203);
    EXPECT_EQ(SectionsOf(exchangeFile), c.sections);
    const TProfileFile file = TProfileFile::Load(exchangeFile);
    const std::pair<const char*, const char*> entries[] = {
        {"BeltSign", Designation}, {"M", "4.000"},    {"Zp", "235"},     {"Z0", "10"},       {"Alfa", "174.551"},
        {"Z1", "20"},               {"Z2", "50"},      {"D1", "80.000"},  {"A", "1255.203"},  {"Lp", "2953.097"},
        {"B", "25.000"},            {"B0", "29.000"},  {"Sh", "4.400"},   {"Gamma", "40.000"}};
    for (const auto& [key, value] : entries) EXPECT_EQ(file.ReadString("CalcData", key, "?"), value) << key;
    if (c.saveInputs) {
      EXPECT_EQ(file.ReadString("IniData", "inZ1", "?"), "20");
    }
  }
}

// With the English edition's dictionary the table's labels, titles and its copy are English, each row
// shows the designation translated, and finishing keeps it in the exchange file as the standard spells it.
TEST_F(ResProjCalcTest, InEnglishTheTableAndItsCopyAreEnglishAndTheExchangeFileKeepsTheDesignation) {
  LoadDictionary((std::filesystem::current_path() / "editions" / "en" / "KeltPlus.Dic").string());
  ASSERT_TRUE(DictionaryLoaded());
  SetDrive(DriveA);
  run.SaveInputsToExchange = false;
  std::string copy;
  Run({[&](ui::TForm& active) {
    TFormResProjCalc& table = Table(active);
    EXPECT_EQ(table.Caption(), "Drives found");
    EXPECT_EQ(table.lblZ1.Caption(), "Teeth on the driving pulley");
    const std::vector<std::string> titles = {
        "Belt designation", "Belt teeth",           "Centre distance, mm",             "Belt length, mm",
        "Belt width, mm",   "Free span t, mm",      "Span frequency f, Hz",            "Span deflection in the test, mm",
        "Deflection force, N", "Static shaft load, N", "Exact centre distance, mm"};
    ASSERT_EQ(table.DBGrid.ColumnCount(), int(titles.size()));
    for (int i = 0; i < table.DBGrid.ColumnCount(); ++i) EXPECT_EQ(table.DBGrid.Columns(i).Title.Caption, titles[i]);
    // The hint names the shown values in full, one a line.
    EXPECT_EQ(table.DBGrid.Hint().substr(0, 43), "Belt teeth zp\r\nCentre distance a, mm\r\nPitch");
    // No Cyrillic letter of Windows-1251 (from 0xC0 on, and Ё, ё) is left in it.
    for (unsigned char ch : table.DBGrid.Hint()) EXPECT_TRUE(ch < 0xC0 && ch != 0xA8 && ch != 0xB8) << table.DBGrid.Hint();
    EXPECT_EQ(table.mdBase.FieldByName("MARK&NTD").AsString(), "OST 38 05114-76");
    copy = VariantTableText(table.mdBase, '.');
    ui::user::Click(table.siCalcOk);
  }});
  FreeDictionary();
  EXPECT_EQ(copy.substr(0, copy.find("\r\n")),
            "Belt designation\tBelt teeth zp\tSmall-pulley teeth in mesh with the belt z0\tCentre distance a, mm\t"
            "Pitch length of the belt Lp, mm\tBelt width b, mm\tWrap angle on the small pulley, deg\tBelt speed v, m/s\t"
            "Belt pretension F0, N\tCircumferential force Ft, N\tLoad on shafts and bearings Fn, N\tPulley width B, mm\t"
            "Outside diameter of the driving pulley da1, mm\tOutside diameter of the driven pulley da2, mm\t"
            "Root diameter of the driving pulley df1, mm\tRoot diameter of the driven pulley df2, mm\t"
            "Free span length of the belt t, mm\tNatural frequency of the free span at F0 f, Hz\t"
            "Span deflection in the tension test, mm\tForce at mid-span giving the deflection at F0, N\t"
            "Static load on the shafts from F0, N\tExact centre distance for the belt length, mm\t"
            "Belt wider than the largest standard width (1 - yes)");
  EXPECT_NE(copy.find("\r\nOST 38 05114-76\t63\t8\t165.022\t"), std::string::npos) << copy.substr(0, 600);
  EXPECT_TRUE(run.ResultReady);
  EXPECT_EQ(state.strBeltSign, Designation);
  EXPECT_EQ(TProfileFile::Load(exchangeFile).ReadString("CalcData", "BeltSign", "?"), Designation);
}

TEST_F(ResProjCalcTest, AFailedExchangeWriteLeavesTheTableOpenToRetryOrReturn) {
  const std::string unwritable = (folder.Dir() / "no such folder" / "x.tas").string();
  struct TCase {
    std::string name;
    bool retry;                                  // else go back to the main window
  };
  for (const TCase& c : {TCase{"retry", true}, TCase{"return", false}}) {
    SCOPED_TRACE(c.name);
    SetDrive(DriveA);
    run.ResultReady = false;
    run.SaveInputsToExchange = true;
    run.ExchangeFileName = unwritable;
    headless.Messages.clear();
    std::vector<std::function<void(ui::TForm&)>> steps = {
        [](ui::TForm& active) {
          ui::user::SelectRow(Table(active).DBGrid, 3);
          ui::user::Click(Table(active).siCalcOk);
        },
        [&](ui::TForm& active) {
          // Still open: the engineer saw the error, and nothing is reported ready.
          TFormResProjCalc& table = Table(active);
          ASSERT_EQ(headless.Messages.size(), 1u);
          EXPECT_EQ(headless.Messages[0].Text, "Unable to write to " + unwritable);
          EXPECT_FALSE(run.ResultReady);
          EXPECT_FALSE(run.CalcFinished);
          EXPECT_EQ(table.mdBase.RecordCount(), int(std::size(RowsA)));
          EXPECT_EQ(table.DBGrid.Row(), 3);
          EXPECT_EQ(state.inZp, 75);
          if (c.retry) {
            run.ExchangeFileName = exchangeFile;
            ui::user::Click(table.siCalcOk);
          } else {
            ui::user::Click(table.siGoMain);
          }
        }};
    if (!c.retry)   // the main window stays open after the return
      steps.push_back([](ui::TForm& active) {
        ASSERT_EQ(&active, MainForm);
        ui::user::CloseBox(active);
      });
    Run(steps);
    EXPECT_EQ(run.ResultReady, c.retry);
    EXPECT_EQ(run.CalcFinished, c.retry);
    EXPECT_FALSE(std::filesystem::exists(unwritable));
    if (c.retry) {
      EXPECT_EQ(TProfileFile::Load(exchangeFile).ReadString("CalcData", "Zp", "?"), "75");
    }
  }
}

TEST_F(ResProjCalcTest, ReturnAndCloseBoxLeaveTheOuterWindowsOpen) {
  SetDrive(DriveA);
  // The close box closes the table only; the project form is still the active one.
  Run({[](ui::TForm& active) { ui::user::CloseBox(Table(active)); },
       [](ui::TForm& active) {
         ASSERT_EQ(&active, FormProj);
         ui::user::Click(FormProj->siCalc);   // a new table, built anew
       },
       [](ui::TForm& active) {
         EXPECT_EQ(Table(active).mdBase.RecordCount(), int(std::size(RowsA)));
         ui::user::Click(Table(active).siGoMain);   // closes the table and the project form
       },
       [](ui::TForm& active) {
         ASSERT_EQ(&active, MainForm);
         ui::user::CloseBox(active);
       }});
  EXPECT_FALSE(run.ResultReady);
  EXPECT_FALSE(run.CalcFinished);
  EXPECT_FALSE(std::filesystem::exists(exchangeFile));
}

// A table with no belt: one message says why (worked out by hand from the bundled tables), nothing
// can be viewed, drawn or finished, and going back and saving the inputs still work.
TEST_F(ResProjCalcTest, AnEmptyTableSaysWhyAndCannotFinish) {
  const std::string tail = "\n\rДальнейший расчёт зубчато-ременной передачи невозможен.";
  struct TCase {
    std::string name;
    TDrive drive;
    int profile;
    TarZp candidates;
    std::string message;
  };
  const TCase cases[] = {
      // 6000 rpm on a 120 mm pulley: V = 12 pi = 37.699 m/s, q V^2 = 0.0025 * 1421.2 = 3.553 N/mm
      // above [F] = 3.5 N/mm of module 1.5, for all three belts.
      {"every candidate left out", {0.37, 6000, 1.5, 1, 80, 1.0}, 1, {140, 150, 160},
       "При скорости ремня 37.699 м/с центробежная составляющая натяжения ремня (3.553 Н/мм) не меньше "
       "допускаемого натяжения [F] = 3.5 Н/мм: полезного натяжения не остаётся.\n\r"
       "Уменьшите частоту вращения малого шкива или число зубьев на нём, или выберите другой модуль." + tail},
      // 100 x 100 teeth of module 1.5: a0 = 153 mm, so the estimate is 2 * 153 / (1.5 pi) + 100 = 164.935
      // teeth, above the profile's largest 160.
      {"no candidate", {0.1, 500, 1.5, 1, 100, 1.0}, 1, {},
       "Между расчётным числом зубьев ремня (164.935) и наибольшим числом зубьев ремня модуля 1.5 мм (160) "
       "нет стандартного числа зубьев ремня.\n\r"
       "Уменьшите число зубьев малого шкива или передаточное число, или выберите другой модуль." + tail},
      {"semicircular profile", DriveA, 2, {},
       "В стандартных таблицах нет ремней с полукруглым профилем зуба: размеры ремней даны только для "
       "трапецеидального профиля.\n\rПодбор ремня зубчато-ременной передачи с полукруглым профилем зуба "
       "невозможен." + tail},
  };
  headless.Messages.clear();
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    SetDrive(c.drive);
    const TDrive& d = c.drive;
    run.Calculation.SetInputData({0, tablesDir, std::uint8_t(c.profile), d.Power, d.Speed, d.Ratio, d.Module,
                               double(d.Z1), 0, 0, d.Kd});
    state.strBeltSign = "old", state.inZp = 99, state.reA = 1, state.reDf2 = 1;
    run.ResultReady = false;
    headless.Messages.clear();
    headless.DialogAnswers = {std::nullopt};   // the save dialog of "Записать данные", cancelled
    headless.DialogTitles.clear();
    WithTable([&](TFormResProjCalc& form) {
      EXPECT_EQ(form.mdBase.RecordCount(), 0);
      EXPECT_EQ(state.arZp, c.candidates);
      ASSERT_EQ(ErrorTexts(headless).size(), 1u);
      EXPECT_EQ(ErrorTexts(headless)[0], c.message);
      EXPECT_FALSE(form.siViewResult.Enabled());
      EXPECT_FALSE(form.siCalcOk.Enabled());
      EXPECT_FALSE(form.miSaveDrawing.Enabled());   // no drive to draw
      EXPECT_FALSE(form.miSaveModel.Enabled());
      EXPECT_TRUE(form.siGoMain.Enabled());
      EXPECT_TRUE(form.siWriteData.Enabled());
      ui::user::Click(form.siViewResult);
      ui::user::Key(form, ui::vkF3);
      ui::user::Click(form.siCalcOk);
      form.btnCalcOkClick(form.siCalcOk);   // even when reached past the disabled button
      EXPECT_EQ(state.strBeltSign, "old");
      EXPECT_EQ(state.inZp, 99);
      EXPECT_FALSE(run.ResultReady);
      EXPECT_FALSE(run.CalcFinished);
      ui::user::Click(form.siWriteData);
      EXPECT_EQ(headless.DialogTitles.size(), 1u);
    });
    EXPECT_EQ(ErrorTexts(headless).size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(exchangeFile));
  }
}

}  // namespace
