/*
 * Checks the belt tables against a list of rules that the look-ups of the calculation rely on, and
 * collects the faults in words an engineer can act on. Each rule is a row of data: table, column,
 * kind, bounds and the reason. CheckTables walks the schemas, takes over the faults found on
 * reading, tests integer columns for whole numbers, then hands the table's rules to TChecker. A
 * broken rule adds a fault and the check goes on, so one pass reports them all. Columns that are
 * not sound are left out of the rule checks.
 */
#include "engine/TableRules.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "engine/CalcState.h"
#include "i18n/text/Dictionary.h"
#include "i18n/text/NumberText.h"

namespace {

// The InGroup kinds compare neighbouring rows only, so they speak for a whole group just when its
// rows stand together. GroupsRising or Grouped on the same table provides that.
enum class TRuleKind {
  Positive,          // every value above 0
  AtLeast,           // every value at least Low
  Within,            // every value within Low .. High
  NotAbove,          // not above the value of Other in the same row
  Rising,            // strictly ascending through the table
  GroupsRising,      // never below the row before: rows grouped by the value, the groups ascending
  FallingInGroup,    // within a run of rows of one value of Other, never above the row before
  RisingInGroup,     // within a run of rows of one value of Other, strictly ascending
  SameInEveryGroup,  // every run of rows of one value of Other holds the values of the first run
  FoundIn,           // every value is one of the column Other of the table Into
  Distinct,          // no value twice
  Grouped,           // the rows of one value stand together
};

// Rows are filled by position: a rule that sets Into has to write out Other, Low and High before
// it, hence the "0, 0" in the FoundIn rows. Low and High count only for AtLeast (Low alone) and
// Within; the other kinds ignore them.
struct TTableRule {
  TStandardTable Table;
  TRuleKind Kind;
  const char* Column;
  const char* Why;               // what the look-ups rely on, as the engineer reads it
  const char* Other = nullptr;   // NotAbove: the bound; the group kinds: the group; FoundIn: the column of Into
  double Low = 0, High = 0;
  TStandardTable Into = TStandardTable::Profile;
};

using enum TStandardTable;
using enum TRuleKind;

// Wordings shared by several rules. The same text is the key handed to Translate, so a changed
// word here needs the same change in the dictionary.
constexpr char BeltSizes[] = "размеры ремня и шкива должны быть больше 0";
constexpr char ModuleSize[] = "модуль должен быть больше 0";
constexpr char SpeedValue[] = "частота вращения должна быть больше 0";
constexpr char AllowedTension[] = "допускаемая удельная сила должна быть больше 0";
// The upper bound is what the candidates' list arZp can hold, whose items are 8-bit.
constexpr char BeltTeethRange[] = "число зубьев ремня должно лежать в пределах 1 … 255";
// The upper bound is the largest value of the 16-bit tooth counts such as inZ1.
constexpr char PulleyTeethRange[] = "число зубьев шкива должно лежать в пределах 1 … 65535";

// The rules in the order they are checked and reported. A column read as an integer must also hold
// whole numbers (the schema says which).
constexpr TTableRule Rules[] = {
    {Profile, Positive, "M", ModuleSize},
    {Profile, Positive, "S", BeltSizes},
    {Profile, Positive, "H", BeltSizes},
    {Profile, Positive, "HR", BeltSizes},
    {Profile, Positive, "SIGMA", BeltSizes},
    {Profile, Positive, "GAMMA", "угол профиля зуба должен быть больше 0"},
    {Profile, Positive, "BMIN", BeltSizes},
    {Profile, Positive, "BMAX", BeltSizes},
    {Profile, Positive, "SH", BeltSizes},
    {Profile, Positive, "HH", BeltSizes},
    {Profile, Within, "ZPMIN", BeltTeethRange, nullptr, 1, 255},
    {Profile, Within, "ZPMAX", BeltTeethRange, nullptr, 1, 255},
    {Profile, NotAbove, "BMIN", "наименьшая ширина ремня не может быть больше наибольшей", "BMAX"},
    {Profile, NotAbove, "ZPMIN", "наименьшее число зубьев ремня не может быть больше наибольшего", "ZPMAX"},

    {Module, GroupsRising, "W", "строки должны идти группами по мощности W, группы по ее возрастанию"},
    {Module, FallingInGroup, "N", "в группе одной мощности W частоты N должны идти по убыванию", "W"},
    {Module, SameInEveryGroup, "N",
     "в каждой группе мощности W должны быть те же частоты N, что в первой: наибольшая и наименьшая "
     "частоты читаются из первой и последней строки",
     "W"},
    {Module, Positive, "W", "мощность должна быть больше 0"},
    {Module, Positive, "N", SpeedValue},
    {Module, Positive, "M", ModuleSize},
    {Module, FoundIn, "M", "у каждого модуля, который рекомендует torv_b23.dbf, должна быть строка", "M", 0, 0, Profile},
    {Module, FoundIn, "M", "у каждого модуля, который рекомендует torv_b23.dbf, должны быть строки", "M", 0, 0, Drive},

    {Drive, GroupsRising, "M", "строки должны идти группами по модулю M, группы по его возрастанию"},
    {Drive, RisingInGroup, "N1", "в группе одного модуля M частоты N1 должны строго возрастать", "M"},
    {Drive, Positive, "N1", SpeedValue},
    {Drive, Positive, "M", ModuleSize},
    {Drive, Within, "Z1", PulleyTeethRange, nullptr, 1, 65535},
    {Drive, Within, "Z1MIN", PulleyTeethRange, nullptr, 1, 65535},
    {Drive, Within, "Z2MAX",
     "наибольшее число зубьев большого шкива должно лежать в пределах 1 … 1000: иначе пространство передач "
     "необозримо",
     nullptr, 1, 1000},
    {Drive, NotAbove, "Z1MIN",
     "наименьшее число зубьев малого шкива не может быть больше наибольшего числа зубьев большого", "Z2MAX"},
    {Drive, Positive, "F01", AllowedTension},
    {Drive, Positive, "F02", AllowedTension},
    {Drive, AtLeast, "UMAX", "наибольшее передаточное число не может быть меньше 1", nullptr, 1},
    {Drive, Positive, "Q", "масса ремня должна быть больше 0"},
    {Drive, AtLeast, "LAMBDA", "коэффициент податливости не может быть отрицательным", nullptr, 0},

    {Teeth, Rising, "ZP", "числа зубьев ремня должны строго возрастать"},
    {Teeth, Within, "ZP", BeltTeethRange, nullptr, 1, 255},

    {Width, Rising, "B", "ширины ремня должны строго возрастать"},
    {Width, Positive, "B", "ширина ремня должна быть больше 0"},

    {IsoSection, Distinct, "CODE", "у каждого сечения ремня одна строка"},
    {IsoSection, Positive, "P", BeltSizes},
    {IsoSection, Positive, "S", BeltSizes},
    {IsoSection, Positive, "HT", BeltSizes},
    {IsoSection, Within, "ANGLE", "угол между сторонами зуба ремня должен лежать в пределах 1 … 179", nullptr, 1, 179},
    {IsoSection, Positive, "RR", BeltSizes},
    {IsoSection, Positive, "RA", BeltSizes},
    {IsoSection, Positive, "HS", BeltSizes},
    {IsoSection, Positive, "BS0", BeltSizes},
    {IsoSection, Positive, "TA", "допускаемое натяжение должно быть больше 0"},
    {IsoSection, Positive, "MASS", "масса ремня должна быть больше 0"},
    {IsoSection, Positive, "A2", BeltSizes},
    {IsoSection, Positive, "BW", BeltSizes},
    {IsoSection, Positive, "HG", BeltSizes},
    {IsoSection, Within, "PHI", "половина угла впадины шкива должна лежать в пределах 1 … 89", nullptr, 1, 89},
    {IsoSection, Positive, "RB", BeltSizes},
    {IsoSection, Positive, "RT", BeltSizes},
    {IsoSection, FoundIn, "CODE", "у каждого сечения должны быть стандартные ширины", "CODE", 0, 0, IsoWidth},
    {IsoSection, FoundIn, "CODE", "у каждого сечения должны быть стандартные длины", "CODE", 0, 0, IsoLength},
    {IsoSection, FoundIn, "CODE", "у каждого сечения должны быть полосы частот", "CODE", 0, 0, IsoSpeed},

    {IsoWidth, Grouped, "CODE", "строки одного сечения должны стоять подряд"},
    {IsoWidth, RisingInGroup, "B", "в группе одного сечения ширины B должны строго возрастать", "CODE"},
    {IsoWidth, Positive, "B", "ширина ремня должна быть больше 0"},
    {IsoWidth, FoundIn, "CODE", "у каждого сечения, которое называет iso_widths.dbf, должна быть строка", "CODE", 0, 0,
     IsoSection},

    {IsoLength, Grouped, "CODE", "строки одного сечения должны стоять подряд"},
    {IsoLength, RisingInGroup, "TEETH", "в группе одного сечения числа зубьев TEETH должны строго возрастать", "CODE"},
    {IsoLength, RisingInGroup, "LCODE", "в группе одного сечения коды длины LCODE должны строго возрастать", "CODE"},
    {IsoLength, Positive, "LCODE", "код длины должен быть больше 0"},
    {IsoLength, Within, "TEETH", "число зубьев ремня должно лежать в пределах 1 … 65535", nullptr, 1, 65535},
    {IsoLength, FoundIn, "CODE", "у каждого сечения, которое называет iso_lengths.dbf, должна быть строка", "CODE", 0, 0,
     IsoSection},

    {IsoSpeed, Grouped, "CODE", "строки одного сечения должны стоять подряд"},
    {IsoSpeed, RisingInGroup, "NMAX", "в группе одного сечения частоты NMAX должны строго возрастать", "CODE"},
    {IsoSpeed, Positive, "NMAX", SpeedValue},
    {IsoSpeed, Within, "ZMIN", PulleyTeethRange, nullptr, 1, 65535},
    {IsoSpeed, FoundIn, "CODE", "у каждого сечения, которое называет iso_zmin.dbf, должна быть строка", "CODE", 0, 0,
     IsoSection},
};

// The tension column of every profile the calculation state can name is checked.
constexpr bool ChecksTensionOf(int profile) {
  // Profile 1 uses column F01 and profile 2 uses F02. Any other number gives an empty name, which
  // equals no column of the rules, so the answer is false.
  const std::string_view column = profile == 1 ? "F01" : profile == 2 ? "F02" : "";
  for (const TTableRule& rule : Rules)
    if (rule.Table == Drive && rule.Kind == Positive && column == rule.Column) return true;
  return false;
}
// The array has an unused place 0, so 3 stands for two profiles. A third name makes its size 4 and
// stops the build until the new profile's tension column is covered here.
static_assert(std::tuple_size_v<decltype(TCalcState::strBeltTypeNames)> == 3 && ChecksTensionOf(1) && ChecksTensionOf(2),
              "a tooth profile without its tension rule");

// Belongs to no row of Rules, so TableRuleWordings adds it by hand.
constexpr char WholeNumber[] = "столбец читается как целое";

// Numbers in messages use the decimal separator of the system, as the engineer types them.
std::string Num(double x) { return FormatGeneral(x, SystemDecimalSeparator()); }
std::string RowText(std::size_t row) { return std::to_string(row); }

// Works through one snapshot and appends to a list owned by the caller. Both are held by
// reference, so the checker must not outlive them.
class TChecker {
 public:
  TChecker(const TTableSnapshot& tables, bool withProfileTable, std::vector<TTableFault>& faults)
      : FTables(tables), FWithProfile(withProfileTable), FFaults(faults) {}

