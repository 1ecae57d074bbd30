#pragma once
// The PDF writer as a module beside the tool (toothedbelt_pdf.so), opened only when a report is asked
// for: a calculation then starts without cairo and its libraries.
#include <string>

#include "report/ReportLayout.h"

inline constexpr const char* PdfModuleFile = "toothedbelt_pdf.so";
inline constexpr const char* PdfModuleEntry = "TbReportPdf";

// Every page as the bytes of a PDF file. Gives false, with the reason in error, when it cannot.
extern "C" bool TbReportPdf(const TReportLayout& layout, std::string& pdf, std::string& error);
using TReportPdfFunction = decltype(&TbReportPdf);
