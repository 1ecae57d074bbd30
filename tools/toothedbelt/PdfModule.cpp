#include "tools/toothedbelt/PdfModule.h"

#include <exception>

#include "report/pdf/CairoRenderer.h"

// No exception may cross into the tool: it reads the reason instead.
extern "C" __attribute__((visibility("default"))) bool TbReportPdf(const TReportLayout& layout, std::string& pdf,
                                                                   std::string& error) {
  try {
    pdf = ReportPdf(layout);
    return true;
  } catch (const std::exception& e) {
    error = e.what();
    return false;
  }
}