  // Holds comes first because the table is looked up only if the snapshot has it. The Profile
  // table also needs the caller's consent, and without it the rules that point into Profile are
  // skipped too.
  bool Checked(TStandardTable table) const {
    return FTables.Holds(table) && FTables[table].Exists() && (FWithProfile || table != Profile);
  }

  void WholeNumbers(const TTableSchema& schema) {
    for (const TTableColumn& column : schema.Columns) {
      // The schema decides which columns must hold whole numbers; no row of Rules repeats it.
      if (!column.Integer) continue;
      const auto* values = FTables[schema.Table].SoundColumn(column.Name);
      // No sound values, nothing to judge; the faults found on reading are added separately by
      // CheckTables.
      if (!values) continue;
      // A value is whole when rounding it down changes nothing: 18 passes, 18.5 is reported. Rows
      // are numbered from 1 in a fault, hence i + 1.
      for (std::size_t i = 0; i < values->size(); ++i)
        if ((*values)[i] != std::floor((*values)[i]))
          Fault(schema.Table, i + 1, column.Name,
                Translate("%1 не целое число", {Num((*values)[i])}) + "; " + Translate(WholeNumber));
    }
  }

  // Tests one rule over its whole column. Each kind adds a fault per offending row, except
  // SameInEveryGroup, with at most one per run, and FoundIn, with one per missing value.
  void Check(const TTableRule& rule) {
    const TTableCopy& table = FTables[rule.Table];
    // Text columns such as CODE also come as numbers here. Grouping and FoundIn compare those
    // numbers, even across tables, so equal texts must have equal numbers.
    const auto* values = table.SoundColumn(rule.Column);
    if (!values) return;
    const std::vector<double>& v = *values;
    // Takes the index from 0 and reports the row from 1, with the rule's reason behind what was
    // found.
    const auto fault = [&](std::size_t i, const std::string& found) { Fault(rule.Table, i + 1, rule.Column, found + "; " + Translate(rule.Why)); };
    const auto cell = [&](const char* column, std::size_t i) { return CellText(table, column, i); };

    switch (rule.Kind) {
      case Positive:
        // Written as a negation so that NaN, which fails every comparison, is reported as well.
        // AtLeast, Within and Rising do the same.
        for (std::size_t i = 0; i < v.size(); ++i)
          if (!(v[i] > 0)) fault(i, Translate("%1 не больше 0", {Num(v[i])}));
        break;
      case AtLeast:
        for (std::size_t i = 0; i < v.size(); ++i)
          if (!(v[i] >= rule.Low)) fault(i, Translate("%1 меньше %2", {Num(v[i]), Num(rule.Low)}));
        break;
      case Within:
        for (std::size_t i = 0; i < v.size(); ++i)
          if (!(v[i] >= rule.Low && v[i] <= rule.High))
            fault(i, Translate("%1 вне %2 … %3", {Num(v[i]), Num(rule.Low), Num(rule.High)}));
        break;
      case NotAbove:
        // Compares within one row, and equal values pass. Without a sound bound column the rule is
        // skipped.
        if (const auto* bound = table.SoundColumn(rule.Other))
          for (std::size_t i = 0; i < v.size(); ++i)
            if (v[i] > (*bound)[i]) fault(i, Translate("%1 больше %2 = %3", {Num(v[i]), rule.Other, Num((*bound)[i])}));
        break;
      case Rising:
        // Starts at the second row, so an empty table or a single row passes. RowText(i) names the
        // row before, since index i - 1 is row i counted from 1: at i = 3 the fault is in row 4
        // and quotes row 3.
        for (std::size_t i = 1; i < v.size(); ++i)
          if (!(v[i] > v[i - 1])) fault(i, Translate("%1 не больше %2 в строке %3", {Num(v[i]), Num(v[i - 1]), RowText(i)}));
        break;
      case GroupsRising:
        // Equal neighbours are allowed, being rows of one group. A group that comes back later is
        // caught as well: 1, 1, 2, 1 is reported in row 4.
        for (std::size_t i = 1; i < v.size(); ++i)
          if (v[i] < v[i - 1]) fault(i, Translate("%1 меньше %2 в строке %3", {Num(v[i]), Num(v[i - 1]), RowText(i)}));
        break;
      case FallingInGroup:
      case RisingInGroup:
        if (const auto* group = table.SoundColumn(rule.Other)) {
          const bool rising = rule.Kind == RisingInGroup;
          for (std::size_t i = 1; i < v.size(); ++i) {
            // The first row of a new group has nothing to be compared with.
            if ((*group)[i] != (*group)[i - 1]) continue;
            // Rising is strict, falling is not: 200, 200, 100 passes as falling, while 100, 200,
            // 200 fails as rising in its third row.
            if (rising ? v[i] > v[i - 1] : v[i] <= v[i - 1]) continue;
            fault(i, Translate(rising ? "%1 не больше %2 в строке %3 той же группы %4 = %5"
                                      : "%1 больше %2 в строке %3 той же группы %4 = %5",
                               {Num(v[i]), Num(v[i - 1]), RowText(i), rule.Other, cell(rule.Other, i)}));
          }
        }
        break;
      case SameInEveryGroup:
        if (const auto* group = table.SoundColumn(rule.Other)) SameInEveryGroupOf(rule, v, *group);
        break;
      case FoundIn:
        // Without the other table there is nothing to search, and the rule stays silent.
        if (Checked(rule.Into))
          if (const auto* into = FTables[rule.Into].SoundColumn(rule.Other)) FoundInOf(rule, v, *into);
        break;
      case Distinct:
        // Looks only at the rows before i, so the first occurrence is not reported and each later
        // one names it. The search stopping at i itself means that the value is new.
        for (std::size_t i = 1; i < v.size(); ++i)
          if (const auto first = std::find(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(i), v[i]);
              first != v.begin() + static_cast<std::ptrdiff_t>(i))
            fault(i, Translate("%1 уже есть в строке %2",
                               {cell(rule.Column, i), RowText(static_cast<std::size_t>(first - v.begin()) + 1)}));
        break;
      case Grouped:
        for (std::size_t i = 1; i < v.size(); ++i)
          if (v[i] != v[i - 1])
            if (const auto last = std::find(std::make_reverse_iterator(v.begin() + static_cast<std::ptrdiff_t>(i)),
                                            v.rend(), v[i]);
                last != v.rend())
              fault(i, Translate("%1 уже было в строке %2, а строки между ними другие",
                                 {cell(rule.Column, i), RowText(static_cast<std::size_t>(v.rend() - last))}));
        break;
    }
  }

