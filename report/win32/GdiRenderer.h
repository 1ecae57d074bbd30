#pragma once
// Drawing a built report page with GDI: on the screen for the preview, on a printer's page, and
// into bitmaps.
#include <windows.h>

#include "report/ReportLayout.h"

struct TGdiPageView {
  double pxPerMmX = 96 / 25.4, pxPerMmY = 96 / 25.4;
  int originX = 0, originY = 0;        // device place of the page's top left corner
};

void RenderReportPageGdi(HDC dc, const TReportPage& page, const TGdiPageView& view);
