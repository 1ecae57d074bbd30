/*
 * Runs one OST calculation from the options to the exit code, and hands the ISO family to
 * RunIsoCalc. One TToothedBelt goes through the start, the choice of module and the belts; a step
 * that fails prints its reason on err and ends the run. The results are gathered in TDrive, which
 * the JSON, CSV and table printers only read. The list is printed before the optional files are
 * made, so a failed sheet, drawing or model still leaves the list on out.
 */
#include "tools/toothedbelt/CliRun.h"

#include <algorithm>

#include <vector>

#include "engine/BeltSession.h"
#include "engine/CalcState.h"
#include "engine/Dbf.h"
#include "engine/clsToothedBelt.h"
#include "host/files/DriveDrawingFile.h"
#include "i18n/text/Dictionary.h"
#include "i18n/text/NumberText.h"
#include "i18n/text/TextUtils.h"
#include "host/files/ProfileFile.h"
#include "tools/toothedbelt/CliDrive.h"
#include "tools/toothedbelt/CliOutput.h"
#include "tools/toothedbelt/CliReport.h"
#include "tools/toothedbelt/CliText.h"
#include "tools/toothedbelt/IsoCalc.h"

namespace {

// Modules holds the admissible modules from the start, and Module the one that List was calculated
// for.
struct TDrive {
  TarModule Modules;
  double Module = 0;
  TBeltList List;
};

// Rounds to 3 decimals ahead of the general format: a pitch of 9.42478 becomes 9.425.
double R3(double x) { return RoundDecimal(3, x); }
std::string G(double x) { return FormatGeneral(x); }

// The switch has no default, so a compiler that warns about unhandled enumerators points here when
// a fault is added.
const char* FaultText(TVariantFault fault) {
  switch (fault) {
    case TVariantFault::NoCentreDistance: return "the belt is too short for the pulleys (no real centre distance)";
    case TVariantFault::NoUsefulTension: return "the centrifugal load takes all of the allowed tension";
    case TVariantFault::NotFinite: return "a value has no finite result";
    case TVariantFault::None: break;
  }
  return "";
}

// A field's value as JSON and CSV give it.
std::string FieldText(const TVariantField& f, const TBeltVariant& v) {
  // Count and Value are member pointers, and IsCount tells which of the two to follow into the
  // variant.
  return f.IsCount() ? std::to_string(v.*f.Count) : G(v.*f.Value);
}

void PrintJson(const TDrive& d, std::ostream& out) {
  const TBeltPulleys& p = d.List.Pulleys;
  out << "{\"modules\":[" << ModuleList(d.Modules, ",") << "],\"module\":" << G(d.Module)
      << ",\"pitch\":" << G(R3(d.List.Pulleys.Pitch)) << ",\"Z1\":" << p.Z1 << ",\"Z2\":" << p.Z2 << ",\"D1\":" << G(p.D1)
      << ",\"D2\":" << G(p.D2) << ",\"Z1Min\":" << p.Z1Min << ",\"Z1Max\":" << p.Z1Max
      << ",\"RatioMax\":" << G(p.RatioMax) << ",\"variants\":[";
  for (std::size_t i = 0; i < d.List.Variants.size(); ++i) {
    const auto& v = d.List.Variants[i];
    out << (i ? "," : "") << '{';
    // VariantFields is an array, so comparing addresses finds its first element, the one without a
    // comma before it.
    for (const auto& f : VariantFields) out << (&f != VariantFields ? "," : "") << '"' << f.Name << "\":" << FieldText(f, v);
    out << "}";
  }
  out << "]}\n";
}

void PrintCsv(const TDrive& d, std::ostream& out) {
  for (const auto& f : VariantFields) out << (&f != VariantFields ? "," : "") << f.Name;
  out << '\n';
  for (const auto& v : d.List.Variants) {
    for (const auto& f : VariantFields) out << (&f != VariantFields ? "," : "") << FieldText(f, v);
    out << '\n';
  }
}

void PrintTable(const TDrive& d, const TCliOptions& o, std::ostream& out) {
  const auto u = ToolText;
  const TBeltPulleys& p = d.List.Pulleys;
  PrintInputsHeading(o, d.Modules, out);
  out << u("Модуль ") << G(d.Module) << u(" мм, шаг ремня ") << G(R3(d.List.Pulleys.Pitch)) << u(" мм") << '\n'
      << u("Малый шкив: Z1 = ") << p.Z1 << " (" << p.Z1Min << " ~ " << p.Z1Max << u("), D1 = ") << G(p.D1)
      << u(" мм; большой шкив: Z2 = ") << p.Z2 << ", D2 = " << G(p.D2) << u(" мм; наибольшее передаточное число ")
      << G(p.RatioMax) << '\n';
  if (d.List.Variants.empty()) {
    out << u("Допустимых ремней нет.") << '\n';
    return;
  }
  // A count takes 5 places, a float 10, a longer name one more than itself.
  const auto width = [](const TVariantField& f) {
    // A count with a 3-letter name gets max(5, 4) = 5 places, a float with a 12-letter name
    // max(10, 13) = 13. Names, units and values all take their width from here, which keeps the
    // columns aligned.
    return std::max(f.IsCount() ? 5 : 10, static_cast<int>(std::char_traits<char>::length(f.Name)) + 1);
  };
  out << u("Ремни ОСТ 38 05114-76:") << '\n';
  for (const auto& f : VariantFields) out << PadUtf8(f.Name, width(f));
  out << '\n';
  for (const auto& f : VariantFields) out << PadUtf8(u(f.Unit), width(f));
  out << '\n';
  for (const auto& v : d.List.Variants) {
    for (const auto& f : VariantFields)
      out << (f.IsCount() ? FormatInt(width(f), v.*f.Count) : FormatFixed(width(f), f.Decimals, v.*f.Value));
    out << '\n';
  }
}

}  // namespace

