#include "tools/toothedbelt/CliRun.h"

#include <vector>

#include "engine/CalcState.h"
#include "engine/Dbf.h"
#include "engine/clsToothedBelt.h"
#include "i18n/NumberText.h"
#include "i18n/TextUtils.h"
#include "tools/toothedbelt/CliReport.h"

namespace {

// One row of the variant table, floats rounded to 3 decimals as the table stores them.
struct TVariantRow {
  int ZP = 0, Z0 = 0;
  double A, L, B, ALFA, V, F0, FT, FN, B0, DA1, DA2, DF1, DF2;
};

struct TDrive {
  TarModule Modules;
  double Module = 0, Pitch = 0, D1 = 0, D2 = 0, RatioMax = 0;
  int Z1 = 0, Z2 = 0, Z1Min = 0, Z1Max = 0;
  std::vector<TVariantRow> Variants;
};

double R3(double x) { return RoundDecimal(3, x); }
std::string G(double x) { return FormatGeneral(x); }

const char* FaultText(TVariantFault fault) {
  switch (fault) {
    case TVariantFault::NoCentreDistance: return "the belt is too short for the pulleys (no real centre distance)";
    case TVariantFault::NoUsefulTension: return "the centrifugal load takes all of the allowed tension";
    case TVariantFault::NotFinite: return "a value has no finite result";
    case TVariantFault::None: break;
  }
  return "";
}

TVariantRow RowOf(std::uint16_t zp, const TBeltResults& r) {
  return {zp, r.AsInteger(BeltSlot::Z0), R3(r[BeltSlot::CentreDist]), R3(r[BeltSlot::BeltLength]),
          R3(r[BeltSlot::Width]), R3(r[BeltSlot::WrapAngle]), R3(r[BeltSlot::BeltSpeed]), R3(r[BeltSlot::F0]),
          R3(r[BeltSlot::Ft]), R3(r[BeltSlot::Fn]), R3(r[BeltSlot::B0]), R3(r[BeltSlot::Da1]), R3(r[BeltSlot::Da2]),
          R3(r[BeltSlot::Df1]), R3(r[BeltSlot::Df2])};
}

std::vector<double> FloatsOf(const TVariantRow& v) {
  return {v.A, v.L, v.B, v.ALFA, v.V, v.F0, v.FT, v.FN, v.B0, v.DA1, v.DA2, v.DF1, v.DF2};
}
const char* const FloatNames[] = {"A", "L", "B", "ALFA", "V", "F0", "FT", "FN", "B0", "DA1", "DA2", "DF1", "DF2"};
const char* const FloatUnits[] = {"мм", "мм", "мм", "град", "м/с", "Н", "Н", "Н", "мм", "мм", "мм", "мм", "мм"};

std::string ModuleList(const TarModule& modules, const char* separator) {
  std::string text;
  for (std::size_t i = 0; i < modules.size(); ++i) text += (i ? separator : "") + G(modules[i]);
  return text;
}

void PrintJson(const TDrive& d, std::ostream& out) {
  out << "{\"modules\":[" << ModuleList(d.Modules, ",") << "],\"module\":" << G(d.Module)
      << ",\"pitch\":" << G(d.Pitch) << ",\"Z1\":" << d.Z1 << ",\"Z2\":" << d.Z2 << ",\"D1\":" << G(d.D1)
      << ",\"D2\":" << G(d.D2) << ",\"Z1Min\":" << d.Z1Min << ",\"Z1Max\":" << d.Z1Max
      << ",\"RatioMax\":" << G(d.RatioMax) << ",\"variants\":[";
  for (std::size_t i = 0; i < d.Variants.size(); ++i) {
    const auto& v = d.Variants[i];
    out << (i ? "," : "") << "{\"ZP\":" << v.ZP << ",\"Z0\":" << v.Z0;
    const auto values = FloatsOf(v);
    for (std::size_t k = 0; k < values.size(); ++k) out << ",\"" << FloatNames[k] << "\":" << G(values[k]);
    out << "}";
  }
  out << "]}\n";
}

void PrintCsv(const TDrive& d, std::ostream& out) {
  out << "ZP,Z0";
  for (const char* name : FloatNames) out << ',' << name;
  out << '\n';
  for (const auto& v : d.Variants) {
    out << v.ZP << ',' << v.Z0;
    for (double x : FloatsOf(v)) out << ',' << G(x);
    out << '\n';
  }
}

// Right-aligned in a field of width places; a Cyrillic letter takes two bytes of UTF-8 but one place.
std::string PadUtf8(const std::string& utf8, std::size_t width) {
  std::size_t places = 0;
  for (unsigned char ch : utf8) places += (ch & 0xC0) != 0x80;
  return std::string(width > places ? width - places : 0, ' ') + utf8;
}

void PrintTable(const TDrive& d, const TCliOptions& o, std::ostream& out) {
  const auto u = [](const std::string& cp1251) { return Cp1251ToUtf8(cp1251); };
  out << u("Мощность ") << G(o.Power) << u(" кВт, частота вращения малого шкива ") << G(o.Speed)
      << u(" об/мин, передаточное число ") << G(o.Ratio) << u(", профиль зуба: ") << u(BeltTypeName(o.Profile)) << '\n'
      << u("Допустимые модули: ") << ModuleList(d.Modules, ", ") << u(" мм") << '\n'
      << u("Модуль ") << G(d.Module) << u(" мм, шаг ремня ") << G(d.Pitch) << u(" мм") << '\n'
      << u("Малый шкив: Z1 = ") << d.Z1 << " (" << d.Z1Min << " ~ " << d.Z1Max << u("), D1 = ") << G(d.D1)
      << u(" мм; большой шкив: Z2 = ") << d.Z2 << ", D2 = " << G(d.D2) << u(" мм; наибольшее передаточное число ")
      << G(d.RatioMax) << '\n';
  if (d.Variants.empty()) {
    out << u("Допустимых ремней нет.") << '\n';
    return;
  }
  out << u("Ремни ОСТ 38 05114-76:") << '\n' << PadUtf8("ZP", 5) << PadUtf8("Z0", 5);
  for (const char* name : FloatNames) out << PadUtf8(name, 10);
  out << '\n' << PadUtf8(u("зуб"), 5) << PadUtf8(u("зуб"), 5);
  for (const char* unit : FloatUnits) out << PadUtf8(u(unit), 10);
  out << '\n';
  for (const auto& v : d.Variants) {
    out << FormatInt(5, v.ZP) << FormatInt(5, v.Z0);
    for (double x : FloatsOf(v)) out << FormatFixed(10, 3, x);
    out << '\n';
  }
}

// The calculation state as the variant table's view leaves it for the report.
void StoreChosenVariant(const TCliOptions& o, const TDrive& d, const TVariantRow& v) {
  reP1 = o.Power, reW1 = o.Speed, reU = o.Ratio, reW2 = o.Speed / o.Ratio, reKd = o.Kd;
  inBeltType = static_cast<std::uint8_t>(o.Profile);
  inRollersInside = static_cast<std::uint8_t>(o.RollersInside);
  inRollerOutside = static_cast<std::uint8_t>(o.RollerOutside);
  reM = d.Module, reP = static_cast<double>(d.Module * Pi);   // the report's pitch is not rounded
  inZ1 = static_cast<std::uint16_t>(d.Z1), inZ2 = static_cast<std::uint16_t>(d.Z2), reD1 = d.D1, reD2 = d.D2;
  strBeltSign = "ОСТ 38 05114-76";
  inZp = static_cast<std::uint16_t>(v.ZP), inZ0 = static_cast<std::uint16_t>(v.Z0);
  reA = v.A, reLp = v.L, reB = v.B, reAlfa = v.ALFA, reV = v.V, reF0 = v.F0, reFt = v.FT, reFn = v.FN;
  reB0 = v.B0, reDa1 = v.DA1, reDa2 = v.DA2, reDf1 = v.DF1, reDf2 = v.DF2;
}

}  // namespace

