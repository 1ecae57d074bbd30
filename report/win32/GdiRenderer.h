#pragma once
// Drawing a built report page with GDI: on the screen for the preview, on a printer's page, and
// into bitmaps.
#include <windows.h>

#include "report/ReportLayout.h"

struct TGdiPageView {
  double PxPerMmX = 96 / 25.4, PxPerMmY = 96 / 25.4;
  int OriginX = 0, OriginY = 0;        // device place of the page's top left corner
};

void RenderReportPageGdi(HDC dc, const TReportPage& page, const TGdiPageView& view);