// Only TProfileWriteError becomes a false result; an exception of an unrelated type passes on to
// the caller.
bool WriteDrawingFile(const std::string& utf8Path, const TDriveSpec& spec, std::ostream& err) {
  try {
    WriteDriveDrawing(utf8Path, spec);
    return true;
  } catch (const TProfileWriteError& e) {
    err << e.what() << '\n';
    return false;
  }
}

// Catches every std::runtime_error, wider than the drawing does, and puts the option's name before
// the reason.
bool WriteModelFile(const std::string& utf8Path, const TDriveSpec& spec, std::ostream& err) {
  try {
    WriteDriveModel(utf8Path, spec);
    return true;
  } catch (const std::runtime_error& e) {
    err << "--step: " << e.what() << '\n';
  }
  return false;
}

int RunCalc(const TCliOptions& o, const std::string& tablesDir, std::ostream& out, std::ostream& err) {
  if (o.Standard == TTableFamily::Iso) return RunIsoCalc(o, tablesDir, out, err);
  // A TDbfError from a step inside this block ends as a message and ExitTableFault. The ISO run
  // above returns before the block and is not covered by it.
  try {
    // Its errors are given back by the steps and printed here: the object shows none.
    TToothedBelt belt;
    TBeltInput input = CliInput(o, tablesDir);
    const TCliStart start = StartCalc(belt, input);
    if (start.Code != ExitDone) {
      PrintInputError(start.Error, err);
      return start.Code;
    }
    TDrive d;
    d.Modules = start.Modules;
    // The first admissible module is the default when --module is not given.
    d.Module = d.Modules.front();
    if (o.ModuleGiven) {
      bool admissible = false;
      // Compared exactly, without a tolerance: the given number must equal a listed module.
      for (double m : d.Modules) admissible = admissible || m == o.Module;
      if (!admissible) {
        err << "module " << G(o.Module) << " is not admissible; admissible modules: " << ModuleList(d.Modules, ", ")
            << "\n" << CliUsage();
        return ExitBadArguments;
      }
      d.Module = o.Module;
    }
    // StartCalc ran with module 0; CalcDrive hands this completed input to the belt object again
    // before it calculates.
    input.Module = d.Module;
    auto list = CalcDrive(belt, input);
    if (!list) {
      PrintInputError(list.Error(), err);
      return ExitOutOfRange;
    }
    d.List = std::move(*list);
    // Notes go to err, so that JSON or CSV on out stays free of them.
    for (const auto& left : d.List.LeftOut)
      err << "note: the belt of " << left.Zp << " teeth is left out: " << FaultText(left.Fault) << '\n';
    std::string beyond;
    // Gathers the belts into one note, for example "40 (B = 120 mm), 45 (B = 110 mm)".
    for (const auto& v : d.List.Variants)
      if (v.BEYOND) beyond += (beyond.empty() ? "" : ", ") + std::to_string(v.ZP) + " (B = " + G(v.B) + " mm)";
    if (!beyond.empty())
      err << "note: wider than the largest standard width, kept as computed and no standard belt (BEYOND 1): the belts of "
          << beyond << " teeth\n";
    const bool beltFound = d.List.BeltFound;
    const std::size_t listed = d.List.Variants.size();
    const bool oneVariant = !o.ReportFile.empty() || !o.DxfFile.empty() || !o.StepFile.empty();
    // Checked before printing, so a row beyond the list leaves out empty. With 3 belts listed, 3
    // is accepted and 4 refused; the check applies only when a sheet, drawing or model is asked
    // for.
    if (beltFound && oneVariant && o.ReportVariant > int(listed)) {
      err << "--variant " << o.ReportVariant << ": the list holds " << listed << " belts\n";
      return ExitBadArguments;
    }
    switch (o.Format) {
      case TCliFormat::Json: PrintJson(d, out); break;
      case TCliFormat::Csv: PrintCsv(d, out); break;
      case TCliFormat::Table: PrintTable(d, o, out); break;
    }
    // Comes after the printing: a run without a belt still gives its drive data on out, then the
    // reason on err and ExitNoBelt.
    if (!beltFound) {
      PrintInputError(d.List.NoBelt, err);
      return ExitNoBelt;
    }
    const TBeltVariant& chosen = d.List.Variants[std::size_t(o.ReportVariant - 1)];
    if (!o.ReportFile.empty()) {
      // The state as the project form and the variant table leave it for the report, the profile
      // names in the language of the run as the library's attach gives them.
      TCalcState state;
      for (std::string& name : state.strBeltTypeNames) name = Translate(name);
      StoreInputs(state, input);
      StoreModule(state, d.Module);
      StorePulleys(state, d.List.Pulleys);
      StoreChosenVariant(state, BeltDesignation, chosen);
      // In English the sheet is the English edition's, installed below the program as the build puts it.
      const std::string templateDir = o.ProgramDir + (o.Language == TCliLanguage::English ? "editions/en/" : "");
      if (!WriteReportFile(state, o.ProgramDir, templateDir, o.ReportFile, err)) return ExitReportFault;
    }
    if (!o.DxfFile.empty() &&
        !WriteDrawingFile(o.DxfFile, DriveSpecOf(d.List.Pulleys, chosen, d.Module, belt.GetBeltSection()), err))
      return ExitReportFault;
    if (!o.StepFile.empty()) {
      TDriveSpec spec = DriveSpecOf(d.List.Pulleys, chosen, d.Module, belt.GetBeltSection());
      // Only the model gets the bores; the drawing above is made from a spec of its own without
      // them.
      spec.Small.Bore = o.Bore1, spec.Large.Bore = o.Bore2;
      if (!WriteModelFile(o.StepFile, spec, err)) return ExitReportFault;
    }
    return ExitDone;
  } catch (const TDbfError& e) {
    err << e.what() << '\n';
    return ExitTableFault;
  }
}
