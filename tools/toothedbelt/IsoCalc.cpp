/*
 * Works out one ISO belt drive from the command-line options and prints it with its belts as JSON,
 * CSV or a text table. RunIsoCalc takes one snapshot of the tables through the check and the
 * calculation, hands the list to the printer of the chosen format, and last writes the drawing and
 * the model if they are asked for. Results go to out; refusals, notes and table faults go to err.
 * The three printers walk the same IsoVariantFields, so a change to that table shows in all of
 * them.
 */
#include "tools/toothedbelt/IsoCalc.h"

#include "engine/Dbf.h"
#include "engine/IsoVariantFields.h"
#include "host/files/DriveDrawingFile.h"
#include "i18n/text/Dictionary.h"
#include "i18n/text/NumberText.h"
#include "i18n/text/TextUtils.h"
#include "tools/toothedbelt/CliDrive.h"
#include "tools/toothedbelt/CliRun.h"
#include "tools/toothedbelt/CliText.h"

namespace {

using TKind = TIsoVariantField::TKind;

std::string G(double x) { return FormatGeneral(x); }


// A field carries pointers to members of TIsoVariant, and Kind tells which one to follow. json
// changes texts only, which it quotes; numbers read the same in JSON and CSV.
std::string FieldText(const TIsoVariantField& f, const TIsoVariant& v, bool json) {
  switch (f.Kind) {
    case TKind::Text: return json ? JsonString(v.*f.Text) : v.*f.Text;
    case TKind::Count: return std::to_string(v.*f.Count);
    case TKind::Value: break;
  }
  return G(v.*f.Value);
}

// With no variants the array is written as [], so the document stays whole for a drive without
// belts.
void PrintJson(const TIsoBeltList& list, std::ostream& out) {
  const TIsoDrive& d = list.Drive;
  out << "{\"standard\":" << JsonString(IsoBeltDesignation) << ",\"section\":" << JsonString(d.Section.Code)
      << ",\"pitch\":" << G(d.Section.P) << ",\"Z1\":" << d.Z1 << ",\"Z2\":" << d.Z2 << ",\"ZMIN\":" << d.ZMin
      << ",\"D1\":" << G(d.D1) << ",\"D2\":" << G(d.D2) << ",\"DA1\":" << G(d.DA1) << ",\"DA2\":" << G(d.DA2)
      << ",\"V\":" << G(d.V) << ",\"P0\":" << G(d.P0) << ",\"PD\":" << G(d.PD) << ",\"variants\":[";
  for (std::size_t i = 0; i < list.Variants.size(); ++i) {
    out << (i ? "," : "") << '{';
    // Comparing the address of f with the start of the array is true for all but the first field,
    // so commas stand between fields and none trails.
    for (const auto& f : IsoVariantFields)
      out << (&f != IsoVariantFields ? "," : "") << '"' << f.Name << "\":" << FieldText(f, list.Variants[i], true);
    out << '}';
  }
  out << "]}\n";
}

// The header row is printed even for an empty list.
void PrintCsv(const TIsoBeltList& list, std::ostream& out) {
  for (const auto& f : IsoVariantFields) out << (&f != IsoVariantFields ? "," : "") << f.Name;
  out << '\n';
  for (const auto& v : list.Variants) {
    for (const auto& f : IsoVariantFields) out << (&f != IsoVariantFields ? "," : "") << FieldText(f, v, false);
    out << '\n';
  }
}

void PrintTable(const TIsoBeltList& list, const TCliOptions& o, std::ostream& out) {
  const TIsoDrive& d = list.Drive;
  // The places %1, %2 and on stand for the values in list order, so a pattern and its list must
  // change together.
  const auto line = [&out](const char* pattern, std::initializer_list<std::string> values) {
    out << Translate(pattern, values) << '\n';
  };
  line("Мощность %1 кВт, частота вращения малого шкива %2 об/мин, передаточное число %3, коэффициент нагрузки Ka %4",
       {G(o.Power), G(o.Speed), G(o.Ratio), G(o.Kd)});
  line("Сечение %1 %2, шаг %3 мм; P0 = %4 кВт при ширине %5 мм, Pd = Ka·P = %6 кВт, скорость ремня %7 м/с",
       {d.Section.Code, IsoBeltDesignation, G(d.Section.P), G(d.P0), G(d.Section.BS0), G(d.PD), G(d.V)});
  line("Малый шкив: Z1 = %1 (не меньше %2), D1 = %3, DA1 = %4 мм; большой шкив: Z2 = %5, D2 = %6, DA2 = %7 мм",
       {std::to_string(d.Z1), std::to_string(d.ZMin), G(d.D1), G(d.DA1), std::to_string(d.Z2), G(d.D2), G(d.DA2)});
  if (list.Variants.empty()) {
    out << ToolText("Допустимых ремней нет.") << '\n';
    return;
  }
  // Names, units and rows all take their column widths from here, which keeps them aligned.
  const auto width = [](const TIsoVariantField& f) { return f.Kind == TKind::Value ? 10 : f.Kind == TKind::Count ? 6 : 11; };
  line("Ремни %1:", {IsoBeltDesignation});
  for (const auto& f : IsoVariantFields) out << PadUtf8(f.Name, static_cast<std::size_t>(width(f)));
  out << '\n';
  for (const auto& f : IsoVariantFields) out << PadUtf8(ToolText(f.Unit), static_cast<std::size_t>(width(f)));
  out << '\n';
  for (const auto& v : list.Variants) {
    for (const auto& f : IsoVariantFields)
      out << (f.Kind == TKind::Value ? FormatFixed(width(f), 3, v.*f.Value)
                                     : PadUtf8(FieldText(f, v, false), static_cast<std::size_t>(width(f))));
    out << '\n';
  }
}

}  // namespace

