#pragma once
// The teeth of a belt drawn along its pitch line, each meshing in a groove of the pulley it wraps.
#include <vector>

#include "report/DriveModel.h"

struct TBeltTeeth {
  std::vector<TDrivePolyline> Teeth;   // one open outline per tooth, from land to land
  double SmallGrooveAxis = 90;         // degrees: the axis of a groove of each pulley, which a tooth fills
  double LargeGrooveAxis = 90;
};

// The spec's Zp teeth of its belt tooth (ToothWidth, ToothAngle and their radii, ToothHeight deep
// from the land, which lies Sigma inside the pitch line), spaced evenly along the pitch line around
// both pitch circles; the first sits on a groove axis of the small pulley at 90 + k·360/Z1 degrees.
// None unless the spec asks for them (TeethDrawn) and makes a drive.
TBeltTeeth BeltTeeth(const TDriveSpec& spec);
