#pragma once
// The Win32 back end's modal preview of a built report: the page on screen at a chosen zoom,
// printing through the Windows print dialog, and closing.
#include <windows.h>

#include <string>

#include "report/ReportLayout.h"

namespace ui {

// Shows the preview modal above owner (the active window when null); returns when it is closed.
void ShowReportPreviewWindow(const TReportLayout& layout, HWND owner = nullptr);

// Caption of the preview window.
extern const char* const ReportPreviewCaption;

// For tests and tools: the report a preview window shows (null for any other window), and the page
// it shows now, as the screen shows it, written to a 24-bit BMP file.
const TReportLayout* PreviewedLayout(HWND preview);
bool SavePreviewPage(HWND preview, const std::string& fileName);

}  // namespace ui
