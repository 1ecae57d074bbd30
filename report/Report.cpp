/*
 * Holds one template and turns template and memory failures, in reading or building, into one
 * exception type that names the source; a built layout goes to the preview callback, and a page
 * can be reduced to its texts.
 */
#include "report/Report.h"

#include <new>
#include <variant>

void TReport::LoadFromText(std::string_view text, const std::string& sourceName) {
  FTemplate = {};
  FSourceName = sourceName;
  try {
    FTemplate = ParseTemplate(text);
  } catch (const TTemplateError& e) {
    throw TTemplateError("Report template " + sourceName + ", " + e.what());
  } catch (const std::bad_alloc&) {
    throw TTemplateError("Report template " + sourceName + ": too little memory to read it");
  }
}

TReportLayout TReport::Build() const {
  try {
    return BuildReport(FTemplate, OnGetValue);
  } catch (const TTemplateError& e) {
    throw TTemplateError("Report template " + FSourceName + ", " + e.what());
  } catch (const std::bad_alloc&) {
    throw TTemplateError("Report template " + FSourceName + ": too little memory to build the report");
  }
}

// Build runs without a Preview too, so its get-value calls and errors still happen.
void TReport::ShowReport() {
  if (Empty()) return;
  TReportLayout layout = Build();
  if (Preview) Preview(layout);
}

// Items other than texts are skipped.
std::string PageText(const TReportPage& page) {
  std::string text;
  for (const auto& item : page.Items)
    if (const auto* t = std::get_if<TTextItem>(&item)) text += t->Text + "\r\n";
  return text;
}
