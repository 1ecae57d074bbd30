#include "report/Report.h"

void TReport::LoadFromText(std::string_view text, const std::string& sourceName) {
  template_ = {};
  try {
    template_ = ParseTemplate(text);
  } catch (const TTemplateError& e) {
    throw TTemplateError("Report template " + sourceName + ", " + e.what());
  }
}

void TReport::ShowReport() {
  if (Empty()) return;
  TReportLayout layout = Build();
  if (Preview) Preview(layout);
}
