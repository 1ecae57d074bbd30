// GDI drawing of report pages: where items land, arcs turning the right way, cut-off texts.
#include <gtest/gtest.h>
#include <windows.h>

#include "report/win32/GdiRenderer.h"

namespace {

// Draws a hand-made page into a memory bitmap, then samples it in millimetres to see which places
// hold ink and which stay white. Constructing the bitmap object does all the drawing, so the page
// must be complete by then; afterwards its methods only read pixels. At 4 pixels per millimetre a
// 0.5 mm pen is 2 pixels wide.
constexpr double kPxPerMm = 4;

class TBitmapPage {
 public:
  explicit TBitmapPage(const TReportPage& page) {
    width_ = int(page.width * kPxPerMm), height_ = int(page.height * kPxPerMm);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    // A negative height means top row first, so the row of a point is simply y * 4, with no flip.
    info.bmiHeader.biWidth = width_, info.bmiHeader.biHeight = -height_;
    info.bmiHeader.biPlanes = 1, info.bmiHeader.biBitCount = 32;
    dc_ = CreateCompatibleDC(nullptr);
    bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&bits_), nullptr, 0);
    old_ = SelectObject(dc_, bitmap_);
    RECT r{0, 0, width_, height_};
    FillRect(dc_, &r, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    RenderReportPageGdi(dc_, page, {kPxPerMm, kPxPerMm, 0, 0});
    GdiFlush();
  }
  ~TBitmapPage() {
    // The bitmap has to leave the device context before it can be deleted, hence the old object
    // goes back first.
    SelectObject(dc_, old_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
  }
  TReportColor Pixel(double x, double y) const {
    // Rows of 32-bit pixels need no padding, so width_ is also the stride. On the 100 mm page,
    // (25, 10) is pixel 40 * 400 + 100.
    std::uint32_t px = bits_[int(y * kPxPerMm) * width_ + int(x * kPxPerMm)];
    return {std::uint8_t(px >> 16), std::uint8_t(px >> 8), std::uint8_t(px)};
  }
  bool Inked(double x, double y) const { return Pixel(x, y) != TReportColor{255, 255, 255}; }
  bool AnyInk(double x0, double y0, double x1, double y1) const {
    // The step is one pixel, 0.25 mm, so no pixel in the area is skipped; the right and lower
    // bounds are excluded.
    for (double y = y0; y < y1; y += 1 / kPxPerMm)
      for (double x = x0; x < x1; x += 1 / kPxPerMm)
        if (Inked(x, y)) return true;
    return false;
  }

 private:
  HDC dc_;
  HBITMAP bitmap_;
  HGDIOBJ old_;
  std::uint32_t* bits_ = nullptr;
  int width_, height_;
};

TTextItem Text(double x, double y, double w, double h, const std::string& text, THorzAlign align) {
  TTextItem t;
  t.x = x, t.y = y, t.w = w, t.h = h, t.text = text, t.align = align;
  t.font.size = 20;
  return t;
}

TEST(GdiRenderer, ItemsLandWhereTheLayoutPutsThem) {
  TReportPage page;
  page.width = 100, page.height = 60;
  TPolylineItem line;
  line.points = {{5, 10}, {45, 10}}, line.pen.width = 0.5;
  page.items.push_back(line);
  TArcItem arc;
  arc.centre = {25, 35}, arc.radius = 10, arc.start = 0, arc.sweep = 90, arc.pen.width = 0.5;
  page.items.push_back(arc);
  arc.centre = {75, 48}, arc.radius = 8, arc.start = 0, arc.sweep = -90;   // clockwise: lower right
  page.items.push_back(arc);
  TPolylineItem box;
  box.points = {{50, 5}, {60, 5}, {60, 15}, {50, 15}}, box.closed = true, box.filled = true, box.fill = {255, 0, 0};
  page.items.push_back(box);
  page.items.push_back(Text(50, 20, 45, 12, "Ж1", THorzAlign::Right));
  page.items.push_back(Text(5, 48, 10, 10, "ШШШШШШШШ", THorzAlign::Left));

  TBitmapPage r(page);
  EXPECT_TRUE(r.Inked(25, 10));
  EXPECT_FALSE(r.Inked(25, 11.5));
  // 7.07 is 10 * cos 45°, the middle of the quarter arc. Since y grows downwards, subtracting it
  // goes up.
  EXPECT_TRUE(r.Inked(25 + 7.07, 35 - 7.07)) << "counter-clockwise from 3 o'clock: the upper right quarter";
  EXPECT_FALSE(r.Inked(25 + 7.07, 35 + 7.07));
  EXPECT_FALSE(r.Inked(25 - 7.07, 35 - 7.07));
  EXPECT_TRUE(r.Inked(75 + 5.66, 48 + 5.66));
  EXPECT_FALSE(r.Inked(75 + 5.66, 48 - 5.66));
  EXPECT_EQ(r.Pixel(55, 10), (TReportColor{255, 0, 0}));
  EXPECT_TRUE(r.AnyInk(72, 20, 95, 32)) << "right-aligned text in the right half";
  EXPECT_FALSE(r.AnyInk(50, 20, 72, 32));
  EXPECT_TRUE(r.AnyInk(5, 48, 15, 58));
  EXPECT_FALSE(r.AnyInk(15.5, 46, 60, 59.5)) << "a text is cut at its box";
}

}  // namespace
