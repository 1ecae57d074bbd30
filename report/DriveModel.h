#pragma once
// The one drawing of a two-pulley drive: entities in the drive's own millimetres (y up, the small
// pulley centred at the origin, the large one at (A, 0)), each naming what it shows. The report's
// sheet places and styles them on the page; the DXF writer writes them at 1:1.
#include <string>
#include <variant>
#include <vector>

struct TDrivePoint {
  double x = 0, y = 0;
};

// Everything the drawing is made from. A value of 0 is unknown: what needs it is left out.
struct TDriveSpec {
  struct TPulley {
    int z = 0;                          // tooth count
    double d = 0, da = 0, df = 0;       // pitch, outside and root diameters
  } small, large;
  double a = 0;                         // centre distance
  double module = 0, pitch = 0, beltLength = 0, beltWidth = 0, pulleyWidth = 0;
  int zp = 0;                           // belt tooth count
  // The groove of the profile row: its width on the outside circle, its depth, the angle between
  // its flanks (degrees).
  double grooveWidth = 0, grooveDepth = 0, grooveAngle = 0;
  // The belt section: pitch line to the tooth roots (SIGMA), tooth height (H), whole height (HR).
  double sigma = 0, toothHeight = 0, beltHeight = 0;
  std::string designation;              // Windows-1251, the standard of the belt
};

// What an entity shows; its DXF layer follows from it.
enum class TDrivePart {
  PitchCircle, OutsideCircle, RootCircle, Groove, GrooveNote, BeltPitchLine, BeltBack, BeltTip, CentreLine,
  SideCentreLine, CentreDistance, OutsideDiameter, BeltText, SideView, SideWidth
};
enum class TDriveLayer { Pitch, Pulley, Teeth, Belt, Centre, Dim, Text, Side };
TDriveLayer LayerOf(TDrivePart part);
const char* LayerName(TDriveLayer layer);

struct TDriveLine {
  TDrivePoint a, b;
};
struct TDriveCircle {
  TDrivePoint centre;
  double radius = 0;
};
struct TDriveArc {                      // counter-clockwise from start, degrees from the x axis
  TDrivePoint centre;
  double radius = 0, start = 0, sweep = 0;
};
struct TDrivePolyline {
  std::vector<TDrivePoint> points;
  bool closed = false;
};
struct TDriveText {
  TDrivePoint at;                       // left end of the base line
  double height = 0;
  std::string text;                     // Windows-1251
};
// A linear dimension: the distance of from and to along the direction angle (0 horizontal, 90
// vertical), its line through lineAt; a diameter's value is marked as one.
struct TDriveDimension {
  TDrivePoint from, to, lineAt;
  double angle = 0;
  bool diameter = false;
  double Measured() const;
  std::string Text() const;             // the measured value to 3 decimals at most
};

using TDriveShape = std::variant<TDriveLine, TDriveCircle, TDriveArc, TDrivePolyline, TDriveText, TDriveDimension>;

struct TDriveEntity {
  TDrivePart part;
  TDriveShape shape;
};

struct TDriveModel {
  std::vector<TDriveEntity> entities;
  double textHeight = 0;                // of the annotations, mm
  bool drawn = false;                   // false: the values make no drive, nothing was drawn
};

struct TDrawingScale {
  double factor = 0;                    // paper mm per drive mm
  std::string text;                     // "1:5", "2:1"
};
// The largest standard scale that does not exceed fit; factor 0 when fit is below every one.
TDrawingScale ChooseDrawingScale(double fit);

// paperScale: paper mm per drive mm of a sheet, where what would be too small to see is left out
// (grooves, root circles) and the outside circle is broken at the grooves; 0 for the whole drawing
// at 1:1, every groove kept. textHeight: of the annotations; 0 chooses one for printing the drive
// on an A3 sheet at a standard scale.
TDriveModel BuildDriveModel(const TDriveSpec& spec, double paperScale = 0, double textHeight = 0);

// The wrap angle of the belt on the small pulley, degrees, as drawn.
double DrawnWrapAngle(double d1, double d2, double a);
