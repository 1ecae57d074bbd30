/*
 * Hands callers a value-initialised TReportPreview, with nothing set up in it.
 */
#include "report/Report.h"

TReportPreview DefaultReportPreview() { return {}; }
