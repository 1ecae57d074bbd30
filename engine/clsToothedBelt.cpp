/*
 * Chooses modules and sizes toothed belts for a two-pulley drive from tables of standards, and
 * words the refusal when a drive cannot be had. Control runs in steps that pass their results on
 * through the object's fields: inputs are stored, SelectModules offers modules, LoadDriveParams
 * fills the limits and coefficients of the chosen one, SelectBeltTeeth derives the pulleys and
 * lists candidate belts, CalcVariant works out one candidate, and GetResults copies the fields
 * out. A step run before its predecessor therefore computes from old fields. Steps that read
 * tables open a TOperation, so the steps nested in them see the same snapshot.
 */
#include "engine/clsToothedBelt.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/BeltGeometry.h"
#include "engine/Dbf.h"
#include "engine/TableRules.h"
#include "i18n/text/Dictionary.h"
#include "i18n/text/FileUtils.h"
#include "i18n/text/NumberText.h"

namespace {

std::string NoFurtherCalc() { return Translate("Дальнейший расчёт зубчато-ременной передачи невозможен."); }

// Descriptions of the missing-file message, in the order of StandardTables.
const char* const TableDescriptions[] = {
    " - Ремни приводные зубчатые по ОСТ 38-0511476;",
    " - Рекомендуемые значения модуля для передачи с зубчатым ремнем;",
    " - Параметры зубчато-ременных передач по ОСТ 38-05227-81;",
    " - Ряд значений чисел зубьев ремня зубчато-ременных передач по 38-0511476;",
    " - Ряд значений ширины ремня зубчато-ременных передач по 38-0511476;",
};
// The descriptions are picked by the index of StandardTables. The assertion compares lengths only,
// so a reordering of one array must be made in the other by hand or files get the wrong
// description.
static_assert(std::size(TableDescriptions) == std::size(StandardTables));

// The table faults a run-start message lists; toothedbelt tables check lists every one.
constexpr std::size_t ListedTableFaults = 5;

}  // namespace

// Rounds to a count and saturates at both ends: -3 gives 0 and 70000 gives 65535. Under the
// default rounding mode a half goes to the even neighbour, so 20.5 gives 20 and 21.5 gives 22.
std::uint16_t RoundCount(long double x) {
  // NaN fails both comparisons below and would reach the cast, whose result is undefined for it.
  if (std::isnan(x)) return 0;
  const long double rounded = std::nearbyint(x);
  if (rounded <= 0) return 0;
  if (rounded >= 65535) return 65535;
  return static_cast<std::uint16_t>(rounded);
}

namespace {

std::string General(double x) { return FormatGeneral(x, SystemDecimalSeparator()); }
std::string Rounded(double x) { return General(RoundDecimal(3, x)); }

// A value of a column read as an integer: the copy has checked it lies within the integer range.
std::int32_t Whole(double value) { return static_cast<std::int32_t>(std::nearbyint(value)); }

// The nearest-row search of the look-ups. Walks neighbouring rows in order, read() giving the current
// one and step() moving on (false past the last row, which is then paired with itself), to the first
// pair that brackets the value; of its two rows the one nearer to x by key, a tie taking the first.
// None when no pair brackets it.
template <class Row, class Read, class Step, class Brackets, class Key>
std::optional<Row> NearestRow(Read read, Step step, Brackets brackets, Key key, long double x) {
  // With keys 1, 2, 4 and x = 3, the pair (1, 2) does not bracket; (2, 4) does, both distances are
  // 1, and the strict comparison keeps 2.
  for (;;) {
    // The row must be read before step() runs, since both callables work on one shared position.
    const Row a = read();
    const bool more = step();
    const Row b = read();
    if (brackets(a, b)) return std::fabs(x - key(a)) > std::fabs(x - key(b)) ? b : a;
    if (!more) return std::nullopt;
  }
}

}  // namespace

