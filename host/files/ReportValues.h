#pragma once
// The values of the result report, and its preview from the template beside the library.
#include <string>

#include "engine/CalcState.h"
#include "report/ReportBuilder.h"

class TReport;

// The get-value event of the main window's report: fills value for a report variable named
// exactly (letter case counts); any other name leaves value as it was.
void frReportGetValue(const TCalcState& state, const std::string& ParName, std::string& ParValue);
// That event over one state, for a report to build from it; the state outlives the report's building.
TGetValueEvent ReportValuesOf(const TCalcState& state);

// The result sheet's template in folder (ending with its separator): Forms\Report\ToothedBelt.frf
// in the system's path form.
std::string ReportTemplatePath(const std::string& folder);
// The one beside the library: in the state's strModuleDir.
std::string ResultReportPath(const TCalcState& state);

// Loads the template anew (so an edited one takes effect), builds the report from the
// state and shows its preview; returns when the preview closes. Without a template file nothing
// happens. A template that cannot be read throws, naming the file and the line.
void ShowResultReport(const TCalcState& state, TReport& frReport);
