#pragma once
// The design space of an ISO 5296 drive: every section whose speed band admits the speed, and every
// small-pulley tooth count from the section's fewest up to IsoPulleyTeethMax / U, each the drive that
// calc --standard iso gives for it, in the rows of explore (the section in place of the module).
#include <ostream>
#include <string>

#include "engine/IsoBelt.h"
#include "tools/toothedbelt/CliArgs.h"
#include "tools/toothedbelt/Explore.h"

// Our limit: the large pulley has at most this many teeth (the largest stock pulleys of the makers).
inline constexpr int IsoPulleyTeethMax = 120;

// input: the drive as calc --standard iso takes it, without section and tooth count; tables: the ISO
// tables of its folder, read once for the whole space. Throws TDbfError.
TExploreSpace IsoExploreSpace(const TIsoInput& input, const TTableSnapshot& tables);

// explore --standard iso; exit codes as RunExplore's.
int RunIsoExplore(const TCliOptions& options, const std::string& tablesDir, std::ostream& out, std::ostream& err);
