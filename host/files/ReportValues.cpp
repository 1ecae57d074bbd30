/*
 * Answers the report's requests for values by name and runs the preview of the result sheet.
 * ShowResultReport reads the template, loads it into the report and installs frReportGetValue
 * before it calls ShowReport, so the handler is in place when values are asked for. The handler
 * walks the table of state fields, and ReportText turns the matching field into text by its
 * format.
 */
#include "host/files/ReportValues.h"

#include <stdexcept>

#include "engine/CalcState.h"
#include "host/files/StateFields.h"
#include "i18n/text/Dictionary.h"
#include "i18n/text/FileUtils.h"
#include "i18n/text/NumberText.h"
#include "i18n/text/PathText.h"
#include "report/Report.h"

namespace {

std::string ReportInt(int n) { return FormatInt(3, n); }

std::string ReportText(const TStateField& field) {
  switch (field.Format) {
    case TFieldFormat::Fixed: return FormatFixed(8, 3, FieldNumber(field));
    case TFieldFormat::Integer: return ReportInt(FieldInteger(field));
    // The belt's designation is the library's text, shown translated; the subject is the engineer's.
    case TFieldFormat::Text: return &FieldText(field) == &strBeltSign ? Translate(strBeltSign) : FieldText(field);
    case TFieldFormat::ProfileName: return BeltTypeName(FieldInteger(field));
    case TFieldFormat::RollerCount: return FieldInteger(field) == 0 ? "---" : ReportInt(FieldInteger(field));
  }
  // Reached only when Format holds none of the listed values; the variable then shows as empty
  // text.
  return {};
}

}  // namespace

void frReportGetValue(const std::string& ParName, std::string& ParValue) {
  for (const TStateField& field : StateFields()) {
    // Some rows have no report variable; the null test must come first, as comparing a std::string
    // with a null pointer is undefined.
    if (field.ReportVariable && ParName == field.ReportVariable) {
      ParValue = ReportText(field);
      return;
    }
  }
  // A width beyond the standard series is kept as computed: the sheet says it is no standard belt.
  if (ParName == "sBSeries") ParValue = Translate(inBBeyond ? "нет: шире ряда" : "да");
}

std::string ReportTemplatePath(const std::string& folder) {
  return folder + "Forms" + PathSeparator + "Report" + PathSeparator + "ToothedBelt.frf";
}

std::string ResultReportPath() { return ReportTemplatePath(strModuleDir); }

void ShowResultReport(TReport& frReport) {
  const std::string path = ResultReportPath();
  if (!FileExists(path)) return;
  std::string text;
  // A missing template has already returned quietly above; one that exists but fails to read is
  // reported to the caller.
  if (const TWholeFileRead read = ReadWholeFile(path, text); read != TWholeFileRead::Done)
    throw std::runtime_error(WholeFileReadError(read, path));
  frReport.LoadFromText(text, path);
  frReport.OnGetValue = frReportGetValue;
  frReport.ShowReport();
}
