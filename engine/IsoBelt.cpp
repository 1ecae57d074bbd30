/*
 * Picks ISO belts for a drive by trying the standard lengths of one section and taking for each
 * the narrowest width that carries the design power. IsoTablesFault has to pass first, because the
 * look-ups count on complete tables with ascending rows. IsoBelts then checks the input, computes
 * the drive, and sorts the lengths that leave the pulleys room into variants and left-out
 * candidates. Bad input comes back as an error, whereas a drive without a belt comes back as a
 * list with its drive and a reason. Nothing is kept between calls.
 */
#include "engine/IsoBelt.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <utility>
#include <vector>

#include "engine/BeltGeometry.h"
#include "engine/CalcState.h"
#include "engine/ErrorMessage.h"
#include "engine/TableRules.h"
#include "engine/clsToothedBelt.h"
#include "i18n/text/Dictionary.h"
#include "i18n/text/NumberText.h"

namespace {

using L = long double;

std::string NoFurtherCalc() { return Translate("Подбор ремня ISO 5296 невозможен."); }

// Paired with IsoTables by index, so both must keep the same order; the assertion below compares
// only their lengths.
const char* const IsoTableDescriptions[] = {
    " - Сечения ремней ISO 5296 и их расчетные величины по ISO 5295;",
    " - Стандартные ширины ремней ISO 5296;",
    " - Стандартные длины ремней ISO 5296;",
    " - Наименьшие числа зубьев малого шкива по частоте вращения;",
};
static_assert(std::size(IsoTableDescriptions) == std::size(IsoTables));

// Keeps the error box short: of 8 faults 5 are listed and the other 3 only counted.
constexpr std::size_t ListedTableFaults = 5;
// Kw = (b / BS0)^WidthExponent.
constexpr L WidthExponent = 1.14L;

std::string General(double x) { return FormatGeneral(x, SystemDecimalSeparator()); }
// Rounds for output only; the calculation goes on with unrounded long doubles.
double R3(L x) { return RoundDecimal(3, static_cast<double>(x)); }

// The rows of one section in a table grouped by CODE.
std::vector<std::size_t> RowsOf(const TTableCopy& table, const std::string& code) {
  // Rows come in table order. Where the rules make the group ascend, front is the smallest value
  // and back the largest. An unknown code gives an empty list.
  std::vector<std::size_t> rows;
  const auto& codes = table.Texts("CODE");
  for (std::size_t i = 0; i < codes.size(); ++i)
    if (codes[i] == code) rows.push_back(i);
  return rows;
}

std::optional<TIsoSection> SectionRow(const TTableCopy& table, const std::string& code) {
  const auto rows = RowsOf(table, code);
  if (rows.empty()) return std::nullopt;
  const auto value = [&table, at = rows.front()](const char* column) { return table.Column(column)[at]; };
  // The values are matched to the members by position, so a change of the order in TIsoSection
  // must be made here too.
  return TIsoSection{code,          value("P"),  value("S"),   value("HT"), value("ANGLE"), value("RR"),
                     value("RA"),   value("HS"), value("BS0"), value("TA"), value("MASS"),  value("A2"),
                     value("BW"),   value("HG"), value("PHI"), value("RB"), value("RT")};
}

// Why no belt is designed: the reason, and that the calculation ends there.
TInputError Refused(TInputRange range, std::string text) {
  // Every refusal goes through here and so ends with the same closing line.
  return {std::move(text) + LineBreak + NoFurtherCalc(), range};
}

// Section, speed band, fewest teeth, ratio and service factor, in this order: the section's fewest
// teeth at the speed, or the first fault.
TStepResult<int> CheckedZMin(const TTableSnapshot& tables, const TIsoInput& input, std::uint16_t z1) {
  const auto& sections = IsoSections(tables);
  // Checked first, since the later look-ups and IsoBelts take it that the section has a row.
  if (std::find(sections.begin(), sections.end(), input.Section) == sections.end()) {
    std::string known;
    for (const auto& code : sections) known += (known.empty() ? "" : ", ") + code;
    return Refused(TInputRange::Section,
                   Translate("Сечения ремня «%1» нет в таблице iso_sections.dbf; в ней есть %2.", {input.Section, known}));
  }
  const TTableCopy& bands = tables[TStandardTable::IsoSpeed];
  const auto zMin = IsoZMin(tables, input.Section, input.Speed);
  if (!zMin) {
    const auto rows = RowsOf(bands, input.Section);
    // The bands ascend, so the last row holds the highest speed the section allows, which the
    // message quotes.
    const double last = rows.empty() ? 0 : bands.Column("NMAX")[rows.back()];
    return Refused(TInputRange::Speed,
                   Translate("Частота вращения малого шкива %1 об/мин выше последней полосы частот сечения %2 (до %3 "
                             "об/мин): при ней ремни этого сечения не рекомендуются.",
                             {General(input.Speed), input.Section, General(last)}));
  }
  // Compares the rounded tooth count, the one the belt is then computed with.
  if (z1 < *zMin)
    return Refused(TInputRange::Z1,
                   Translate("Число зубьев малого шкива (%1) меньше наименьшего для сечения %2 при %3 об/мин (%4).",
                             {std::to_string(z1), input.Section, General(input.Speed), std::to_string(*zMin)}));
  // The mesh and wrap formulas take pulley 1 as the smaller one, hence no ratio below 1. Written
  // as a negation, this test and the next also refuse NaN.
  if (!(input.Ratio >= 1))
    return Refused(TInputRange::Ratio,
                   Translate("Значение передаточного числа должно быть не меньше 1 (малый шкив ведущий): задано %1.",
                             {General(input.Ratio)}));
  if (!(input.Ka > 0))
    return Refused(TInputRange::LoadFactor,
                   Translate("Значение коэффициента нагрузки Ka должно быть больше 0: задано %1.", {General(input.Ka)}));
  return *zMin;
}

}  // namespace

