/*
 * Makes the PDF result sheet in three steps: the template is read and filled from the calculation
 * state, the finished layout goes to a PDF writer loaded at run time, and the bytes it gives are
 * written as a file. Nothing is written at reportPath until the whole PDF is in memory. The
 * Windows branch only reports that it has no writer.
 */
#include "tools/toothedbelt/CliReport.h"

#include <stdexcept>

#include "host/files/ReportValues.h"
#include "i18n/text/FileUtils.h"
#include "i18n/text/TextUtils.h"
#include "report/Report.h"
#include "tools/toothedbelt/CliOutput.h"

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

bool WriteReportFile(const TCalcState& state, const std::string& programDir, const std::string& templateDir,
                     const std::string& reportPath, std::ostream& err) {
#ifdef _WIN32
  (void)state, (void)programDir, (void)templateDir, (void)reportPath;
  err << "--report: the Windows build has no PDF writer; use the preview of the library\n";
  return false;
#else
  const std::string templatePath = ReportTemplatePath(templateDir);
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
    // Set before Build, so that the values of the state are at hand while the layout is made.
    report.OnGetValue = ReportValuesOf(state);
    layout = report.Build();
  } catch (const std::exception& e) {
    err << e.what() << '\n';
    return false;
  }
  const std::string modulePath = programDir + PdfModuleFile;
  // Kept mapped after the close: cairo's font caches live until the process ends.
  const TModule module(dlopen(modulePath.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE));
  // The function lives in the loaded module, so the handle stays in scope until after the call
  // below.
  const auto makePdf = module ? reinterpret_cast<TReportPdfFunction>(dlsym(module.get(), PdfModuleEntry)) : nullptr;
  if (!makePdf) {
    // Read before any other dl call, which could replace the text; it is null when the lookup gave
    // a null address without an error.
    const char* why = dlerror();
    err << "the PDF writer " << modulePath << " cannot be loaded: " << (why ? why : "no entry point") << '\n';
    return false;
  }
  std::string pdf, error;
  if (!makePdf(layout, pdf, error)) {
    err << error << '\n';
    return false;
  }
  return WriteOutputFile(reportPath, pdf, err);
#endif
}
