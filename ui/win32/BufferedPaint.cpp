/*
 * Draws a window in memory and copies the finished picture to the screen in one step, so no
 * half-drawn state shows. When the memory canvas cannot be made, nothing is drawn, but TPaintDC
 * still ends the paint.
 */
#include <algorithm>

#include "report/win32/GdiObjects.h"
#include "ui/win32/Gdi.h"

namespace ui {

namespace {

// BeginPaint to EndPaint.
class TPaintDC {
 public:
  explicit TPaintDC(HWND window) : FWindow(window), FDC(BeginPaint(window, &FPaint)) {}
  ~TPaintDC() { EndPaint(FWindow, &FPaint); }
  TPaintDC(const TPaintDC&) = delete;
  TPaintDC& operator=(const TPaintDC&) = delete;
  HDC DC() const { return FDC; }

 private:
  HWND FWindow;
  // Must stay declared before FDC: BeginPaint fills it while FDC is initialised.
  PAINTSTRUCT FPaint{};
  HDC FDC;
};

}  // namespace

void PaintBuffered(HWND window, const std::function<void(HDC dc, const RECT& client)>& paint) {
  const TPaintDC screen(window);
  if (!screen.DC()) return;
  RECT client{};
  GetClientRect(window, &client);
  // A minimised window has an empty client area; the canvas still gets one pixel.
  const TMemoryCanvas canvas(screen.DC(), std::max(1L, client.right), std::max(1L, client.bottom));
  if (!canvas) return;
  paint(canvas.DC(), client);
  BitBlt(screen.DC(), 0, 0, client.right, client.bottom, canvas.DC(), 0, 0, SRCCOPY);
}

}  // namespace ui
