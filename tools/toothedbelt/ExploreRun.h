#pragma once
// The explore command: the design space of a drive in the chosen format, and its picture on request.
#include <ostream>
#include <string>

#include "engine/CalcState.h"
#include "tools/toothedbelt/CliArgs.h"

// tablesDir: ending with the path separator. Output and messages are UTF-8. The exit
// codes are calc's; ExitNoBelt only when no module and tooth count has a belt.
int RunExplore(const TCliOptions& options, const std::string& tablesDir, std::ostream& out, std::ostream& err);

// The space computed: the groups without a row and, past the range checks, the space in the format and
// its plot; groups: the modules, or the places of the ISO sections. The exit code of explore.
struct TExploreSpace;
int ShowExploreSpace(const TCliOptions& options, const TarModule& groups, const TExploreSpace& space,
                     std::ostream& out, std::ostream& err);
