// Drawing with cairo: where items land on the page, PDF files, and the shipped sheet's texts
// fitting their cells.
#include <gtest/gtest.h>
#include <cairo.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "engine/CalcState.h"
#include "i18n/text/TextUtils.h"
#include "host/files/ReportValues.h"
#include "report/ReportBuilder.h"
#include "report/TextLines.h"
#include "report/pdf/CairoRenderer.h"
#include "tests/report/RenderedPageCheck.h"
#include "tests/support/TempFolder.h"

namespace {

TCalcState state;

// A page rendered into an image, read back pixel by pixel.
TEST(CairoRenderer, ItemsLandWhereTheLayoutPutsThem) {
  // At 4 pixels per mm the page of 100 x 60 mm becomes an image of 400 x 240.
  const TReportPage page = CheckPage();
  std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
      cairo_image_surface_create(CAIRO_FORMAT_RGB24, int(page.Width * CheckPxPerMm), int(page.Height * CheckPxPerMm)),
      cairo_surface_destroy);
  {
    // The inner block ends the drawing context before the pixels are read; the surface outlives
    // it.
    std::unique_ptr<cairo_t, decltype(&cairo_destroy)> cr(cairo_create(surface.get()), cairo_destroy);
    // Lets RenderReportPage draw in mm, the unit of the layout.
    cairo_scale(cr.get(), CheckPxPerMm, CheckPxPerMm);
    // A new image surface starts out black, so the white that CheckRenderedPage takes for not
    // inked must be painted by this call.
    RenderReportPage(cr.get(), page);
  }
  // cairo requires a flush before the pixel memory is read directly.
  cairo_surface_flush(surface.get());
  const unsigned char* data = cairo_image_surface_get_data(surface.get());
  const int stride = cairo_image_surface_get_stride(surface.get());
  CheckRenderedPage([&](double x, double y) {
    // The stride is in bytes and may exceed 4 * width, so rows are stepped by it. The point (25,
    // 10) is row 40, pixel 100. Each pixel is a 32-bit word with red in bits 16 to 23, then green
    // and blue.
    auto px = *reinterpret_cast<const std::uint32_t*>(data + int(y * CheckPxPerMm) * stride + int(x * CheckPxPerMm) * 4);
    return TReportColor{std::uint8_t(px >> 16), std::uint8_t(px >> 8), std::uint8_t(px)};
  });
}

TEST(TextLines, BreaksAtLineEndsAndWrapsAtBlanks) {
  // Each character counts as 1 wide, so the limits below are character counts: "one two" takes 7
  // of 8. A word wider than the limit stays whole, and an empty text still gives one line.
  auto width = [](const std::string& s) { return double(s.size()); };
  EXPECT_EQ(TextLines("ab\ncd", false, 1, width), (std::vector<std::string>{"ab", "cd"}));
  EXPECT_EQ(TextLines("one two three", true, 8, width), (std::vector<std::string>{"one two", "three"}));
  EXPECT_EQ(TextLines("averylongword x", true, 4, width), (std::vector<std::string>{"averylongword", "x"}));
  EXPECT_EQ(TextLines("", true, 4, width), (std::vector<std::string>{""}));
}

TEST(ReportPdf, OnePdfPagePerReportPage) {
  TReportLayout layout;
  layout.Pages.resize(2);
  layout.Pages[1].Width = 297, layout.Pages[1].Height = 210;
  TTextItem text;
  text.X = 20, text.Y = 20, text.W = 100, text.H = 10, text.Text = "Расчет";
  layout.Pages[0].Items.push_back(text);
  const std::string pdf = ReportPdf(layout);
  EXPECT_EQ(pdf.substr(0, 5), "%PDF-");
  size_t pages = 0;
  for (size_t pos = 0; (pos = pdf.find("/Type /Page", pos)) != std::string::npos; ++pos)
    if (pdf.compare(pos, 12, "/Type /Pages") != 0) ++pages;
  EXPECT_EQ(pages, 2u);
  EXPECT_NE(pdf.find("/MediaBox [ 0 0 841.889764 595.275591 ]"), std::string::npos) << "landscape A4";
  // Finished: the file's end mark is there.
  EXPECT_TRUE(pdf.ends_with("%%EOF\n")) << pdf.substr(pdf.size() - 20);
}

TEST(ReportPdf, AnEmptyReportIsAnError) { EXPECT_THROW(ReportPdf(TReportLayout{}), std::runtime_error); }

// The widest values a calculation gives still fit their cells on the shipped sheet.
TEST(ShippedTemplate, WideValuesFitTheirCells) {
  std::ifstream in("Forms/Report/ToothedBelt.frf", std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  state.reP1 = 12345.679, state.reW1 = 12000, state.reW2 = 9999.999, state.reU = 10, state.inBeltType = 1, state.reKd = 2.5;
  state.inRollersInside = 2, state.inRollerOutside = 1, state.strBeltSign = "ОСТ 38 05114-76", state.reM = 10, state.reP = 31.416;
  state.inZp = 250, state.inZ0 = 44, state.reAlfa = 179.999, state.reV = 45.555, state.reF0 = 12345.678, state.reFt = 99999.999, state.reFn = 99999.999;
  state.inZ1 = 120, state.inZ2 = 250, state.reD1 = 1200.5, state.reD2 = 2500.25, state.reDa1 = 1198.5, state.reDa2 = 2498.25, state.reDf1 = 1180.5,
  state.reDf2 = 2480.25, state.reA = 12345.678, state.reLp = 25000.5, state.reB = 200, state.reB0 = 215;
  state.reSpan = 12345.678, state.reFreq = 999.999, state.reDefl = 197.531, state.reFdef = 790.123, state.reFr0 = 24691.356, state.reAex = 12345.678;
  auto layout = BuildReport(ParseTemplate(text.str()), ReportValuesOf(state));
  ASSERT_EQ(layout.Pages.size(), 2u) << "the result sheet and the fitter's";
  int texts = 0;
  for (const auto& page : layout.Pages) {
    for (const auto& item : page.Items) {
      auto* t = std::get_if<TTextItem>(&item);
      if (!t) continue;
      ++texts;
      const auto lines = TextLines(t->Text, t->Wrap, t->W - 2 * t->Padding,
                                   [&](const std::string& s) { return CairoTextWidth(t->Font, s); });
      for (const auto& line : lines)
        EXPECT_LE(CairoTextWidth(t->Font, line), t->W - 2 * t->Padding) << line;
      // A wrapped text's lines fit its box's height too.
      const double lineHeight = t->Font.Size * 25.4 / 72 * 1.2;   // as the renderers space lines
      if (t->Wrap) {
        EXPECT_LE(double(lines.size()) * lineHeight + 2 * t->Padding, t->H) << t->Text;
      }
    }
  }
  EXPECT_GT(texts, 130);
}

}  // namespace
