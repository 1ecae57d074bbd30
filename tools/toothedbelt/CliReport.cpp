#include "tools/toothedbelt/CliReport.h"

#include <stdexcept>

#include "host/ReportValues.h"
#include "i18n/FileUtils.h"
#include "i18n/TextUtils.h"
#include "report/Report.h"

#ifndef _WIN32
#include "report/pdf/CairoRenderer.h"
#endif

bool WriteReportFile(const std::string& templatePath, const std::string& reportPath, std::ostream& err) {
#ifdef _WIN32
  (void)templatePath, (void)reportPath;
  err << "--report: the Windows build has no PDF writer; use the preview of the library\n";
  return false;
#else
  std::string text;
  if (const TWholeFileRead read = ReadWholeFile(templatePath, text); read != TWholeFileRead::Done) {
    err << "the report template " << templatePath
        << (read == TWholeFileRead::TooLarge ? " is larger than " + std::to_string(MaxWholeFileSize >> 20) + " MB\n"
                                             : std::string(" is missing or unreadable\n"));
    return false;
  }
  try {
    TReport report;
    report.LoadFromText(text, templatePath);
    report.OnGetValue = frReportGetValue;
    WriteReportPdf(report.Build(), reportPath);
    return true;
  } catch (const std::exception& e) {
    err << Cp1251ToUtf8(e.what()) << '\n';
    return false;
  }
#endif
}
