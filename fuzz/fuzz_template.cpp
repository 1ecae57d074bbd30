// The fuzzed bytes as a report template, up to the first zero byte; the bytes after it, split at
// zero bytes, are the values the report is given for its variables, in turn. A template either
// loads with every item on its page or is refused with a message; a loaded one is built, and every
// built item has finite coordinates for the renderers. The lines of each text are split as the
// renderers split them.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "report/ReportBuilder.h"
#include "report/ReportTemplate.h"
#include "report/TextLines.h"

namespace {

constexpr double Tolerance = 0.01;   // what the parser allows past the page's edge

void Check(bool ok) {
  if (!ok) std::abort();
}

bool Finite(TReportPoint p) { return std::isfinite(p.X) && std::isfinite(p.Y); }

void CheckBox(const TTemplatePage& page, double x, double y, double w, double h) {
  Check(std::isfinite(x) && std::isfinite(y) && std::isfinite(w) && std::isfinite(h) && w >= 0 && h >= 0);
  Check(x >= -Tolerance && y >= -Tolerance && x + w <= page.Width + Tolerance && y + h <= page.Height + Tolerance);
}

void CheckPoint(const TTemplatePage& page, TReportPoint p) { CheckBox(page, p.X, p.Y, 0, 0); }

void CheckOnPage(const TTemplatePage& page, const TTemplateItem& item) {
  if (const auto* t = std::get_if<TTemplateTextItem>(&item)) {
    CheckBox(page, t->Item.X, t->Item.Y, t->Item.W, t->Item.H);
  } else if (const auto* p = std::get_if<TPolylineItem>(&item)) {
    for (TReportPoint point : p->Points) CheckPoint(page, point);
  } else if (const auto* a = std::get_if<TArcItem>(&item)) {
    CheckPoint(page, {a->Centre.X - a->Radius, a->Centre.Y - a->Radius});
    CheckPoint(page, {a->Centre.X + a->Radius, a->Centre.Y + a->Radius});
  } else if (const auto* d = std::get_if<TTemplateDriveItem>(&item)) {
    CheckBox(page, d->X, d->Y, d->W, d->H);
  }
}

void CheckBuilt(const TReportItem& item) {
  if (const auto* t = std::get_if<TTextItem>(&item)) {
    Check(std::isfinite(t->X) && std::isfinite(t->Y) && std::isfinite(t->W) && std::isfinite(t->H));
    // A fixed width per character stands in for the renderers' font metrics.
    const auto lines = TextLines(t->Text, t->Wrap, t->W, [](const std::string& s) { return 2.0 * double(s.size()); });
    Check(!lines.empty());
  } else if (const auto* p = std::get_if<TPolylineItem>(&item)) {
    for (TReportPoint point : p->Points) Check(Finite(point));
  } else if (const auto* a = std::get_if<TArcItem>(&item)) {
    Check(Finite(a->Centre) && std::isfinite(a->Radius) && std::isfinite(a->Start) && std::isfinite(a->Sweep));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t end = input.find('\0');
  const std::string_view source = input.substr(0, end);
  std::vector<std::string> values;
  for (std::size_t pos = end; pos < input.size();) {
    const std::size_t next = input.find('\0', pos + 1);
    values.emplace_back(input.substr(pos + 1, next == std::string_view::npos ? std::string_view::npos : next - pos - 1));
    pos = next;
  }
  if (values.empty()) values = {"120.5", "0", "-3", "18"};

  TReportTemplate tmpl;
  try {
    tmpl = ParseTemplate(source);
  } catch (const TTemplateError& e) {
    Check(e.what()[0] != '\0');
    return 0;
  }
  Check(!tmpl.Pages.empty());
  for (const TTemplatePage& page : tmpl.Pages) {
    Check(page.Width >= 10 && page.Height >= 10 && page.Width <= 2000 && page.Height <= 2000);
    for (const TTemplateItem& item : page.Items) CheckOnPage(page, item);
  }

  std::size_t asked = 0;
  TReportLayout layout;
  try {
    layout = BuildReport(tmpl, [&](const std::string&, std::string& value) { value = values[asked++ % values.size()]; });
  } catch (const TTemplateError& e) {
    // Only a page or a report that would draw too much is refused while building.
    Check(std::string_view(e.what()).find("points of lines, arcs and texts") != std::string_view::npos);
    return 0;
  }
  Check(layout.Pages.size() == tmpl.Pages.size());
  for (const TReportPage& page : layout.Pages)
    for (const TReportItem& item : page.Items) CheckBuilt(item);
  return 0;
}