 private:
  // Row 0 stands for no row at all, used where the fault is that a row is missing.
  void Fault(TStandardTable table, std::size_t row, const std::string& column, std::string what) {
    FFaults.push_back({SchemaOf(table).File, row, column, std::move(what)});
  }

  // Each run of rows of one group value, as its values with a row each (repeats in a row are one).
  struct TRun {
    double Group;
    // Pairs of a value and the index, from 0, of the row where it first stands in its stretch of
    // repeats.
    std::vector<std::pair<double, std::size_t>> Values;
    // Needed for a run that ends too early, where no value of its own can be pointed at.
    std::size_t LastRow;
  };
  // Splits the column wherever the group value changes. Groups 1, 1, 1, 2, 2 with values 900, 900,
  // 700, 900, 700 give two runs, both holding 900 and 700, so repeats do not make runs differ. A
  // group value that returns after another opens a new run.
  static std::vector<TRun> Runs(const std::vector<double>& v, const std::vector<double>& group) {
    std::vector<TRun> runs;
    for (std::size_t i = 0; i < v.size(); ++i) {
      if (runs.empty() || group[i] != runs.back().Group) runs.push_back({group[i], {}, i});
      // Taken after the push_back, which may move the runs in memory.
      TRun& run = runs.back();
      if (run.Values.empty() || run.Values.back().first != v[i]) run.Values.push_back({v[i], i});
      run.LastRow = i;
    }
    return runs;
  }

