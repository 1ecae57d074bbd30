#pragma once
// Rounded corners of the drawing's outlines (a groove of the pulley, a tooth of the belt), worked in
// the outline's own frame and turned into the drive's coordinates by the caller.
#include <vector>

// A point in an outline's own frame: along its axis (a groove's from the pulley's centre, a tooth's
// into the pulley), across it.
struct TLocal {
  double Along, Across;
};

// The corner at of the path before → at → after rounded with radius r (smaller where the legs are
// too short for it), as FilletSteps chords; the corner itself when r is 0.
constexpr int FilletSteps = 6;
void RoundedCorner(TLocal before, TLocal at, TLocal after, double r, std::vector<TLocal>& out);

// The inner corners of path each rounded with its radius (radii[i] for path[i]); the ends stay
// where they are.
std::vector<TLocal> RoundedPath(const std::vector<TLocal>& path, const std::vector<double>& radii);
