#pragma once
// The report component: holds a template, builds the report through its get-value event and
// shows it in the platform's modal preview.
#include <functional>
#include <string>
#include <string_view>

#include "report/ReportBuilder.h"
#include "report/ReportLayout.h"
#include "report/ReportTemplate.h"

// Shows a built report and returns when the engineer closes it.
using TReportPreview = std::function<void(const TReportLayout&)>;

// The platform's preview: the preview window under Win32; none in native builds, which have no
// screen (they write the report to a file instead).
TReportPreview DefaultReportPreview();

// The texts of a page in their order, one per line (CR LF): what a screen reader, or a test that
// cannot look into the preview, reads of it.
std::string PageText(const TReportPage& page);

class TReport {
 public:
  TGetValueEvent OnGetValue;
  TReportPreview Preview = DefaultReportPreview();

  // Replaces the template held before. A template that cannot be read throws TTemplateError
  // naming sourceName and the line; the template held before is then dropped as well.
  void LoadFromText(std::string_view text, const std::string& sourceName);
  void Clear() { FTemplate = {}; }
  bool Empty() const { return FTemplate.pages.empty(); }

  // A template that makes a page draw more than it may, or a report larger than the memory left,
  // throws TTemplateError naming the template and the limit.
  TReportLayout Build() const;
  // Builds and previews; returns when the preview closes. Nothing happens without a template.
  void ShowReport();

 private:
  TReportTemplate FTemplate;
  std::string FSourceName;
};