  // Takes the first run as the pattern and compares the others with it in order. Only the first
  // difference of a run is reported, because one extra or lost value shifts all that follow.
  void SameInEveryGroupOf(const TTableRule& rule, const std::vector<double>& v, const std::vector<double>& group) {
    const std::vector<TRun> runs = Runs(v, group);
    if (runs.empty()) return;
    const TRun& first = runs.front();
    for (std::size_t r = 1; r < runs.size(); ++r) {
      const TRun& run = runs[r];
      std::size_t k = 0;
      while (k < run.Values.size() && k < first.Values.size() && run.Values[k].first == first.Values[k].first) ++k;
      const std::string groupValue = Num(run.Group), firstValue = Num(first.Group);
      // The run holds a value that the pattern lacks at this place. Against 900, 700, a run 900,
      // 800 differs at k = 1, and a run 900, 700, 500 has one too many at k = 2.
      if (k < run.Values.size()) {
        const auto& [value, row] = run.Values[k];
        const std::string found =
            k < first.Values.size()
                ? Translate("в группе %1 = %2 %3, в первой группе %1 = %4 на этом месте %5",
                            {rule.Other, groupValue, Num(value), firstValue, Num(first.Values[k].first)})
                : Translate("в группе %1 = %2 %3, в первой группе %1 = %4 столько значений нет",
                            {rule.Other, groupValue, Num(value), firstValue});
        FFaults.push_back({SchemaOf(rule.Table).File, row + 1, rule.Column, found + "; " + Translate(rule.Why)});
      } else if (k < first.Values.size()) {
        FFaults.push_back({SchemaOf(rule.Table).File, run.LastRow + 1, rule.Column,
                           Translate("в группе %1 = %2 кончается, а в первой группе %1 = %3 дальше идет %4",
                                     {rule.Other, groupValue, firstValue, Num(first.Values[k].first)}) +
                               "; " + Translate(rule.Why)});
      }
    }
  }

