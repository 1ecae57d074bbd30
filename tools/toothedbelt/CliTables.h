#pragma once
// toothedbelt tables check|export|import: the standard tables of a family (the five OST ones, or the
// four of the ISO belts) checked against everything the calculation relies on, written out as CSV
// for a spreadsheet, and made again from such CSV through the writer the build uses. Exit codes as
// for a calculation (CliRun.h).
#include <ostream>
#include <string>

#include "engine/TableSchema.h"

// Folders: ending with the path separator. Output and messages are UTF-8.
int RunTablesCheck(const std::string& tablesDir, std::ostream& out, std::ostream& err,
                   TTableFamily family = TTableFamily::Ost);
// Writes nothing when a table cannot be read whole; a table that breaks a rule is written (with a note).
int RunTablesExport(const std::string& tablesDir, const std::string& outDir, std::ostream& out, std::ostream& err,
                    TTableFamily family = TTableFamily::Ost);
// Writes nothing when a text does not make a table or a table breaks a rule.
int RunTablesImport(const std::string& csvDir, const std::string& outDir, std::ostream& out, std::ostream& err,
                    TTableFamily family = TTableFamily::Ost);
