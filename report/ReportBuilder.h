#pragma once
// Building a report: every text of the template resolved through the get-value event.
#include <cstddef>
#include <functional>
#include <string>

#include "report/ReportLayout.h"
#include "report/ReportTemplate.h"

// Asked once for every variable occurrence; the slot arrives empty, and what the handler leaves
// in it is printed.
using TGetValueEvent = std::function<void(const std::string& name, std::string& value)>;

// What a template may make the report draw, in drawing elements: each point of a line, each arc or
// circle, each text. Drive drawings are what multiplies them (thousands of points each); a single
// drawing on the largest page stays well within a page's share.
inline constexpr std::size_t MaxPageDrawingElements = 100000;
inline constexpr std::size_t MaxReportDrawingElements = 500000;

// Throws TTemplateError naming the page when a page or the whole report would draw more than the
// limits above; the building stops there.
TReportLayout BuildReport(const TReportTemplate& tmpl, const TGetValueEvent& getValue);
