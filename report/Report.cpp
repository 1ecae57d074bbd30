#include "report/Report.h"

#include <variant>

void TReport::LoadFromText(std::string_view text, const std::string& sourceName) {
  FTemplate = {};
  try {
    FTemplate = ParseTemplate(text);
  } catch (const TTemplateError& e) {
    throw TTemplateError("Report template " + sourceName + ", " + e.what());
  }
}

void TReport::ShowReport() {
  if (Empty()) return;
  TReportLayout layout = Build();
  if (Preview) Preview(layout);
}

std::string PageText(const TReportPage& page) {
  std::string text;
  for (const auto& item : page.items)
    if (const auto* t = std::get_if<TTextItem>(&item)) text += t->text + "\r\n";
  return text;
}
