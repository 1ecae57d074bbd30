#include "host/files/ReportValues.h"

#include <algorithm>
#include <stdexcept>

#include "engine/CalcState.h"
#include "host/files/StateFields.h"
#include "i18n/text/Dictionary.h"
#include "i18n/text/FileUtils.h"
#include "i18n/text/NumberText.h"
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
  return {};
}

// Native builds keep the library's Windows-style relative path but open it with "/".
std::string NativePath(std::string path) {
#ifndef _WIN32
  std::replace(path.begin(), path.end(), '\\', '/');
#endif
  return path;
}

}  // namespace

void frReportGetValue(const std::string& ParName, std::string& ParValue) {
  for (const TStateField& field : StateFields()) {
    if (field.ReportVariable && ParName == field.ReportVariable) {
      ParValue = ReportText(field);
      return;
    }
  }
}

std::string ResultReportPath() { return strModuleDir + "Forms\\Report\\ToothedBelt.frf"; }

void ShowResultReport(TReport& frReport) {
  const std::string path = ResultReportPath();
  if (!FileExists(NativePath(path))) return;
  std::string text;
  if (const TWholeFileRead read = ReadWholeFile(NativePath(path), text); read != TWholeFileRead::Done)
    throw std::runtime_error(WholeFileReadError(read, path));
  frReport.LoadFromText(text, path);
  frReport.OnGetValue = frReportGetValue;
  frReport.ShowReport();
}