const char* IsoFaultText(TIsoFault fault) {
  // The speed in the text is written out, as in the message of IsoBelts; a change of IsoSpeedLimit
  // has to reach both.
  switch (fault) {
    case TIsoFault::TooWide: return "even the widest standard width does not carry the design power";
    case TIsoFault::NoToothInMesh: return "no tooth of the small pulley is in mesh";
    case TIsoFault::TooFast: return "the belt speed is above 33 m/s, where the rating ends";
    case TIsoFault::None: break;
  }
  return "";
}

std::optional<TInputError> IsoTablesFault(const TTableSnapshot& tables) {
  const std::string& folder = tables.Folder();
  std::string text = Translate("В папке %1 должны быть следующие файлы:", {folder}) + LineBreak;
  bool missing = false;
  for (std::size_t i = 0; i < std::size(IsoTables); ++i) {
    // Holds is asked first, so that only a table belonging to this snapshot is looked at.
    if (tables.Holds(IsoTables[i].Table) && tables[IsoTables[i].Table].Exists()) continue;
    text += LineBreak + IsoTables[i].File + Translate(IsoTableDescriptions[i]);
    missing = true;
  }
  if (missing) {
    text += LineBreak + LineBreak + Translate("Без этих файлов расчет ремней ISO 5296 невозможен.");
    return TInputError{std::move(text), TInputRange::Tables};
  }
  // Rules are checked only once all four files are there; the text begun above is then replaced.
  const std::vector<TTableFault> faults = CheckTables(tables);
  if (faults.empty()) return std::nullopt;
  text = Translate("В папке %1 таблицы ремней ISO 5296 не отвечают правилам, на которые опирается расчет:", {folder}) +
         LineBreak;
  for (std::size_t i = 0; i < faults.size() && i < ListedTableFaults; ++i) text += LineBreak + faults[i].Message();
  if (faults.size() > ListedTableFaults)
    text += LineBreak + Translate("… и еще %1 (все перечисляет toothedbelt tables check --standard iso).",
                                  {std::to_string(faults.size() - ListedTableFaults)});
  text += LineBreak + LineBreak + Translate("С такими таблицами расчет ремней ISO 5296 невозможен.");
  return TInputError{std::move(text), TInputRange::Tables};
}

// The reference points into the snapshot and must not outlive it.
const std::vector<std::string>& IsoSections(const TTableSnapshot& tables) {
  return tables[TStandardTable::IsoSection].Texts("CODE");
}

