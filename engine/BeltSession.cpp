/*
 * Takes a TToothedBelt through module selection and belt listing, with one table snapshot set on
 * it from constructor to destructor. The object holds one set of results at a time, so ListBelts
 * copies them out, rounded, after each calculation. The two Store functions then put the pulleys
 * and the chosen belt into the global calculation state.
 */
#include "engine/BeltSession.h"

#include <algorithm>
#include <limits>

namespace {

constexpr int ResultDecimals = 3;

// A half rounds away from zero: 2.0625 scales to 206250, splits into 2062 and remainder 50, and
// becomes 2.063.
double Rounded(double x) { return RoundDecimal(ResultDecimals, x); }

TBeltPulleys PulleysOf(const TBeltResults& r) {
  TBeltPulleys p;
  p.Z1 = r.AsInteger(BeltSlot::Z1Used);
  p.Z2 = r.AsInteger(BeltSlot::Z2);
  p.D1 = Rounded(r[BeltSlot::D1]);
  p.D2 = Rounded(r[BeltSlot::D2]);
  p.SH = r[BeltSlot::SH];
  p.Gamma = r[BeltSlot::Gamma];
  p.Z1Min = r.AsInteger(BeltSlot::Z1Min);
  p.Z1Max = r.AsInteger(BeltSlot::Z1Max);
  p.RatioMax = r[BeltSlot::RatioMax];
  return p;
}

TBeltVariant VariantOf(int zp, const TBeltResults& r) {
  TBeltVariant v;
  v.ZP = zp;
  for (const TVariantField& f : VariantFields) {
    if (f.Slot == TVariantField::NoSlot) continue;
    if (f.IsCount()) v.*f.Count = r.AsInteger(f.Slot);
    else v.*f.Value = RoundDecimal(f.Decimals, r[f.Slot]);
  }
  return v;
}

}  // namespace

TBeltSession::TBeltSession(TToothedBelt& belt) : TBeltSession(belt, belt.CurrentTables()) {}

// Previous is saved before the body replaces the tables, so sessions nested on one object must end
// in reverse order.
TBeltSession::TBeltSession(TToothedBelt& belt, std::shared_ptr<const TTableSnapshot> tables)
    : Belt(belt), Previous(belt.TablesInUse()) {
  Belt.UseTables(std::move(tables));
}

TBeltSession::~TBeltSession() { Belt.UseTables(std::move(Previous)); }

std::optional<TarModule> TBeltSession::SelectModules() {
  if (!Belt.SelectModules()) return std::nullopt;
  return Belt.GetModules();
}

TBeltList TBeltSession::ListBelts() {
  TBeltList list;
  Belt.SelectBeltTeeth();
  list.Candidates = Belt.GetZpList();
  // Read before the loop, while the results are still those SelectBeltTeeth left.
  list.Pulleys = PulleysOf(Belt.GetResults());
  const double widest = WidestStandardWidth();
  for (const std::uint8_t zp : list.Candidates) {
    if (Belt.CalcVariant(zp)) {
      list.Variants.push_back(VariantOf(zp, Belt.GetResults()));
      // Compares the unrounded width, so rounding cannot move a belt across the limit; a width
      // equal to the widest gives 0.
      list.Variants.back().BEYOND = Belt.GetResults()[BeltSlot::Width] > widest ? 1 : 0;
    } else {
      list.LeftOut.push_back({zp, Belt.GetVariantFault()});
    }
  }
  list.BeltFound = Belt.CheckBeltsFound();
  return list;
}

double TBeltSession::WidestStandardWidth() const {
  const auto& tables = Belt.TablesInUse();
  // Infinity makes the comparison in ListBelts false, so without a width series no belt is marked.
  if (!tables || !tables->Holds(TStandardTable::Width)) return std::numeric_limits<double>::infinity();
  const TTableCopy& table = (*tables)[TStandardTable::Width];
  if (!table.Exists() || table.RowCount() == 0) return std::numeric_limits<double>::infinity();
  const std::vector<double>& widths = table.Column("B");
  return *std::max_element(widths.begin(), widths.end());
}

void StorePulleys(const TBeltPulleys& p) {
  inZ1 = static_cast<std::uint16_t>(p.Z1);
  reD1 = p.D1;
  inZ2 = static_cast<std::uint16_t>(p.Z2);
  reD2 = p.D2;
  reSH = p.SH;
  reGAMMA = p.Gamma;
}

void StoreChosenVariant(const std::string& designation, const TBeltVariant& v) {
  strBeltSign = designation;
  // Unlike VariantOf, this skips no field, so every entry needs its state pointer, even one
  // without a result slot.
  for (const TVariantField& f : VariantFields) {
    if (f.IsCount()) *f.StateCount = static_cast<std::uint16_t>(v.*f.Count);
    else *f.StateValue = v.*f.Value;
  }
}
