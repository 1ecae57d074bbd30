// Drawing with cairo: where items land on the page, PDF files, and the shipped sheet's texts
// fitting their cells.
#include <gtest/gtest.h>
#include <cairo.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "engine/CalcState.h"
#include "i18n/TextUtils.h"
#include "host/ReportValues.h"
#include "report/ReportBuilder.h"
#include "report/TextLines.h"
#include "report/pdf/CairoRenderer.h"

namespace {

// One pixel is 0.25 mm, so a pen 0.5 mm wide covers two pixels and a page of 100 by 60 mm becomes
// 400 by 240 pixels.
constexpr double kPxPerMm = 4;

// A page rendered into an image; Pixel reads the colour at a place given in mm.
class TRendered {
 public:
  // A new cairo image is all zero, which is black in this format. RenderReportPage must therefore
  // paint the paper white itself, or every place would count as inked.
  explicit TRendered(const TReportPage& page)
      : surface_(cairo_image_surface_create(CAIRO_FORMAT_RGB24, int(page.width * kPxPerMm), int(page.height * kPxPerMm)),
                 cairo_surface_destroy) {
    std::unique_ptr<cairo_t, decltype(&cairo_destroy)> cr(cairo_create(surface_.get()), cairo_destroy);
    // After scaling, one drawing unit is one millimetre, the unit of the page's items.
    cairo_scale(cr.get(), kPxPerMm, kPxPerMm);
    RenderReportPage(cr.get(), page);
    // Cairo may hold back drawing; the pixels may be read directly only after a flush.
    cairo_surface_flush(surface_.get());
  }
  // The place must lie on the page, as there is no range check. Rows are stride bytes apart, which
  // may be more than width times 4. Each pixel is a 32-bit number with red, green and blue in its
  // lower three bytes: (55, 10) mm is column 220 of row 40.
  TReportColor Pixel(double xMm, double yMm) const {
    auto* data = cairo_image_surface_get_data(surface_.get());
    int stride = cairo_image_surface_get_stride(surface_.get());
    auto px = *reinterpret_cast<const std::uint32_t*>(data + int(yMm * kPxPerMm) * stride + int(xMm * kPxPerMm) * 4);
    return {std::uint8_t(px >> 16), std::uint8_t(px >> 8), std::uint8_t(px)};
  }
  bool Inked(double x, double y) const { return Pixel(x, y) != TReportColor{255, 255, 255}; }
  // Steps by one pixel and leaves out x1 and y1, so the page's own width and height may be given
  // as limits.
  bool AnyInk(double x0, double y0, double x1, double y1) const {
    for (double y = y0; y < y1; y += 1 / kPxPerMm)
      for (double x = x0; x < x1; x += 1 / kPxPerMm)
        if (Inked(x, y)) return true;
    return false;
  }

