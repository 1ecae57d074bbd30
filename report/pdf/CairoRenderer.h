#pragma once
// Drawing built reports with cairo: into any cairo context (units: mm), and whole reports to PDF.
#include <string>

#include "report/ReportLayout.h"

typedef struct _cairo cairo_t;

// Draws one page; the context's user units must be millimetres with the origin at the page corner.
void RenderReportPage(cairo_t* cr, const TReportPage& page);

// Width of a single-line text in mm as the renderer prints it.
double CairoTextWidth(const TReportFont& font, const std::string& text);

// Every page as the bytes of one PDF file, fonts embedded, complete only once cairo has finished it.
// Throws std::runtime_error when cairo fails or the report is empty.
std::string ReportPdf(const TReportLayout& layout);