// The tables of one operation: the snapshot in use when it is of the tables folder and holds them,
// otherwise those read now and dropped when the operation ends (an operation inside another uses the
// outer one's).
class TToothedBelt::TOperation {
 public:
  // Reuse needs both the same folder and every table asked for. A nested operation that asks for a
  // table the outer one did not read swaps in its own snapshot for its lifetime, so an outer
  // operation should name the tables of the steps it calls.
  TOperation(TToothedBelt& belt, TTableSnapshot::TTables tables) : FBelt(belt) {
    if (belt.Tables && belt.Tables->Folder() == belt.TablesDir &&
        std::all_of(tables.begin(), tables.end(), [&belt](TStandardTable t) { return belt.Tables->Holds(t); }))
      return;
    // Read runs before the exchange, so if it throws, the belt keeps its snapshot. The replaced
    // snapshot stays alive in FPrevious, and column references taken from it by an outer operation
    // remain valid.
    FPrevious = std::exchange(belt.Tables, TTableSnapshot::Read(belt.TablesDir, tables));
    FOwn = true;
  }
  ~TOperation() {
    // Only an operation that swapped may restore: otherwise FPrevious is empty, and moving it back
    // would drop a snapshot still in use.
    if (FOwn) FBelt.Tables = std::move(FPrevious);
  }
  // A copy would restore the earlier snapshot a second time, from a pointer already moved away.
  TOperation(const TOperation&) = delete;
  TOperation& operator=(const TOperation&) = delete;

 private:
  TToothedBelt& FBelt;
  std::shared_ptr<const TTableSnapshot> FPrevious;
  bool FOwn = false;
};

// The snapshot is a temporary that lives until the inner call returns, so nothing may keep a
// reference to it.
bool TToothedBelt::CheckTableFiles(const std::string& folder) { return CheckTableFiles(*TTableSnapshot::Read(folder)); }

// Works in two passes: first the presence of the files, then, only when none is missing, the rules
// on their contents. Go by the result and not by MessageText, which gets its heading before the
// search begins.
bool TToothedBelt::CheckTableFiles(const TTableSnapshot& tables) {
  const std::string& folder = tables.Folder();
  MessageText = Translate("В папке %1 должны быть следующие файлы:", {folder}) + LineBreak;
  // Only the trapezoidal profile reads the profile table.
  const bool profileTable = Profile == 0 || Profile == 1;
  bool missing = false;
  for (std::size_t i = 0; i < std::size(StandardTables); ++i) {
    const TTableSchema& table = StandardTables[i];
    if (table.Table == TStandardTable::Profile && !profileTable) continue;
    if (tables[table.Table].Exists()) continue;
    MessageText += LineBreak + table.File + Translate(TableDescriptions[i]);
    missing = true;
  }
  if (missing) {
    MessageText += LineBreak + LineBreak + Translate("Без этих файлов дальнейший расчет зубчато-ременной передачи невозможен.");
    ShowMessage();
    return false;
  }

  const std::vector<TTableFault> faults = CheckTables(tables, profileTable);
  if (faults.empty()) return true;
  MessageText = Translate("В папке %1 таблицы стандартов не отвечают правилам, на которые опирается расчет:", {folder}) + LineBreak;
  for (std::size_t i = 0; i < faults.size() && i < ListedTableFaults; ++i) MessageText += LineBreak + faults[i].Message();
  // With 7 faults, five are written out and the closing line counts the other 2.
  if (faults.size() > ListedTableFaults)
    MessageText += LineBreak + Translate("… и еще %1 (все перечисляет toothedbelt tables check).",
                                         {std::to_string(faults.size() - ListedTableFaults)});
  MessageText += LineBreak + LineBreak + Translate("С такими таблицами дальнейший расчет зубчато-ременной передачи невозможен.");
  ShowMessage();
  return false;
}

// The folder is taken over only after it passes, so a refused one leaves the former in use. A
// snapshot of the former folder need not be cleared: TOperation compares folders and stops using
// it.
bool TToothedBelt::SetTablesDir(const std::string& folder) {
  if (!CheckTableFiles(folder)) return false;
  TablesDir = folder;
  return true;
}

// The pointer must not be null, since it is dereferenced at once. A refused snapshot changes
// neither the folder nor the tables in use.
bool TToothedBelt::SetTables(std::shared_ptr<const TTableSnapshot> tables) {
  if (!CheckTableFiles(*tables)) return false;
  // The folder has to be read before the move empties the pointer. It must also equal the
  // snapshot's own folder, or TOperation would ignore the snapshot and read the files again.
  TablesDir = tables->Folder();
  Tables = std::move(tables);
  return true;
}

// A snapshot read here goes to the caller alone and is not stored, so without a full one in use
// each call reads the folder anew.
std::shared_ptr<const TTableSnapshot> TToothedBelt::CurrentTables() const {
  const bool held = Tables && Tables->Folder() == TablesDir &&
                    std::all_of(std::begin(StandardTables), std::end(StandardTables),
                                [this](const TTableSchema& t) { return Tables->Holds(t.Table); });
  return held ? Tables : TTableSnapshot::Read(TablesDir);
}