 private:
  std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface_;
};

TTextItem Text(double x, double y, double w, double h, const std::string& text, THorzAlign align) {
  TTextItem t;
  t.x = x, t.y = y, t.w = w, t.h = h, t.text = text, t.align = align;
  t.font.size = 20;
  return t;
}

TPolylineItem Poly(std::vector<TReportPoint> points, bool closed) {
  TPolylineItem p;
  p.points = std::move(points), p.closed = closed, p.pen.width = 0.5;
  return p;
}

TEST(CairoRenderer, ItemsLandWhereTheLayoutPutsThem) {
  TReportPage page;
  page.width = 100, page.height = 60;
  page.items.push_back(Poly({{5, 10}, {45, 10}}, false));
  TArcItem arc;
  arc.centre = {25, 35}, arc.radius = 10, arc.start = 0, arc.sweep = 90, arc.pen.width = 0.5;
  page.items.push_back(arc);
  TPolylineItem box = Poly({{50, 5}, {60, 5}, {60, 15}, {50, 15}}, true);
  box.filled = true, box.fill = {255, 0, 0};
  page.items.push_back(box);
  page.items.push_back(Text(50, 20, 45, 12, "Ж1", THorzAlign::Right));
  // The text is far wider than its 10 mm box, so without clipping it would run to the right of x =
  // 60.
  page.items.push_back(Text(50, 40, 10, 12, "ШШШШШШШШ", THorzAlign::Left));

  TRendered r(page);
  EXPECT_TRUE(r.Inked(25, 10));
  // The line covers y from 9.75 to 10.25, so 11.5 is well clear of it.
  EXPECT_FALSE(r.Inked(25, 11.5));
  // 7.07 is 10·cos 45°, the middle of the quarter arc. It is subtracted from y because y grows
  // downwards on the page. The next two places are on the same circle, in quarters the arc must
  // not reach.
  EXPECT_TRUE(r.Inked(25 + 7.07, 35 - 7.07)) << "counter-clockwise from 3 o'clock: the upper right quarter";
  EXPECT_FALSE(r.Inked(25 + 7.07, 35 + 7.07));
  EXPECT_FALSE(r.Inked(25 - 7.07, 35 - 7.07));
  EXPECT_EQ(r.Pixel(55, 10), (TReportColor{255, 0, 0}));
  EXPECT_TRUE(r.AnyInk(72, 20, 95, 32)) << "right-aligned text in the right half";
  EXPECT_FALSE(r.AnyInk(50, 20, 72, 32));
  EXPECT_TRUE(r.AnyInk(50, 40, 60, 52));
  EXPECT_FALSE(r.AnyInk(60.5, 38, 100, 55)) << "a text is cut at its box";
}

TEST(TextLines, BreaksAtLineEndsAndWrapsAtBlanks) {
  // Every byte counts as 1, so the widths below are numbers of characters: "one two" is 7 and fits
  // in 8, while adding " three" would make 13.
  auto width = [](const std::string& s) { return double(s.size()); };
  EXPECT_EQ(TextLines("ab\ncd", false, 1, width), (std::vector<std::string>{"ab", "cd"}));
  EXPECT_EQ(TextLines("one two three", true, 8, width), (std::vector<std::string>{"one two", "three"}));
  // A word wider than the limit is kept whole on its own line, so a line can still be too wide
  // after wrapping.
  EXPECT_EQ(TextLines("averylongword x", true, 4, width), (std::vector<std::string>{"averylongword", "x"}));
  // An empty text gives one empty line, not an empty list.
  EXPECT_EQ(TextLines("", true, 4, width), (std::vector<std::string>{""}));
}

std::filesystem::path TempFile(const std::string& name) { return std::filesystem::temp_directory_path() / name; }

TEST(ReportPdf, OnePdfPagePerReportPage) {
  TReportLayout layout;
  layout.pages.resize(2);
  layout.pages[1].width = 297, layout.pages[1].height = 210;
  layout.pages[0].items.push_back(Text(20, 20, 100, 10, "Расчет", THorzAlign::Left));
  auto path = TempFile("tb_report_pages.pdf");
  WriteReportPdf(layout, path.string());
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  std::string pdf = s.str();
  EXPECT_EQ(pdf.substr(0, 5), "%PDF-");
  size_t pages = 0;
  // The page tree's own entry, "/Type /Pages", begins with the same characters and must not be
  // counted.
  for (size_t pos = 0; (pos = pdf.find("/Type /Page", pos)) != std::string::npos; ++pos)
    if (pdf.compare(pos, 12, "/Type /Pages") != 0) ++pages;
  EXPECT_EQ(pages, 2u);
  // PDF sizes are in points, 72 to the inch: 297 / 25.4 · 72 = 841.889764 and 210 / 25.4 · 72 =
  // 595.275591.
  EXPECT_NE(pdf.find("/MediaBox [ 0 0 841.889764 595.275591 ]"), std::string::npos) << "landscape A4";
  std::filesystem::remove(path);
}

TEST(ReportPdf, UnwritableFileIsAnError) {
  TReportLayout layout;
  layout.pages.resize(1);
  EXPECT_THROW(WriteReportPdf(layout, "/nonexistent-folder/x.pdf"), std::runtime_error);
  // A layout without pages is refused as well, even where the file could be written.
  EXPECT_THROW(WriteReportPdf(TReportLayout{}, TempFile("tb_empty.pdf").string()), std::runtime_error);
}

// The widest values a calculation gives still fit their cells on the shipped sheet.
TEST(ShippedTemplate, WideValuesFitTheirCells) {
  // The path is relative, so the test has to run from the folder that holds Forms.
  std::ifstream in("Forms/Report/ToothedBelt.frf", std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  reP1 = 12345.679, reW1 = 12000, reW2 = 9999.999, reU = 10, inBeltType = 1, reKd = 2.5;
  inRollersInside = 2, inRollerOutside = 1, strBeltSign = "ОСТ 38 05114-76", reM = 10, reP = 31.416;
  inZp = 250, inZ0 = 44, reAlfa = 179.999, reV = 45.555, reF0 = 12345.678, reFt = 99999.999, reFn = 99999.999;
  inZ1 = 120, inZ2 = 250, reD1 = 1200.5, reD2 = 2500.25, reDa1 = 1198.5, reDa2 = 2498.25, reDf1 = 1180.5,
  reDf2 = 2480.25, reA = 12345.678, reLp = 25000.5, reB = 200, reB0 = 215;
  // The values are fetched while the report is built, so the globals above must be set before this
  // call.
  auto layout = BuildReport(ParseTemplate(text.str()), frReportGetValue);
  int texts = 0;
  for (const auto& item : layout.pages.at(0).items) {
    auto* t = std::get_if<TTextItem>(&item);
    if (!t) continue;
    ++texts;
    // The padding is taken off on both sides, and wrapping uses the same measure as the check. In
    // a wrapped cell only a single word wider than the cell can therefore fail; a cell without
    // wrapping must hold each of its lines whole.
    for (const auto& line : TextLines(t->text, t->wrap, t->w - 2 * t->padding,
                                      [&](const std::string& s) { return CairoTextWidth(t->font, s); }))
      EXPECT_LE(CairoTextWidth(t->font, line), t->w - 2 * t->padding) << Cp1251ToUtf8(line);
  }
  // Without this the test would pass on a sheet with no texts, the loop having checked nothing.
  EXPECT_GT(texts, 100);
}

}  // namespace
