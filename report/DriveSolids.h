#pragma once
// The drive as three solids: each pulley and the belt is a profile in the drive's plane extruded
// along z, its mid-plane at z = 0. The pulleys' grooves are the drawing model's (GrooveOf); the
// belt lies in mesh with both: its tooth roots on the outside circles, its pitch line SIGMA further
// out, on circles k times the pitch circles, so the pulleys stand k·AEX apart.
#include <string>
#include <vector>

#include "report/DriveModel.h"

// The edge from a loop's point to the next: a straight line, or an arc about Centre.
struct TProfileEdge {
  bool Arc = false;
  TDrivePoint Centre;
  double Radius = 0;
  bool Ccw = true;
};

// A closed loop with the solid on its left: counter-clockwise around the outside, clockwise around
// a hole. Edges[i] runs from Points[i] to Points[i + 1], the last back to Points[0].
struct TProfileLoop {
  std::vector<TDrivePoint> Points;
  std::vector<TProfileEdge> Edges;
};

struct TDriveSolid {
  std::string Name;                     // the part's name
  std::string Id;                       // ASCII
  TDrivePoint At;                       // where the part's own origin stands in the drive
  TProfileLoop Outside;                 // in the part's own coordinates
  std::vector<TProfileLoop> Holes;
  double Width = 0;                     // along z, from -Width / 2 to Width / 2
};

struct TDriveSolids {
  bool Built = false;                   // false: the values make no drive in mesh, nothing was built
  std::string Name;                     // the drive's
  std::vector<std::string> Description; // the centre distances A, AEX and AX
  std::vector<TDriveSolid> Parts;       // the small pulley, the large one, the belt
  double K = 0, AxisDistance = 0;       // the belt's pitch circles over the pulleys', and AX
};

// Needs both pulleys with their grooves, the exact centre distance, the widths and the belt section.
TDriveSolids BuildDriveSolids(const TDriveSpec& spec);
