#pragma once
// The values of the result report, and its preview from the template beside the library.
#include <string>

class TReport;

// The get-value event of the main window's report: fills value for a report variable named
// exactly (letter case counts); any other name leaves value as it was.
void frReportGetValue(const std::string& ParName, std::string& ParValue);

// The result sheet's template in folder (ending with its separator): Forms\Report\ToothedBelt.frf
// in the system's path form.
std::string ReportTemplatePath(const std::string& folder);
// The one beside the library: in strModuleDir.
std::string ResultReportPath();

// Loads the template anew (so an edited one takes effect), builds the report from the current
// state and shows its preview; returns when the preview closes. Without a template file nothing
// happens. A template that cannot be read throws, naming the file and the line.
void ShowResultReport(TReport& frReport);
