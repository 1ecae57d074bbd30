#pragma once
// Building a report: every text of the template resolved through the get-value event.
#include <functional>
#include <string>

#include "report/ReportLayout.h"
#include "report/ReportTemplate.h"

// Asked once for every variable occurrence; the slot arrives empty, and what the handler leaves
// in it is printed.
using TGetValueEvent = std::function<void(const std::string& name, std::string& value)>;

TReportLayout BuildReport(const TReportTemplate& tmpl, const TGetValueEvent& getValue);
