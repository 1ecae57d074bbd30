#include "tools/toothedbelt/PdfModule.h"

#include <exception>

#include "report/pdf/CairoRenderer.h"

// No exception may cross into the tool: it reads the reason instead.
extern "C" __attribute__((visibility("default"))) bool TbWriteReportPdf(const TReportLayout& layout,
                                                                        const char* fileName, std::string& error) {
  try {
    WriteReportPdf(layout, fileName);
    return true;
  } catch (const std::exception& e) {
    error = e.what();
    return false;
  }
}