  // The fault is filed under the table that lacks the row, not under the one that names the value,
  // since the row has to be added there.
  void FoundInOf(const TTableRule& rule, const std::vector<double>& v, const std::vector<double>& into) {
    // Values already reported: if rows 3 and 9 name the same missing value, there is one fault and
    // it quotes row 3.
    std::vector<double> reported;
    for (std::size_t i = 0; i < v.size(); ++i) {
      const auto in = [&](const std::vector<double>& list) { return std::find(list.begin(), list.end(), v[i]) != list.end(); };
      if (in(into) || in(reported)) continue;
      reported.push_back(v[i]);
      Fault(rule.Into, 0, rule.Other,
            Translate("нет строки с %1 = %2, а %3 называет это значение в строке %4",
                      {rule.Other, CellText(FTables[rule.Table], rule.Column, i), SchemaOf(rule.Table).File, RowText(i + 1)}) +
                "; " + Translate(rule.Why));
    }
  }

  // A cell as the engineer reads it: the text of a text column, the number of another.
  static std::string CellText(const TTableCopy& table, const char* column, std::size_t row) {
    // Texts are tried first, because a text column also answers SoundColumn, and its number would
    // mean nothing to the reader.
    if (const auto* texts = table.SoundTexts(column)) return (*texts)[row];
    const auto* values = table.SoundColumn(column);
    return values ? Num((*values)[row]) : std::string();
  }

