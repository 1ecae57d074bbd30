#pragma once
// Drawing a built report page with GDI: on the screen for the preview, on a printer's pages, and
// into bitmap files.
#include <windows.h>

#include <functional>
#include <string>

#include "report/ReportLayout.h"

struct TGdiPageView {
  double PxPerMmX = 96 / 25.4, PxPerMmY = 96 / 25.4;
  int OriginX = 0, OriginY = 0;        // device place of the page's top left corner
};

void RenderReportPageGdi(HDC dc, const TReportPage& page, const TGdiPageView& view);

// What paint draws into a fresh bitmap of that size (compatible with the screen), written to a
// 24-bit BMP file.
bool SavePaintedBitmap(int width, int height, const std::string& fileName, const std::function<void(HDC)>& paint);

// One page rendered at a resolution into a 24-bit BMP file (white paper).
bool SaveReportPageBitmap(const TReportPage& page, double dotsPerInch, const std::string& fileName);

// Prints pages first..last (from 1) to a printer's device context as one document.
bool PrintReportPages(HDC printer, const TReportLayout& layout, int first, int last, const std::string& docName);
