#include "report/ReportBuilder.h"

#include <variant>

#include "i18n/text/NumberText.h"
#include "report/DriveDrawing.h"
#include "report/TemplateStatement.h"

namespace {

class TBuilder {
 public:
  explicit TBuilder(const TGetValueEvent& getValue) : FGetValue(getValue) {}

  std::string resolve(const TTemplateText& text, bool trim) const {
    std::string out;
    for (const auto& part : text) {
      if (!part.variable) {
        out += part.text;
        continue;
      }
      std::string value;
      if (FGetValue) FGetValue(part.text, value);
      out += trim ? TrimText(value) : value;
    }
    return out;
  }

  double number(const TTemplateText& text) const {
    auto value = ParseTemplateNumber(TrimText(resolve(text, true)));
    return value.value_or(0);
  }

  int toothCount(const TTemplateText& text) const {
    double z = number(text);
    return z >= 0 && z <= 10000 ? static_cast<int>(z) : 0;
  }

  void add(const TTemplateTextItem& t, std::vector<TReportItem>& out) const {
    TTextItem item = t.item;
    item.text = resolve(t.text, t.trim);
    out.push_back(std::move(item));
  }
  void add(const TPolylineItem& p, std::vector<TReportItem>& out) const { out.push_back(p); }
  void add(const TArcItem& a, std::vector<TReportItem>& out) const { out.push_back(a); }
  void add(const TTemplateDriveItem& d, std::vector<TReportItem>& out) const {
    TDriveData data;
    TDriveSpec& drive = data.drive;
    drive.small = {toothCount(d.z1), number(d.d1), number(d.da1), number(d.df1)};
    drive.large = {toothCount(d.z2), number(d.d2), number(d.da2), number(d.df2)};
    drive.a = number(d.a);
    data.label1 = resolve(d.label1, true);
    data.label2 = resolve(d.label2, true);
    data.aLabel = d.aLabel.empty() ? resolve(d.a, true) : resolve(d.aLabel, true);
    data.scalePrefix = resolve(d.scalePrefix, true);
    data.noData = resolve(d.noData, true);
    TDriveBox box{d.x, d.y, d.w, d.h, d.font, d.color, d.beltColor, d.lineWidth};
    DrawDrive(data, box, out);
  }

 private:
  const TGetValueEvent& FGetValue;
};

std::size_t DrawingElements(const TReportItem& item) {
  if (const auto* line = std::get_if<TPolylineItem>(&item)) return line->points.size();
  return 1;
}

}  // namespace

TReportLayout BuildReport(const TReportTemplate& tmpl, const TGetValueEvent& getValue) {
  TBuilder builder(getValue);
  TReportLayout layout;
  std::size_t reportElements = 0;
  for (const auto& page : tmpl.pages) {
    TReportPage& out = layout.pages.emplace_back();
    out.width = page.width, out.height = page.height;
    std::size_t pageElements = 0;
    for (const auto& item : page.items) {
      const std::size_t first = out.items.size();
      std::visit([&](const auto& i) { builder.add(i, out.items); }, item);
      for (std::size_t i = first; i < out.items.size(); ++i) pageElements += DrawingElements(out.items[i]);
      const auto pageName = [&] { return "page " + std::to_string(layout.pages.size()); };
      if (pageElements > MaxPageDrawingElements)
        throw TTemplateError(pageName() + " draws more than a page may: over " + std::to_string(MaxPageDrawingElements) +
                             " points of lines, arcs and texts");
      if (reportElements + pageElements > MaxReportDrawingElements)
        throw TTemplateError(pageName() + " takes the report over what it may draw: " +
                             std::to_string(MaxReportDrawingElements) + " points of lines, arcs and texts in all");
    }
    reportElements += pageElements;
  }
  return layout;
}