  const TTableSnapshot& FTables;
  bool FWithProfile;
  std::vector<TTableFault>& FFaults;
};

}  // namespace

// Faults come in the order of the schemas, and within a table as reading faults, whole numbers,
// then rules. An empty list means that no checked table broke a rule.
std::vector<TTableFault> CheckTables(const TTableSnapshot& tables, bool withProfileTable) {
  std::vector<TTableFault> faults;
  TChecker checker(tables, withProfileTable, faults);
  for (const TTableSchema& schema : TableSchemas) {
    // A table that is not there is passed over without a fault, so the caller has to report
    // missing files itself, as IsoTablesFault does before it calls this.
    if (!checker.Checked(schema.Table)) continue;
    const auto& read = tables[schema.Table].Faults();
    faults.insert(faults.end(), read.begin(), read.end());
    checker.WholeNumbers(schema);
    // The list is walked once per table, which keeps a table's faults together in the order of its
    // rules.
    for (const TTableRule& rule : Rules)
      if (rule.Table == schema.Table) checker.Check(rule);
  }
  return faults;
}

// Gives each reason once, in the order of the rules, though many rules share one. The search
// compares the texts themselves, not the pointers, so equal wordings written out twice are also
// merged.
std::vector<std::string> TableRuleWordings() {
  std::vector<std::string> wordings = {WholeNumber};
  for (const TTableRule& rule : Rules)
    if (std::find(wordings.begin(), wordings.end(), rule.Why) == wordings.end()) wordings.emplace_back(rule.Why);
  return wordings;
}