int RunCalc(const TCliOptions& o, const std::string& tablesDir, std::ostream& out, std::ostream& err) {
  std::vector<std::string> messages;
  TErrorMessageScope capture([&messages](TOwnerWindow, const std::string& text) { messages.push_back(text); });
  const auto report = [&](int code) {
    for (const auto& m : messages) err << Cp1251ToUtf8(m) << '\n';
    return code;
  };
  try {
    TToothedBelt belt;
    TBeltInput input;
    input.TablesDir = tablesDir;
    input.Profile = static_cast<std::uint8_t>(o.Profile);
    input.Power = o.Power;
    input.Speed = o.Speed;
    input.Ratio = o.Ratio;
    input.Z1 = o.Z1;
    input.RollersInside = o.RollersInside;
    input.RollerOutside = o.RollerOutside;
    input.Kd = o.Kd;
    belt.SetInputData(input);
    if (!belt.SetTablesDir(tablesDir)) return report(ExitTableFault);
    if (!belt.CheckProfile()) return report(ExitOutOfRange);

    TDrive d;
    if (!belt.SelectModules()) {
      if (messages.empty()) err << "no module is recommended for this power and speed\n";
      return report(ExitOutOfRange);
    }
    d.Modules = belt.GetModules();
    d.Module = d.Modules.front();
    if (o.ModuleGiven) {
      bool admissible = false;
      for (double m : d.Modules) admissible = admissible || m == o.Module;
      if (!admissible) {
        err << "module " << G(o.Module) << " is not admissible; admissible modules: " << ModuleList(d.Modules, ", ")
            << "\n" << CliUsage();
        return ExitBadArguments;
      }
      d.Module = o.Module;
    }
    d.Pitch = R3(static_cast<double>(d.Module * Pi));
    input.Module = d.Module;
    belt.SetInputData(input);
    belt.LoadDriveParams();
    if (!belt.CheckInputRanges()) return report(ExitOutOfRange);

    belt.SelectBeltTeeth();
    const TarZp candidates = belt.GetZpList();
    const TBeltResults drive = belt.GetResults();
    d.Z1 = drive.AsInteger(BeltSlot::Z1Used);
    d.Z2 = drive.AsInteger(BeltSlot::Z2);
    d.D1 = R3(drive[BeltSlot::D1]);
    d.D2 = R3(drive[BeltSlot::D2]);
    d.Z1Min = drive.AsInteger(BeltSlot::Z1Min);
    d.Z1Max = drive.AsInteger(BeltSlot::Z1Max);
    d.RatioMax = drive[BeltSlot::RatioMax];
    for (std::uint16_t zp : candidates) {
      if (belt.CalcVariant(zp)) {
        d.Variants.push_back(RowOf(zp, belt.GetResults()));
      } else {
        err << "note: the belt of " << zp << " teeth is left out: " << FaultText(belt.GetVariantFault()) << '\n';
      }
    }
    const bool beltFound = belt.CheckBeltsFound();
    if (beltFound && !o.ReportFile.empty() && o.ReportVariant > int(d.Variants.size())) {
      err << "--variant " << o.ReportVariant << ": the list holds " << d.Variants.size() << " belts\n";
      return report(ExitBadArguments);
    }
    switch (o.Format) {
      case TCliFormat::Json: PrintJson(d, out); break;
      case TCliFormat::Csv: PrintCsv(d, out); break;
      case TCliFormat::Table: PrintTable(d, o, out); break;
    }
    if (!beltFound) return report(ExitNoBelt);
    if (!o.ReportFile.empty()) {
      StoreChosenVariant(o, d, d.Variants[std::size_t(o.ReportVariant - 1)]);
      if (!WriteReportFile(o.ProgramDir, o.ReportFile, err))
        return report(ExitReportFault);
    }
    return report(ExitDone);
  } catch (const TDbfError& e) {
    err << Cp1251ToUtf8(e.what()) << '\n';
    return report(ExitTableFault);
  }
}