// Stores the inputs without judging them; CheckInputRanges does that later. Limits and results
// from an earlier drive stay in their fields until the steps that compute them run again.
void TToothedBelt::SetInputData(const TBeltInput& input) {
  OwnerWindow = input.OwnerWindow;
  TablesDir = input.TablesDir;
  Profile = input.Profile;
  Power = input.Power;
  Speed = input.Speed;
  Ratio = input.Ratio;
  Module = input.Module;
  // A tooth count typed as 17.6 becomes 18, and a negative one becomes 0.
  Z1 = RoundCount(input.Z1);
  RollersInside = input.RollersInside;
  RollerOutside = input.RollerOutside;
  Kd = input.Kd;
}

// Without a handler nothing is shown, and the text remains in MessageText for the caller to read.
void TToothedBelt::ShowMessage() const {
  if (ErrorBox) ErrorBox(OwnerWindow, MessageText);
}

// Edge 1 is the first row and any other number the last. A table that exists must have at least
// one row, as front() and back() require.
double TToothedBelt::ReadTableEdge(int edge, const std::string& column, const TTableCopy& table) {
  if (!table.Exists()) return 0;
  const std::vector<double>& values = table.Column(column);
  return edge == 1 ? values.front() : values.back();
}

// Searches in two stages, nearest tabulated power and then nearest speed within it, and collects
// the modules of all rows that carry exactly that pair.
bool TToothedBelt::SelectModules() {
  const TOperation operation(*this, {TStandardTable::Module});
  const TTableCopy& table = Table(TStandardTable::Module);
  if (!table.Exists()) return false;
  const long double p = Power, n = Speed;
  const std::vector<double>& w = table.Column("W");

  // Walks the rows from the first; past the last row, the last stays current.
  std::size_t at = 0;
  // Shares the position with the read callables by reference and never moves it past the last row,
  // which lets the search read once more after a false.
  const auto step = [&at, rows = table.RowCount()] {
    if (at + 1 >= rows) return false;
    ++at;
    return true;
  };

  // The tabulated power nearest to P among the two rows around it; a tie takes the lower one.
  const auto power = NearestRow<double>([&] { return w[at]; }, step,
                                        [p](double wa, double wb) { return wa <= p && p <= wb; },
                                        [](double power) { return power; }, p);
  // For powers 1, 1, 2 and P = 1.6, the pair (1, 1) fails, (1, 2) brackets, and 2 is nearer.
  if (!power) {
    // Called for the message it shows when an input is outside its limits; the selection fails
    // whatever it returns.
    CheckInputRanges();
    return false;
  }
  const double selectedPower = *power;

  // Within that power, the tabulated speed nearest to n (speeds descend); a tie takes the higher one.
  struct TSpeedRow {
    double N, W;
  };
  const std::vector<double>& speeds = table.Column("N");
  // The power search leaves the position at its bracket or further on, so without the reset the
  // first rows of the chosen power could be skipped.
  at = 0;
  const auto speed = NearestRow<TSpeedRow>(
      [&] { return TSpeedRow{speeds[at], w[at]}; }, step,
      [n, selectedPower](const TSpeedRow& a, const TSpeedRow& b) {
        // Both rows must carry the chosen power, or a pair straddling two power blocks could
        // match. Exact equality works because selectedPower was copied from this same column. For
        // speeds 3000 and 1500 and n = 2000, the distances are 1000 and 500, so 1500 is taken.
        return a.N >= n && a.W == selectedPower && n >= b.N && b.W == selectedPower;
      },
      [](const TSpeedRow& row) { return row.N; }, n);
  if (!speed) {
    CheckInputRanges();
    return false;
  }
  const double selectedSpeed = speed->N;

  // Cleared only once both searches have succeeded, so after an earlier false return the list is
  // not that of the current input.
  Modules.clear();
  const std::vector<double>& modules = table.Column("M");
  for (std::size_t i = 0; i < table.RowCount(); ++i)
    if (w[i] == selectedPower && speeds[i] == selectedSpeed) Modules.push_back(modules[i]);
  return !Modules.empty();
}

