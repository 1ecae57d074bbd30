#pragma once
// calc --standard iso: one drive of an ISO 5296 section and its belts, in the tool's three formats.
#include <ostream>
#include <string>

#include "engine/IsoBelt.h"
#include "tools/toothedbelt/CliArgs.h"

// The engine's input from the command line.
TIsoInput IsoCliInput(const TCliOptions& options);

// Exit codes as RunCalc's: 3 for an input the section refuses, 4 for the tables, 6 for no belt.
int RunIsoCalc(const TCliOptions& options, const std::string& tablesDir, std::ostream& out, std::ostream& err);
