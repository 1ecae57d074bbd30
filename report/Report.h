#pragma once
// The report component: holds a template, builds the report through its get-value event and
// shows it in the platform's modal preview.
#include <functional>
#include <string>
#include <string_view>

#include "report/ReportBuilder.h"
#include "report/ReportLayout.h"
#include "report/ReportTemplate.h"

// Shows a built report and returns when the engineer closes it. The holder of the report gives it
// (the main window: the preview of the application's back end); a report without one is only built.
using TReportPreview = std::function<void(const TReportLayout&)>;

// The texts of a page in their order, one per line (CR LF): what a screen reader, or a test that
// cannot look into the preview, reads of it.
std::string PageText(const TReportPage& page);

class TReport {
 public:
  TGetValueEvent OnGetValue;
  TReportPreview Preview;

  // Replaces the template held before. A template that cannot be read throws TTemplateError
  // naming sourceName and the line; the template held before is then dropped as well.
  void LoadFromText(std::string_view text, const std::string& sourceName);
  void Clear() { FTemplate = {}; }
  bool Empty() const { return FTemplate.Pages.empty(); }

  // A template that makes a page draw more than it may, or a report larger than the memory left,
  // throws TTemplateError naming the template and the limit.
  TReportLayout Build() const;
  // Builds and previews; returns when the preview closes. Nothing happens without a template.
  void ShowReport();

 private:
  TReportTemplate FTemplate;
  std::string FSourceName;
};