// Takes the limits and coefficients for the current Module from the row nearest in speed. It needs
// Module, Profile, Speed and Ratio to be set, and leaves the fields as they were when the table is
// absent or has no row for the module.
void TToothedBelt::LoadDriveParams() {
  const TOperation operation(*this, {TStandardTable::Drive});
  const TTableCopy& table = Table(TStandardTable::Drive);
  if (!table.Exists()) return;
  const std::vector<double>& modules = table.Column("M");
  std::vector<std::size_t> moduleRows;   // speeds ascending
  for (std::size_t i = 0; i < table.RowCount(); ++i)
    if (modules[i] == Module) moduleRows.push_back(i);
  if (moduleRows.empty()) return;

  struct TRow {
    double N1, Tension, UMax, Q, Lambda;
    std::int32_t Z1Min, Z2Max;
  };
  table.Column("Z1");   // read with the row, never used: a table without the column is malformed
  const auto& n1 = table.Column("N1");
  // The tension column depends on the profile: profile 1 reads F01.
  const auto& tension = table.Column("F0" + std::to_string(Profile));
  const auto& uMax = table.Column("UMAX");
  const auto& q = table.Column("Q");
  const auto& lambda = table.Column("LAMBDA");
  const auto& z1Min = table.Column("Z1MIN");
  const auto& z2Max = table.Column("Z2MAX");
  std::vector<TRow> rows;
  for (const std::size_t i : moduleRows)
    rows.push_back({n1[i], tension[i], uMax[i], q[i], lambda[i], Whole(z1Min[i]), Whole(z2Max[i])});

  // The row of the speed band nearest to n; beyond the first or the last band, that band's row.
  const long double n = Speed;
  // Pointers into the vector are taken only now, when it is complete; a later push_back could move
  // the rows away from under them.
  const TRow* taken = &rows.front();
  // With bands at 1000 and 2000, a speed of 500 takes the first, 2500 the second, 1600 the second,
  // and 1500, a tie, the first.
  if (n > rows.back().N1) {
    taken = &rows.back();
  } else if (n >= rows.front().N1) {
    std::size_t at = 0;
    const auto nearest = NearestRow<const TRow*>(
        [&rows, &at] { return &rows[at]; },
        [&rows, &at] { return ++at < rows.size() || (at = rows.size() - 1, false); },
        [n](const TRow* a, const TRow* b) { return a->N1 <= n && n <= b->N1; },
        [](const TRow* row) { return row->N1; }, n);
    if (nearest) taken = *nearest;
  }
  Z1Min = RoundCount(taken->Z1Min);
  Z2Max = RoundCount(taken->Z2Max);
  SpecTension = taken->Tension;
  RatioMax = taken->UMax;
  // The table holds this coefficient and the next multiplied by 10000, so an entry of 60 becomes
  // 0.006.
  MassCoef = static_cast<double>(taken->Q / 10000.0L);
  Lambda = static_cast<double>(taken->Lambda / 10000.0L);
  // The large pulley's limit carried over to the small one: a Z2Max of 120 at ratio 2.5 allows 48
  // teeth.
  Z1Max = RoundCount(static_cast<long double>(Z2Max) / Ratio);
  RatioMin = 1.0;
}

