#pragma once
// The variant table as tab-separated text for a spreadsheet: a header line with the titles and
// units the report uses, then every record in the table's current order with all its values.
#include <string>

#include "ui/MemoryData.h"

// Lines end in CR LF; floating values in the general format with `decimalSeparator`.
std::string VariantTableText(const ui::TRxMemoryData& table, char decimalSeparator);
