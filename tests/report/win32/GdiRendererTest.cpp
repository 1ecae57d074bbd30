// GDI drawing of report pages: the page every renderer must draw alike, read back from a bitmap.
#include <gtest/gtest.h>
#include <windows.h>

#include "report/win32/GdiRenderer.h"
#include "tests/report/RenderedPageCheck.h"

namespace {

// Draws the shared check page into a 32-bit memory bitmap and gives the checker a callback that
// turns a point in millimetres into the colour found there. The bitmap must outlive the check,
// since the callback reads its memory directly.
TEST(GdiRenderer, ItemsLandWhereTheLayoutPutsThem) {
  const TReportPage page = CheckPage();
  const int width = int(page.Width * CheckPxPerMm), height = int(page.Height * CheckPxPerMm);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  // The negative height stores the top row first, so y grows downwards as the callback's index
  // expects.
  info.bmiHeader.biWidth = width, info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1, info.bmiHeader.biBitCount = 32;
  HDC dc = CreateCompatibleDC(nullptr);
  std::uint32_t* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&bits), nullptr, 0);
  HGDIOBJ old = SelectObject(dc, bitmap);
  RECT r{0, 0, width, height};
  FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  RenderReportPageGdi(dc, page, {CheckPxPerMm, CheckPxPerMm, 0, 0});
  // GDI may batch its calls; without the flush the bits could be read before the drawing reaches
  // them.
  GdiFlush();
  CheckRenderedPage([&](double x, double y) {
    std::uint32_t px = bits[int(y * CheckPxPerMm) * width + int(x * CheckPxPerMm)];
    return TReportColor{std::uint8_t(px >> 16), std::uint8_t(px >> 8), std::uint8_t(px)};
  });
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
}

}  // namespace