// Stops at the first value out of range, so one call shows at most one message. The ratio and
// tooth limits come from LoadDriveParams, which has to run first for those checks to mean
// anything.
bool TToothedBelt::CheckInputRanges() {
  const TOperation operation(*this, {TStandardTable::Module});
  // The module table's first and last rows hold the ranges of power and speed.
  const TTableCopy& modules = Table(TStandardTable::Module);
  // With the table absent both edges are 0, so every power above or below 0 is refused.
  const double powerMin = ReadTableEdge(1, "W", modules), powerMax = ReadTableEdge(2, "W", modules);
  if (Power < powerMin || Power > powerMax) {
    MessageText = Translate("Значение мощности должно быть в интервале %1 ~ %2 кВт.", {General(powerMin), General(powerMax)}) +
                  LineBreak +
                  Translate("Подбор модуля зубчато-ременной передачи с заданной мощностью (%1 кВт) невозможен.", {General(Power)}) +
                  LineBreak + NoFurtherCalc();
    ShowMessage();
    return false;
  }
  // The edges are swapped against those of power because speeds descend: the last row holds the
  // smallest.
  const double speedMin = ReadTableEdge(2, "N", modules), speedMax = ReadTableEdge(1, "N", modules);
  if (Speed < speedMin || Speed > speedMax) {
    MessageText = Translate("Значение угловой скорости малого шкива должно быть в интервале %1 ~ %2 об/мин.",
                            {General(speedMin), General(speedMax)}) +
                  LineBreak +
                  Translate("Подбор модуля зубчато-ременной передачи с заданной угловой скоростью (%1 об/мин.) невозможен.",
                            {General(Speed)}) +
                  LineBreak + NoFurtherCalc();
    ShowMessage();
    return false;
  }
  if (Ratio < RatioMin || Ratio > RatioMax) {
    MessageText = Translate("Значение передаточного числа должно быть в интервале %1 ~ %2.", {General(RatioMin), General(RatioMax)}) +
                  LineBreak +
                  Translate("Подбор ремня зубчато-ременной передачи с заданным передаточным числом (%1) невозможен.",
                            {General(Ratio)}) +
                  LineBreak + NoFurtherCalc();
    ShowMessage();
    return false;
  }
  // Worked out again because Ratio may have changed since the limits were loaded, and placed after
  // the ratio check so that the divisor has already been held to its range.
  Z1Max = RoundCount(static_cast<long double>(Z2Max) / Ratio);
  if (Z1 < Z1Min || Z1 > Z1Max) {
    MessageText = Translate("Значение числа зубьев на малом шкиве должно быть в интервале %1 ~ %2.",
                            {std::to_string(Z1Min), std::to_string(Z1Max)}) +
                  LineBreak +
                  Translate("Подбор ремня зубчато-ременной передачи с заданным числом зубьев на малом шкиве (%1) невозможен.",
                            {std::to_string(Z1)}) +
                  LineBreak + NoFurtherCalc();
    ShowMessage();
    return false;
  }
  if (Kd <= 0) {
    MessageText = Translate("Значение коэффициента динамичности нагрузки должно быть больше 0.") + LineBreak +
                  Translate("Подбор ремня зубчато-ременной передачи с заданным коэффициентом динамичности нагрузки (%1) невозможен.",
                            {General(Kd)}) +
                  LineBreak + NoFurtherCalc();
    ShowMessage();
    return false;
  }
  return true;
}

bool TToothedBelt::CheckProfile() {
  if (Profile == 1) return true;
  // Whole sentences for each profile, since another language may inflect them otherwise.
  MessageText =
      (Profile == 2 ? Translate("В стандартных таблицах нет ремней с полукруглым профилем зуба: размеры ремней даны только "
                                "для трапецеидального профиля.") +
                          LineBreak + Translate("Подбор ремня зубчато-ременной передачи с полукруглым профилем зуба невозможен.")
                    : Translate("В стандартных таблицах нет ремней с заданным профилем зуба: размеры ремней даны только "
                                "для трапецеидального профиля.") +
                          LineBreak + Translate("Подбор ремня зубчато-ременной передачи с заданным профилем зуба невозможен.")) +
      LineBreak + NoFurtherCalc();
  ShowMessage();
  return false;
}

// Turns a search that produced nothing into the most specific reason. It relies on what
// SelectBeltTeeth reset and what the CalcVariant calls after it recorded, so it belongs after the
// last candidate.
bool TToothedBelt::CheckBeltsFound() {
  if (VariantsBuilt > 0) return true;
  // Must come before the test of the list, which SelectBeltTeeth also leaves empty for another
  // profile; the tooth-count message would then be the wrong reason.
  if (Profile != 1) return CheckProfile();
  if (ZpList.empty()) {
    MessageText = Translate("Между расчётным числом зубьев ремня (%1) и наибольшим числом зубьев ремня модуля %2 мм (%3) "
                            "нет стандартного числа зубьев ремня.",
                            {Rounded(ZpEstimate), General(Module), std::to_string(ZpMax)}) +
                  LineBreak + Translate("Уменьшите число зубьев малого шкива или передаточное число, или выберите другой модуль.") +
                  LineBreak + NoFurtherCalc();
  } else if (Shortfall) {
    MessageText = Translate("При скорости ремня %1 м/с центробежная составляющая натяжения ремня (%2 Н/мм) не меньше "
                            "допускаемого натяжения [F] = %3 Н/мм: полезного натяжения не остаётся.",
                            {Rounded(Shortfall->Speed), Rounded(Shortfall->Centrifugal), Rounded(Shortfall->Allowed)}) +
                  LineBreak +
                  Translate("Уменьшите частоту вращения малого шкива или число зубьев на нём, или выберите другой модуль.") +
                  LineBreak + NoFurtherCalc();
  } else {
    // No finite result (an extreme load factor or power); a real centre distance every candidate has.
    MessageText = Translate("Ни для одного стандартного числа зубьев ремня не удаётся рассчитать передачу.") + LineBreak +
                  Translate("Проверьте мощность, частоту вращения малого шкива и коэффициент динамичности нагрузки.") +
                  LineBreak + NoFurtherCalc();
  }
  ShowMessage();
  return false;
}

