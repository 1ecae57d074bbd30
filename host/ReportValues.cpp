/*
 * Supplies the result report with its texts. ShowResultReport loads the template from the module's
 * folder and hands the report frReportGetValue, which finds a variable by name in kVariables and
 * formats the matching global. The calculation must therefore have filled the globals before the
 * report is shown.
 */
#include "host/ReportValues.h"

#include <algorithm>
#include <functional>
#include <stdexcept>

#include "engine/CalcState.h"
#include "i18n/FileUtils.h"
#include "i18n/NumberText.h"
#include "report/Report.h"

namespace {

std::string ReportFixed(double x) { return FormatFixed(8, 3, x); }
std::string ReportInt(int n) { return FormatInt(3, n); }
std::string RollerCount(int n) { return n == 0 ? "---" : ReportInt(n); }

// Holds a function instead of a finished text, so each request reads the global as it is at that
// moment.
struct TReportVariable {
  const char* name;
  std::function<std::string()> text;
};

// The names are what a template must use, and they are compared with letter case. The roller
// counts go through RollerCount, which shows 0 as "---".
const TReportVariable kVariables[] = {
    {"reP1", [] { return ReportFixed(reP1); }},
    {"reW1", [] { return ReportFixed(reW1); }},
    {"reW2", [] { return ReportFixed(reW2); }},
    {"reU", [] { return ReportFixed(reU); }},
    {"sTB", [] { return BeltTypeName(inBeltType); }},
    {"inRollersInside", [] { return RollerCount(inRollersInside); }},
    {"inRollerOutside", [] { return RollerCount(inRollerOutside); }},
    {"reKd", [] { return ReportFixed(reKd); }},
    {"strBeltSign", [] { return strBeltSign; }},
    {"reM", [] { return ReportFixed(reM); }},
    {"reP", [] { return ReportFixed(reP); }},
    {"inZp", [] { return ReportInt(inZp); }},
    {"inZ0", [] { return ReportInt(inZ0); }},
    {"reAlfa", [] { return ReportFixed(reAlfa); }},
    {"reV", [] { return ReportFixed(reV); }},
    {"reF0", [] { return ReportFixed(reF0); }},
    {"reFt", [] { return ReportFixed(reFt); }},
    {"reFn", [] { return ReportFixed(reFn); }},
    {"inZ1", [] { return ReportInt(inZ1); }},
    {"inZ2", [] { return ReportInt(inZ2); }},
    {"reD1", [] { return ReportFixed(reD1); }},
    {"reD2", [] { return ReportFixed(reD2); }},
    {"reDa1", [] { return ReportFixed(reDa1); }},
    {"reDa2", [] { return ReportFixed(reDa2); }},
    {"reDf1", [] { return ReportFixed(reDf1); }},
    {"reDf2", [] { return ReportFixed(reDf2); }},
    {"reA", [] { return ReportFixed(reA); }},
    {"reLp", [] { return ReportFixed(reLp); }},
    {"reB", [] { return ReportFixed(reB); }},
    {"reB0", [] { return ReportFixed(reB0); }},
};

// Native builds keep the library's Windows-style relative path but open it with "/".
std::string NativePath(std::string path) {
#ifndef _WIN32
  std::replace(path.begin(), path.end(), '\\', '/');
#endif
  return path;
}

}  // namespace

// An unknown name leaves ParValue as the caller set it.
void frReportGetValue(const std::string& ParName, std::string& ParValue) {
  for (const auto& v : kVariables) {
    if (ParName == v.name) {
      ParValue = v.text();
      return;
    }
  }
}

// The folder is joined without a separator, so strModuleDir must already end in one.
std::string ResultReportPath() { return strModuleDir + "Forms\\Report\\ToothedBelt.frf"; }

void ShowResultReport(TReport& frReport) {
  const std::string path = ResultReportPath();
  // A missing template ends the call quietly, while one that exists but cannot be read throws. The
  // message names the path in its Windows form, not the converted one.
  if (!FileExists(NativePath(path))) return;
  std::string text;
  if (const TWholeFileRead read = ReadWholeFile(NativePath(path), text); read != TWholeFileRead::Done)
    throw std::runtime_error(WholeFileReadError(read, path));
  frReport.LoadFromText(text, path);
  // Set before ShowReport, so that the handler is in place when the report is shown.
  frReport.OnGetValue = frReportGetValue;
  frReport.ShowReport();
}
