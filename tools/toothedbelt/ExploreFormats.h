#pragma once
// The design space in the tool's three formats, UTF-8, under the same column names.
#include <cstddef>
#include <ostream>
#include <vector>

#include "tools/toothedbelt/CliArgs.h"
#include "tools/toothedbelt/Explore.h"

// best: indices into space.Rows, best first (MostCompact).
void PrintExploreJson(const TExploreSpace& space, const std::vector<std::size_t>& best, std::ostream& out);
void PrintExploreCsv(const TExploreSpace& space, const std::vector<std::size_t>& best, std::ostream& out);
void PrintExploreTable(const TCliOptions& options, const TarModule& modules, const TExploreSpace& space,
                       const std::vector<std::size_t>& best, std::ostream& out);
