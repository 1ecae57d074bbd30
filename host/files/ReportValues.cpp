#include "host/files/ReportValues.h"

#include <stdexcept>

#include "host/files/StateFields.h"
#include "i18n/text/Dictionary.h"
#include "i18n/text/FileUtils.h"
#include "i18n/text/NumberText.h"
#include "i18n/text/PathText.h"
#include "report/Report.h"

namespace {

std::string ReportInt(int n) { return FormatInt(3, n); }

std::string ReportText(const TCalcState& state, const TStateField& field) {
  switch (field.Format) {
    case TFieldFormat::Fixed: return FormatFixed(8, 3, FieldNumber(state, field));
    case TFieldFormat::Integer: return ReportInt(FieldInteger(state, field));
    // The belt's designation is the library's text, shown translated; the subject is the engineer's.
    case TFieldFormat::Text:
      return &FieldText(state, field) == &state.strBeltSign ? Translate(state.strBeltSign) : FieldText(state, field);
    case TFieldFormat::ProfileName: return state.BeltTypeName(FieldInteger(state, field));
    case TFieldFormat::RollerCount: return FieldInteger(state, field) == 0 ? "---" : ReportInt(FieldInteger(state, field));
  }
  return {};
}

}  // namespace

void frReportGetValue(const TCalcState& state, const std::string& ParName, std::string& ParValue) {
  for (const TStateField& field : StateFields()) {
    if (field.ReportVariable && ParName == field.ReportVariable) {
      ParValue = ReportText(state, field);
      return;
    }
  }
  // A width beyond the standard series is kept as computed: the sheet says it is no standard belt.
  if (ParName == "sBSeries") ParValue = Translate(state.inBBeyond ? "нет: шире ряда" : "да");
}

TGetValueEvent ReportValuesOf(const TCalcState& state) {
  return [&state](const std::string& name, std::string& value) { frReportGetValue(state, name, value); };
}

std::string ReportTemplatePath(const std::string& folder) {
  return folder + "Forms" + PathSeparator + "Report" + PathSeparator + "ToothedBelt.frf";
}

std::string ResultReportPath(const TCalcState& state) { return ReportTemplatePath(state.strModuleDir); }

void ShowResultReport(const TCalcState& state, TReport& frReport) {
  const std::string path = ResultReportPath(state);
  if (!FileExists(path)) return;
  std::string text;
  if (const TWholeFileRead read = ReadWholeFile(path, text); read != TWholeFileRead::Done)
    throw std::runtime_error(WholeFileReadError(read, path));
  frReport.LoadFromText(text, path);
  frReport.OnGetValue = ReportValuesOf(state);
  frReport.ShowReport();
}
