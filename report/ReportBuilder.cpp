/*
 * Fills a template with values and lays it out page by page. BuildReport sends each template item
 * to the Add overload of its type: texts get their variables resolved, lines and arcs are copied,
 * and a drive is turned into numbers and labels that DrawDrive draws as further items. The items
 * are counted as they come, against a page and a report limit.
 */
#include "report/ReportBuilder.h"

#include <variant>

#include "i18n/text/NumberText.h"
#include "report/DriveDrawing.h"
#include "report/TemplateStatement.h"

namespace {

class TBuilder {
 public:
  explicit TBuilder(const TGetValueEvent& getValue) : FGetValue(getValue) {}

  // Only the variables' values are trimmed, not the fixed text: a value " 24 " followed by the
  // fixed text " mm" gives "24 mm". Without a callback a variable is empty.
  std::string Resolve(const TTemplateText& text, bool trim) const {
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

  // Text that does not parse gives 0, which TDriveSpec takes as unknown.
  double Number(const TTemplateText& text) const {
    auto value = ParseTemplateNumber(TrimText(Resolve(text, true)));
    return value.value_or(0);
  }

  // The range is checked before the cast, as a double beyond int has no defined conversion. 24.7
  // gives 24, 12000 gives 0.
  int ToothCount(const TTemplateText& text) const {
    double z = Number(text);
    return z >= 0 && z <= 10000 ? static_cast<int>(z) : 0;
  }

  void Add(const TTemplateTextItem& t, std::vector<TReportItem>& out) const {
    TTextItem item = t.Item;
    item.Text = Resolve(t.Text, t.Trim);
    out.push_back(std::move(item));
  }
  void Add(const TPolylineItem& p, std::vector<TReportItem>& out) const { out.push_back(p); }
  void Add(const TArcItem& a, std::vector<TReportItem>& out) const { out.push_back(a); }
  void Add(const TTemplateDriveItem& d, std::vector<TReportItem>& out) const {
    TDriveData data;
    TDriveSpec& drive = data.Drive;
    drive.Small = {ToothCount(d.Z1), Number(d.D1), Number(d.Da1), Number(d.Df1)};
    drive.Large = {ToothCount(d.Z2), Number(d.D2), Number(d.Da2), Number(d.Df2)};
    drive.A = Number(d.A);
    data.Label1 = Resolve(d.Label1, true);
    data.Label2 = Resolve(d.Label2, true);
    data.ALabel = d.ALabel.empty() ? Resolve(d.A, true) : Resolve(d.ALabel, true);
    data.ScalePrefix = Resolve(d.ScalePrefix, true);
    data.NoData = Resolve(d.NoData, true);
    TDriveBox box{d.X, d.Y, d.W, d.H, d.Font, d.Color, d.BeltColor, d.LineWidth};
    DrawDrive(data, box, out);
  }

 private:
  // Held by reference: the callback must outlive the builder.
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
      // One drive item can add many items, so all those from first on are counted.
      const std::size_t first = out.Items.size();
      std::visit([&](const auto& i) { builder.Add(i, out.Items); }, item);
      for (std::size_t i = first; i < out.Items.size(); ++i) pageElements += DrawingElements(out.Items[i]);
      const auto pageName = [&] { return "page " + std::to_string(layout.Pages.size()); };
      // Checked after each item, so a page over the limit stops the build before its next item is
      // drawn.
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
