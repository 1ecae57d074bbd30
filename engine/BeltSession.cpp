#include "engine/BeltSession.h"

#include <algorithm>
#include <limits>

#include "engine/BeltGeometry.h"

namespace {

constexpr int ResultDecimals = 3;

double Rounded(double x) { return RoundDecimal(ResultDecimals, x); }

TBeltPulleys PulleysOf(const TBeltResults& r) {
  TBeltPulleys p;
  p.Module = r[BeltSlot::Module];
  p.Pitch = BeltPitch(p.Module);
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

TBeltSession::TBeltSession(TToothedBelt& belt, std::shared_ptr<const TTableSnapshot> tables)
    : Belt(belt), Previous(belt.TablesInUse()) {
  Belt.UseTables(std::move(tables));
}

TBeltSession::~TBeltSession() { Belt.UseTables(std::move(Previous)); }

TInputError TBeltSession::ErrorSince(int errorsBefore) const {
  return Belt.GetErrorsShown() != errorsBefore ? Belt.GetLastError() : TInputError{};
}

TStepResult<TarModule> TBeltSession::SelectModules() {
  const int errorsBefore = Belt.GetErrorsShown();
  if (!Belt.SelectModules()) return ErrorSince(errorsBefore);
  return Belt.GetModules();
}

TStepResult<TBeltList> TBeltSession::DriveBelts() {
  const int errorsBefore = Belt.GetErrorsShown();
  Belt.LoadDriveParams();
  if (!Belt.CheckInputRanges()) return ErrorSince(errorsBefore);
  return ListBelts();
}

TBeltList TBeltSession::ListBelts() {
  TBeltList list;
  Belt.SelectBeltTeeth();
  list.Candidates = Belt.GetZpList();
  list.Pulleys = PulleysOf(Belt.GetResults());
  const double widest = WidestStandardWidth();
  for (const std::uint8_t zp : list.Candidates) {
    if (Belt.CalcVariant(zp)) {
      const TBeltResults results = Belt.GetResults();
      list.Variants.push_back(VariantOf(zp, results));
      list.Variants.back().BEYOND = results[BeltSlot::Width] > widest ? 1 : 0;
    } else {
      list.LeftOut.push_back({zp, Belt.GetVariantFault()});
    }
  }
  const int errorsBefore = Belt.GetErrorsShown();
  list.BeltFound = Belt.CheckBeltsFound();
  if (!list.BeltFound) list.NoBelt = ErrorSince(errorsBefore);
  return list;
}

double TBeltSession::WidestStandardWidth() const {
  const auto& tables = Belt.TablesInUse();
  if (!tables || !tables->Holds(TStandardTable::Width)) return std::numeric_limits<double>::infinity();
  const TTableCopy& table = (*tables)[TStandardTable::Width];
  if (!table.Exists() || table.RowCount() == 0) return std::numeric_limits<double>::infinity();
  const std::vector<double>& widths = table.Column("B");
  return *std::max_element(widths.begin(), widths.end());
}

void StoreInputs(TCalcState& state, const TBeltInput& input) {
  state.reP1 = input.Power;
  state.reW1 = input.Speed;
  state.reU = input.Ratio;
  state.reW2 = LargePulleySpeed(input.Speed, input.Ratio);
  state.reKd = input.Kd;
  state.inBeltType = input.Profile;
  state.inRollersInside = static_cast<std::uint8_t>(input.RollersInside);
  state.inRollerOutside = static_cast<std::uint8_t>(input.RollerOutside);
}

void StoreModule(TCalcState& state, double module) {
  state.reM = module;
  state.reP = BeltPitch(module);
}

void StorePulleys(TCalcState& state, const TBeltPulleys& p) {
  state.inZ1 = static_cast<std::uint16_t>(p.Z1);
  state.reD1 = p.D1;
  state.inZ2 = static_cast<std::uint16_t>(p.Z2);
  state.reD2 = p.D2;
  state.reSH = p.SH;
  state.reGAMMA = p.Gamma;
}

void StoreChosenVariant(TCalcState& state, const std::string& designation, const TBeltVariant& v) {
  state.strBeltSign = designation;
  for (const TVariantField& f : VariantFields) {
    if (f.IsCount()) state.*f.StateCount = static_cast<std::uint16_t>(v.*f.Count);
    else state.*f.StateValue = v.*f.Value;
  }
}