// Opens no operation of its own, so the caller must already hold the profile table. The module is
// matched exactly, and a module without a row leaves the fields unchanged.
bool TToothedBelt::ReadProfileRow() {
  const TTableCopy& table = Table(TStandardTable::Profile);
  if (!table.Exists()) return false;
  const std::vector<double>& modules = table.Column("M");
  const auto row = std::find(modules.begin(), modules.end(), Module);
  if (row == modules.end()) return false;
  const auto at = static_cast<std::size_t>(row - modules.begin());
  const auto value = [&table, at](const char* column) { return table.Column(column)[at]; };
  S = value("S");
  H = value("H");
  HR = value("HR");
  Sigma = value("SIGMA");
  Gamma = value("GAMMA");
  BMin = value("BMIN");
  BMax = value("BMAX");
  ZpMin = RoundCount(Whole(value("ZPMIN")));
  ZpMax = RoundCount(Whole(value("ZPMAX")));
  SH = value("SH");
  HH = value("HH");
  return true;
}

// Derives the pulleys and a first centre distance, then the least belt tooth count that goes with
// them. The result tells only whether the profile row was found; a value out of range is reported
// by CheckInputRanges itself.
bool TToothedBelt::PrepareDrive() {
  const TOperation operation(*this, {TStandardTable::Profile, TStandardTable::Module});
  if (Profile != 1) {
    // The tables hold no belt of another profile: nothing of an earlier drive may stay to build rows from.
    Pitch = D1 = D2 = CentreDist = ZpEstimate = BeltSpeed = 0;
    Z2 = 0;
    return false;
  }
  const bool found = ReadProfileRow();
  if (!CheckInputRanges()) return found;
  const long double m = Module;
  Pitch = static_cast<double>(Pi * m);
  // Whole teeth shift the ratio slightly: 20 teeth at 2.52 give 50.4, so 50, and the drive really
  // runs at 2.5.
  Z2 = RoundCount(static_cast<long double>(Z1) * Ratio);
  D1 = static_cast<double>(Z1 * m);
  D2 = static_cast<double>(Z2 * m);
  // Diameter is in mm and speed in turns per minute, hence 60 and 1000: 100 mm at 1500 gives about
  // 7.85 m/s.
  BeltSpeed = static_cast<double>(Pi * D1 * Speed / 60 / 1000);
  // The allowance added to half the sum of the diameters. Module 5 still takes the factor 2,
  // giving 10; with diameters 100 and 250 the first centre distance is 175 + 10 = 185 mm.
  const long double k = m > 5 ? 3 * m : 2 * m;
  CentreDist = static_cast<double>((static_cast<long double>(D1) + D2) * 0.5L + k);
  // For 20 and 50 teeth, module 5 and 185 mm, e is about 4.77 and the estimate is 1.94 + 23.55 +
  // 35 = 60.49, so candidates start at 61 teeth.
  const long double e = (static_cast<long double>(Z2) - Z1) / 2 / Pi;
  ZpEstimate = static_cast<double>(e * e * Pitch / CentreDist + 2 * static_cast<long double>(CentreDist) / Pitch +
                                   (static_cast<long double>(Z1) + Z2) / 2);
  return found;
}

bool TToothedBelt::SelectBeltTeeth() {
  // Names the tables of PrepareDrive and CheckInputRanges as well, so that those nested calls
  // reuse this snapshot.
  const TOperation operation(*this, {TStandardTable::Profile, TStandardTable::Module, TStandardTable::Teeth});
  PrepareDrive();
  // This and the two resets below precede the early returns, so that CheckBeltsFound never
  // explains a new search by the outcome of an old one.
  ZpList.clear();
  VariantsBuilt = 0;
  Shortfall.reset();
  if (Profile != 1) return false;
  const TTableCopy& table = Table(TStandardTable::Teeth);
  if (!table.Exists()) return false;
  for (const double value : table.Column("ZP")) {
    const std::int32_t zp = Whole(value);
    if (!(zp >= ZpEstimate && zp <= ZpMax)) continue;   // so a NaN estimate admits none
    // The list stores single bytes, in which 256 would wrap to 0. Only counts that passed the
    // filter above are tested.
    if (zp < 1 || zp > 255)
      throw TDbfError(table.Path() + ": belt tooth count " + std::to_string(zp) + " is outside 1..255");
    ZpList.push_back(static_cast<std::uint8_t>(zp));
  }
  return !ZpList.empty();
}