std::optional<int> IsoZMin(const TTableSnapshot& tables, const std::string& section, double speed) {
  const TTableCopy& bands = tables[TStandardTable::IsoSpeed];
  const auto& nMax = bands.Column("NMAX");
  const auto& zMin = bands.Column("ZMIN");
  // The first band whose limit is not below the speed wins. With limits 900, 1200 and 1800, a
  // speed of 1200 falls in the second band, 1201 in the third, and 1801 gives none.
  for (const std::size_t row : RowsOf(bands, section))   // speeds ascending
    if (speed <= nMax[row]) return static_cast<int>(std::nearbyint(zMin[row]));
  return std::nullopt;
}

TStepResult<TIsoBeltList> IsoBelts(const TTableSnapshot& tables, const TIsoInput& input) {
  const std::uint16_t z1 = RoundCount(input.Z1);
  const auto zMin = CheckedZMin(tables, input, z1);
  if (!zMin) return zMin.Error();

  TIsoBeltList list;
  // Dereferenced without a test because CheckedZMin has found the section in this same table.
  const TIsoSection s = *SectionRow(tables[TStandardTable::IsoSection], input.Section);
  const L pi = std::numbers::pi_v<L>;
  // The large pulley gets a whole number of teeth, so the real ratio can differ a little from the
  // one asked for.
  const std::uint16_t z2 = RoundCount(static_cast<L>(z1) * input.Ratio);
  // Pitch diameters: 20 teeth at a pitch of 9.525 mm give 190.5 / pi = 60.638 mm.
  const L d1 = z1 * static_cast<L>(s.P) / pi, d2 = z2 * static_cast<L>(s.P) / pi;
  // A2 is taken off once, so it is a difference of diameters, not of radii.
  const L da1 = d1 - s.A2, da2 = d2 - s.A2;
  // From mm and rpm to m/s: the pulley above at 1800 rpm gives 190.5 * 1800 / 60000 = 5.715 m/s.
  const L v = pi * d1 * input.Speed / 60000;
  // Power in kW at the reference width BS0. Mass * v * v is the part of the allowed tension used
  // up by centrifugal force, so the rating does not grow evenly with speed.
  const L p0 = (s.TA - s.Mass * v * v) * v / 1000;
  const L pd = input.Ka * static_cast<L>(input.Power);
  // Filled by position in the order of TIsoDrive. These are rounded copies; the loop below uses
  // the unrounded values.
  list.Drive = {s, z1, z2, *zMin, R3(d1), R3(d2), R3(da1), R3(da2), R3(v), R3(p0), R3(pd)};

  const TTableCopy& lengths = tables[TStandardTable::IsoLength];
  const TTableCopy& widths = tables[TStandardTable::IsoWidth];
  const auto widthRows = RowsOf(widths, s.Code);
  // The columns looked up once: the loop below runs over every length and width of the section.
  const auto& lcodes = lengths.Column("LCODE");
  const auto& teeth = lengths.Column("TEETH");
  const auto& widthB = widths.Column("B");
  // Each width's factor Kw once, not once for every length tried with it.
  std::vector<L> widthFactor(widthB.size());
  // Indexed by table row, so rows of other sections stay 0 and are not used. A width equal to BS0
  // gives 1, twice that width 2^1.14 = 2.204.
  for (const std::size_t w : widthRows) widthFactor[w] = std::pow(static_cast<L>(widthB[w]) / s.BS0, WidthExponent);
  const L aMin = (da1 + da2) / 2 + s.HS;   // our choice: the belt's thickness between the pulleys
  for (const std::size_t row : RowsOf(lengths, s.Code)) {
    const int lcode = static_cast<int>(std::nearbyint(lcodes[row]));
    const int zb = static_cast<int>(std::nearbyint(teeth[row]));
    const L pitchLength = zb * static_cast<L>(s.P);
    const L a = ExactCentreDistance(d1, d2, pitchLength);
    // Comes before the other tests, so a length that is too short is not listed as left out. An
    // empty LeftOut later means that no length passed here.
    if (!(a >= aMin)) continue;   // no candidate: too short for the pulleys (NaN: no belt at all)
    const auto leaveOut = [&](TIsoFault fault) { list.LeftOut.push_back({lcode, zb, fault}); };
    // The speed does not depend on the length: either all candidates fail here or none does.
    if (v > IsoSpeedLimit) {
      leaveOut(TIsoFault::TooFast);
      continue;
    }
    // Whole teeth in mesh. With 20 teeth, d2 - d1 = 60.638 and a = 200 this is 20 * (0.5 - 0.0505)
    // = 8.99, so 8; equal pulleys would give 10.
    const L zm = std::floor(z1 * (0.5L - (d2 - d1) / (6 * a)));
    if (zm < 1) {
      leaveOut(TIsoFault::NoToothInMesh);
      continue;
    }
    // Each tooth short of six costs a fifth of the rating: 5 teeth give 0.8, 2 give 0.2, and 1
    // gives 0.
    const L kz = zm >= 6 ? 1 : 1 - 0.2L * (6 - zm);
    const auto rated = [&](std::size_t w) { return kz * widthFactor[w] * p0; };
    // The widths of a section ascend, so the first that carries the power is the narrowest.
    const auto width = std::find_if(widthRows.begin(), widthRows.end(), [&](std::size_t w) { return rated(w) >= pd; });
    if (width == widthRows.end()) {
      leaveOut(TIsoFault::TooWide);
      continue;
    }
    const L b = widthB[*width];
    const std::string wcode = widths.Texts("WCODE")[*width];
    const L delta = (d2 - d1) / 2;
    TIsoVariant variant;
    variant.Sign = std::to_string(lcode) + s.Code + wcode;
    variant.LCode = lcode;
    variant.ZB = zb;
    variant.L = R3(pitchLength);
    variant.A = R3(a);
    variant.ZM = static_cast<int>(zm);
    variant.KZ = R3(kz);
    variant.B = R3(b);
    variant.WCode = wcode;
    variant.PR = R3(rated(*width));
    // The force comes from the transmitted power, without Ka: 1.5 kW at 5.715 m/s gives 1500 /
    // 5.715 = 262.467 N.
    variant.FT = R3(1000 * static_cast<L>(input.Power) / v);
    // The free span is a leg of the right triangle with hypotenuse a and the difference of the
    // radii as its other leg: a = 200 and delta = 30.319 give about 197.69 mm.
    variant.Span = R3(std::sqrt(a * a - delta * delta));
    // Equal pulleys give 180 degrees; the same triangle gives 180 - 2 * 8.72 = 162.56.
    variant.Alfa = R3(180 - 2 * std::asin(delta / a) * 180 / pi);
    list.Variants.push_back(std::move(variant));
  }
  list.BeltFound = !list.Variants.empty();
  if (list.BeltFound) return list;

  // The reason goes into the list rather than being returned as an error, so the caller still gets
  // the drive and the left-out lengths.
  const auto noBelt = [&list](std::string text) { list.NoBelt = Refused(TInputRange::Belts, std::move(text)); };
  // The text is chosen by what stopped the lengths: none had room, or else the fault of the first
  // one left out.
  if (list.LeftOut.empty()) {
    noBelt(Translate("Ни одна стандартная длина ремня сечения %1 не дает межосевого расстояния не меньше "
                     "(da1 + da2) / 2 + hs = %2 мм.",
                     {s.Code, General(R3(aMin))}) +
           LineBreak + Translate("Уменьшите число зубьев малого шкива или передаточное число."));
  } else if (list.LeftOut.front().Fault == TIsoFault::TooFast) {
    noBelt(Translate("Скорость ремня %1 м/с выше 33 м/с, до которых действует расчет ISO 5295.", {General(R3(v))}) +
           LineBreak + Translate("Уменьшите число зубьев малого шкива или выберите меньшее сечение."));
  } else if (list.LeftOut.front().Fault == TIsoFault::NoToothInMesh) {
    noBelt(Translate("Ни у одного ремня нет зуба в зацеплении с малым шкивом.") + LineBreak +
           Translate("Увеличьте число зубьев малого шкива или уменьшите передаточное число."));
  } else {
    // The last row of the ascending group, the widest belt tried.
    const double widest = widthRows.empty() ? 0 : widthB[widthRows.back()];
    noBelt(Translate("Даже наибольшая стандартная ширина ремня сечения %1 (%2 мм) не передает расчетную мощность "
                     "Pd = Ka·P = %3 кВт.",
                     {s.Code, General(widest), General(R3(pd))}) +
           LineBreak + Translate("Выберите большее сечение или увеличьте число зубьев малого шкива."));
  }
  return list;
}
