#pragma once
// The design space as a picture: against the small pulley's tooth count, one line per module of the
// narrowest belt width and one band per module of the centre distances, the counts without a belt
// marked and the most compact drives numbered.
#include <cstddef>
#include <string>
#include <vector>

#include "tools/toothedbelt/CliArgs.h"
#include "tools/toothedbelt/Explore.h"

// An SVG document in UTF-8. best: indices into space.Rows, best first.
std::string ExplorePlotSvg(const TCliOptions& options, const TarModule& modules, const TExploreSpace& space,
                           const std::vector<std::size_t>& best);