// Kd of the options is the load factor that the engine calls Ka. IsoExploreSpace starts from this
// input too, but sets its own Section and Z1.
TIsoInput IsoCliInput(const TCliOptions& o) {
  TIsoInput input;
  input.Section = o.Section;
  input.Power = o.Power;
  input.Speed = o.Speed;
  input.Ratio = o.Ratio;
  input.Z1 = o.Z1;
  input.Ka = o.Kd;
  return input;
}

int RunIsoCalc(const TCliOptions& o, const std::string& tablesDir, std::ostream& out, std::ostream& err) {
  try {
    // The run reads the tables once: checked, then looked up in.
    const auto tables = TTableSnapshot::Read(tablesDir, TTableSnapshot::IsoAll);
    // Checked before the calculation, so broken tables give ExitTableFault and are not taken for a
    // refused input.
    if (const auto fault = IsoTablesFault(*tables)) {
      PrintInputError(*fault, err);
      return ExitTableFault;
    }
    const auto list = IsoBelts(*tables, IsoCliInput(o));
    if (!list) {
      PrintInputError(list.Error(), err);
      return ExitOutOfRange;
    }
    for (const auto& left : list->LeftOut)
      err << "note: the belt of " << left.ZB << " teeth (length code " << left.LCode
          << ") is left out: " << IsoFaultText(left.Fault) << '\n';
    const std::size_t listed = list->Variants.size();
    // The number counts from 1: with 5 belts, 5 is the last one accepted and 6 is refused. The
    // test stands before the printing, so a refused number leaves nothing on out.
    if (list->BeltFound && (!o.DxfFile.empty() || !o.StepFile.empty()) && o.ReportVariant > int(listed)) {
      err << "--variant " << o.ReportVariant << ": the list holds " << listed << " belts\n";
      return ExitBadArguments;
    }
    switch (o.Format) {
      case TCliFormat::Json: PrintJson(*list, out); break;
      case TCliFormat::Csv: PrintCsv(*list, out); break;
      case TCliFormat::Table: PrintTable(*list, o, out); break;
    }
    // Comes after the printing: a drive without a belt still shows its pulleys and powers, and the
    // reason follows on err.
    if (!list->BeltFound) {
      PrintInputError(list->NoBelt, err);
      return ExitNoBelt;
    }
    const TIsoVariant& chosen = list->Variants[std::size_t(o.ReportVariant - 1)];
    if (!o.DxfFile.empty() && !WriteDrawingFile(o.DxfFile, IsoDriveSpecOf(list->Drive, chosen), err))
      return ExitReportFault;
    if (!o.StepFile.empty()) {
      // Only the model gets the bores from the options; the drawing above is made from a spec
      // without them.
      TDriveSpec spec = IsoDriveSpecOf(list->Drive, chosen);
      spec.Small.Bore = o.Bore1, spec.Large.Bore = o.Bore2;
      if (!WriteModelFile(o.StepFile, spec, err)) return ExitReportFault;
    }
    return ExitDone;
  } catch (const TDbfError& e) {
    err << e.what() << '\n';
    return ExitTableFault;
  }
}
