#include "tools/toothedbelt/CliReport.h"

#include <stdexcept>

#include "host/files/ReportValues.h"
#include "i18n/text/FileUtils.h"
#include "i18n/text/TextUtils.h"
#include "report/Report.h"

#ifndef _WIN32
#include <dlfcn.h>

#include <memory>

#include "tools/toothedbelt/PdfModule.h"

namespace {

struct TModuleClose {
  void operator()(void* module) const { dlclose(module); }
};
using TModule = std::unique_ptr<void, TModuleClose>;

}  // namespace
#endif

bool WriteReportFile(const std::string& programDir, const std::string& reportPath, std::ostream& err) {
#ifdef _WIN32
  (void)programDir, (void)reportPath;
  err << "--report: the Windows build has no PDF writer; use the preview of the library\n";
  return false;
#else
  const std::string templatePath = ReportTemplatePath(programDir);
  std::string text;
  if (const TWholeFileRead read = ReadWholeFile(templatePath, text); read != TWholeFileRead::Done) {
    err << "the report template " << templatePath
        << (read == TWholeFileRead::TooLarge ? " is larger than " + std::to_string(MaxWholeFileSize >> 20) + " MB\n"
                                             : std::string(" is missing or unreadable\n"));
    return false;
  }
  TReportLayout layout;
  try {
    TReport report;
    report.LoadFromText(text, templatePath);
    report.OnGetValue = frReportGetValue;
    layout = report.Build();
  } catch (const std::exception& e) {
    err << Cp1251ToUtf8(e.what()) << '\n';
    return false;
  }
  const std::string modulePath = programDir + PdfModuleFile;
  // Kept mapped after the close: cairo's font caches live until the process ends.
  const TModule module(dlopen(modulePath.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE));
  const auto write = module ? reinterpret_cast<TWriteReportPdf>(dlsym(module.get(), PdfModuleEntry)) : nullptr;
  if (!write) {
    const char* why = dlerror();
    err << "the PDF writer " << modulePath << " cannot be loaded: " << (why ? why : "no entry point") << '\n';
    return false;
  }
  std::string error;
  if (write(layout, reportPath.c_str(), error)) return true;
  err << Cp1251ToUtf8(error) << '\n';
  return false;
#endif
}