// Takes the first width strictly above the computed one, so the column must ascend: from 40 and
// 50, a computed 41 gives 50. Beyond the largest, the computed width comes back unchanged. The
// caller must hold the width table, since a const method cannot open an operation.
double TToothedBelt::StandardWidth(double width) const {
  const TTableCopy& table = Table(TStandardTable::Width);
  if (!table.Exists()) return width;
  for (const double standard : table.Column("B"))
    if (standard > width) return standard;
  return width;
}

// Works in locals and writes the result fields only after the last check, so a refused candidate
// leaves the previous variant whole and changes just VariantFault and perhaps Shortfall. It needs
// the fields of LoadDriveParams and PrepareDrive, and overwrites none of those it reads, so
// candidates may be tried in any order.
bool TToothedBelt::CalcVariant(std::uint16_t zp) {
  const TOperation operation(*this, {TStandardTable::Width});
  using L = long double;
  const L p = Pitch, m = Module, z1 = Z1, z2 = Z2;

  const double length = static_cast<double>(zp * p);
  const L s = zp - (z1 + z2) / 2;
  const L e = (z2 - z1) / 2 / Pi;
  // Solves the formula of ZpEstimate for the centre distance, a quadratic whose larger root is
  // used. For 63 belt teeth on 20 and 50 at module 5, s = 28, the discriminant is about 601.6 and
  // a about 206.3 mm. A negative value means no distance fits.
  const L discriminant = s * s - 8 * e * e;
  if (discriminant < 0) {
    VariantFault = TVariantFault::NoCentreDistance;
    return false;
  }
  const double a = static_cast<double>(p / 4 * (s + std::sqrt(discriminant)));
  // A belt too short for the pulleys makes s negative, and the root can then be real yet negative.
  // The negated test also refuses NaN.
  if (!(a > 0)) {
    VariantFault = TVariantFault::NoCentreDistance;
    return false;
  }
  // On the machine the belt's length fixes the shafts at the exact centre distance, not at a; what
  // the fitter measures is worked out there. A belt that closes around both circles at no distance
  // cannot be fitted at all.
  const L exact = ExactCentreDistance(D1, D2, zp * p);
  if (!(exact > 0)) {
    VariantFault = TVariantFault::NoCentreDistance;
    return false;
  }
  const double alpha = static_cast<double>(180 - 57 * (static_cast<L>(D2) - D1) / a);
  const L z0 = std::nearbyint(z1 * alpha / 360);
  // Each tooth in mesh below six costs a fifth: 5 teeth give 0.8, 4 give 0.6. With no teeth the
  // factor is negative, and the test of useful tension refuses the belt.
  const double cz = z0 >= 6 ? 1.0 : static_cast<double>(1 - 0.2L * (6 - z0));
  double cr = RollersInside == 1 ? 0.9 : RollersInside == 2 ? 0.8 : 1.0;
  // An outside roller replaces the reduction for inside rollers; the two are not multiplied.
  if (RollerOutside != 0) cr = 0.7;
  const double allowed = static_cast<double>(static_cast<L>(SpecTension) * cz * cr);
  const double v = static_cast<double>(static_cast<L>(Speed) / 60 * 2 * Pi * D1 * 0.001L / 2);
  const L centrifugal = static_cast<L>(MassCoef) * v * v;
  const double useful = static_cast<double>(allowed - centrifugal);
  if (!(useful > 0)) {
    VariantFault = TVariantFault::NoUsefulTension;
    // The best of the belts left out, for the reason the engineer is given when none is left.
    if (!Shortfall || allowed > Shortfall->Allowed)
      Shortfall = TTensionShortfall{v, static_cast<double>(centrifugal), allowed};
    return false;
  }
  const double ft = static_cast<double>(static_cast<L>(Power) * 1000 / v);
  // The tension is per mm of width, so a force of 382 N at 10 N/mm and a load factor of 1.3 needs
  // 49.7 mm. All that follows uses the width after the move to the standard series, so this step
  // must stay ahead of it.
  const double width = StandardWidth(static_cast<double>(ft / static_cast<L>(useful) * Kd));
  const double b0 = static_cast<double>(width + m);
  const double f0 = static_cast<double>(1.2L * width * MassCoef * v * v * 10);
  const double fn = static_cast<double>(1.1L * ft);
  const double delta1 = static_cast<double>(0.2L * ft / width * Lambda * z1);
  const double delta2 = static_cast<double>(0.2L * ft / width * Lambda * z2);
  const double da1 = static_cast<double>(D1 - 2 * static_cast<L>(Sigma) + delta1);
  const double da2 = static_cast<double>(D2 - 2 * static_cast<L>(Sigma) + delta2);
  const double df1 = static_cast<double>(da1 - 2 * static_cast<L>(HH));
  const double df2 = static_cast<double>(da2 - 2 * static_cast<L>(HH));
  const L halfDifference = (static_cast<L>(D2) - D1) / 2;
  // The free span is one leg of a right triangle with the exact centre distance as hypotenuse: 206
  // mm and a half difference of 75 mm give about 191.9 mm.
  const L span = std::sqrt(exact * exact - halfDifference * halfDifference);
  const L massPerMetre = static_cast<L>(width) * MassCoef;   // kg/m
  // The fundamental frequency of a taut string, with the span turned into metres. F0 is
  // proportional to width, mass and speed squared, so width and mass cancel out; a zero mass
  // coefficient gives 0/0, which the finiteness check refuses.
  const double frequency = static_cast<double>(1 / (2 * span / 1000) * std::sqrt(f0 / massPerMetre));
  constexpr L DeflectionPerSpan = 0.016L;   // 16 mm per metre of span
  const L deflection = DeflectionPerSpan * span;
  // The deflection is a fixed share of the span, so the force comes to 0.064 of F0: 6.4 N for 100
  // N.
  const double deflectionForce = static_cast<double>(4 * f0 * deflection / span);   // taut string
  // Both spans pull with F0, and the cosine takes the part along the line of centres; it equals
  // span / exact.
  const double loadAtRest = static_cast<double>(2 * f0 * std::cos(std::asin(halfDifference / exact)));

  // Has to precede the first field write. The span is not listed itself, but a NaN or zero span
  // shows up in the frequency.
  for (double value : {length, a, alpha, v, ft, width, b0, f0, fn, da1, da2, df1, df2, frequency, deflectionForce,
                       loadAtRest}) {
    if (!std::isfinite(value)) {
      VariantFault = TVariantFault::NotFinite;
      return false;
    }
  }

  VariantFault = TVariantFault::None;
  // CheckBeltsFound takes a count above 0 as success, so it may rise only for a candidate that
  // passed every check.
  ++VariantsBuilt;
  Zp = zp;
  BeltLength = length;
  // Replaces the first estimate of PrepareDrive, while ZpEstimate still rests on that estimate.
  CentreDist = a;
  WrapAngle = alpha;
  Z0 = RoundCount(z0);
  Cz = cz;
  Cr = cr;
  AllowedTension = allowed;
  BeltSpeed = v;
  UsefulTension = useful;
  Ft = ft;
  Width = width;
  B0 = b0;
  F0 = f0;
  Fn = fn;
  Delta1 = delta1;
  Delta2 = delta2;
  Da1 = da1;
  Da2 = da2;
  Df1 = df1;
  Df2 = df2;
  Span = static_cast<double>(span);
  SpanFrequency = frequency;
  TestDeflection = static_cast<double>(deflection);
  DeflectionForce = deflectionForce;
  ShaftLoadAtRest = loadAtRest;
  ExactCentreDist = static_cast<double>(exact);
  return true;
}

// The values are told apart by position alone, so the order must agree with the slot numbers the
// field table reads by; Z1 stands in it twice on purpose of position, as second and sixth. Until a
// CalcVariant succeeds, the belt values are not those of the current drive.
TBeltResults TToothedBelt::GetResults() const {
  TBeltResults r;
  r.Values = {Module, double(Z1), double(Z1Min), double(Z1Max), RatioMax, double(Z1), D1, double(Z2), D2,
              CentreDist, BeltLength, Width, double(Z0), WrapAngle, BeltSpeed, F0, Ft, Fn, B0, Da1, Da2, Df1, Df2, SH,
              Gamma, Span, SpanFrequency, TestDeflection, DeflectionForce, ShaftLoadAtRest, ExactCentreDist};
  return r;
}
