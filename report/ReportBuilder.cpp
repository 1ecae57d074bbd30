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
      if (!part.Variable) {
        out += part.Text;
        continue;
      }
      std::string value;
      if (FGetValue) FGetValue(part.Text, value);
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
    TTextItem item = t.Item;
    item.Text = resolve(t.Text, t.Trim);
    out.push_back(std::move(item));
  }
  void add(const TPolylineItem& p, std::vector<TReportItem>& out) const { out.push_back(p); }
  void add(const TArcItem& a, std::vector<TReportItem>& out) const { out.push_back(a); }
  void add(const TTemplateDriveItem& d, std::vector<TReportItem>& out) const {
    TDriveData data;
    TDriveSpec& drive = data.Drive;
    drive.Small = {toothCount(d.Z1), number(d.D1), number(d.Da1), number(d.Df1)};
    drive.Large = {toothCount(d.Z2), number(d.D2), number(d.Da2), number(d.Df2)};
    drive.A = number(d.A);
    data.Label1 = resolve(d.Label1, true);
    data.Label2 = resolve(d.Label2, true);
    data.ALabel = d.ALabel.empty() ? resolve(d.A, true) : resolve(d.ALabel, true);
    data.ScalePrefix = resolve(d.ScalePrefix, true);
    data.NoData = resolve(d.NoData, true);
    TDriveBox box{d.X, d.Y, d.W, d.H, d.Font, d.Color, d.BeltColor, d.LineWidth};
    DrawDrive(data, box, out);
  }

 private:
  const TGetValueEvent& FGetValue;
};

std::size_t DrawingElements(const TReportItem& item) {
  if (const auto* line = std::get_if<TPolylineItem>(&item)) return line->Points.size();
  return 1;
}

}  // namespace

TReportLayout BuildReport(const TReportTemplate& tmpl, const TGetValueEvent& getValue) {
  TBuilder builder(getValue);
  TReportLayout layout;
  std::size_t reportElements = 0;
  for (const auto& page : tmpl.Pages) {
    TReportPage& out = layout.Pages.emplace_back();
    out.Width = page.Width, out.Height = page.Height;
    std::size_t pageElements = 0;
    for (const auto& item : page.Items) {
      const std::size_t first = out.Items.size();
      std::visit([&](const auto& i) { builder.add(i, out.Items); }, item);
      for (std::size_t i = first; i < out.Items.size(); ++i) pageElements += DrawingElements(out.Items[i]);
      const auto pageName = [&] { return "page " + std::to_string(layout.Pages.size()); };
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
