#pragma once
// The one drawing of a two-pulley drive: entities in the drive's own millimetres (y up, the small
// pulley centred at the origin, the large one at (A, 0)), each naming what it shows. The report's
// sheet places and styles them on the page; the DXF writer writes them at 1:1.
#include <string>
#include <variant>
#include <vector>

struct TDrivePoint {
  double X = 0, Y = 0;
};

// Everything the drawing is made from. A value of 0 is unknown: what needs it is left out.
struct TDriveSpec {
  struct TPulley {
    int Z = 0;                          // tooth count
    double D = 0, Da = 0, Df = 0;       // pitch, outside and root diameters
    double Bore = 0;                    // of the 3D model's pulley; 0: none
  } Small, Large;
  double A = 0;                         // centre distance
  double ExactA = 0;                    // at which zp·p fits the pitch circles exactly (3D model)
  double Module = 0, Pitch = 0, BeltLength = 0, BeltWidth = 0, PulleyWidth = 0;
  int Zp = 0;                           // belt tooth count
  // The groove of the profile row: its width on the outside circle, its depth, the angle between
  // its flanks (degrees).
  double GrooveWidth = 0, GrooveDepth = 0, GrooveAngle = 0;
  // The radii of the groove's bottom corners and of its edges on the outside circle (ISO 5294's RB
  // and RT; the drawing rounds them, the 3D model keeps the straight-sided groove); 0: sharp corners.
  double GrooveBottomRadius = 0, GrooveTopRadius = 0;
  // The belt section: pitch line to the tooth roots (SIGMA), tooth height (H), whole height (HR),
  // and the trapezoidal tooth of the 3D model: its width at the root, the angle between its flanks.
  double Sigma = 0, ToothHeight = 0, BeltHeight = 0, ToothWidth = 0, ToothAngle = 0;
  // The belt's tooth drawn one by one in the grooves (the ISO belts; the OST drawing keeps the line of
  // the tooth tips), with the radii at its root and its tip.
  bool TeethDrawn = false;
  double ToothRootRadius = 0, ToothTipRadius = 0;
  std::string Designation;              // the standard of the belt
  std::string BeltSign;                 // a belt named by its codes ("300H200"), without a module
};

// What an entity shows; its DXF layer follows from it.
enum class TDrivePart {
  PitchCircle, OutsideCircle, RootCircle, Groove, GrooveNote, BeltPitchLine, BeltBack, BeltTip, BeltTooth, CentreLine,
  SideCentreLine, CentreDistance, OutsideDiameter, BeltText, SideView, SideWidth
};
enum class TDriveLayer { Pitch, Pulley, Teeth, Belt, Centre, Dim, Text, Side };
TDriveLayer LayerOf(TDrivePart part);
const char* LayerName(TDriveLayer layer);

struct TDriveLine {
  TDrivePoint A, B;
};
struct TDriveCircle {
  TDrivePoint Centre;
  double Radius = 0;
};
struct TDriveArc {                      // counter-clockwise from start, degrees from the x axis
  TDrivePoint Centre;
  double Radius = 0, Start = 0, Sweep = 0;
};
struct TDrivePolyline {
  std::vector<TDrivePoint> Points;
  bool Closed = false;
};
struct TDriveText {
  TDrivePoint At;                       // left end of the base line
  double Height = 0;
  std::string Text;
};
// A linear dimension: the distance of from and to along the direction angle (0 horizontal, 90
// vertical), its line through LineAt; a diameter's value is marked as one.
struct TDriveDimension {
  TDrivePoint From, To, LineAt;
  double Angle = 0;
  bool Diameter = false;
  double Measured() const;
  std::string Text() const;             // the measured value to 3 decimals at most
};

using TDriveShape = std::variant<TDriveLine, TDriveCircle, TDriveArc, TDrivePolyline, TDriveText, TDriveDimension>;

struct TDriveEntity {
  TDrivePart Part;
  TDriveShape Shape;
};

struct TDriveModel {
  std::vector<TDriveEntity> Entities;
  double TextHeight = 0;                // of the annotations, mm
  bool Drawn = false;                   // false: the values make no drive, nothing was drawn
};

struct TDrawingScale {
  double Factor = 0;                    // paper mm per drive mm
  std::string Text;                     // "1:5", "2:1"
};
// The largest standard scale that does not exceed fit; factor 0 when fit is below every one.
TDrawingScale ChooseDrawingScale(double fit);

// paperScale: paper mm per drive mm of a sheet, where what would be too small to see is left out
// (grooves, root circles) and the outside circle is broken at the grooves; 0 for the whole drawing
// at 1:1, every groove kept. textHeight: of the annotations; 0 chooses one for printing the drive
// on an A3 sheet at a standard scale.
TDriveModel BuildDriveModel(const TDriveSpec& spec, double paperScale = 0, double textHeight = 0);

// A groove in its own frame: along its axis from the pulley's centre, across it (each side the
// same). The mouth's corners lie on the outside circle; the flanks lean HalfAngle (radians) to the
// axis and reach the bottom at Bottom along, BottomHalf across, or meet on the axis (BottomHalf 0).
struct TGrooveShape {
  double Half = 0, Mouth = 0, BottomHalf = 0, Bottom = 0, HalfAngle = 0;
};
// The groove the spec's profile row gives the pulley (or one of the usual proportions without it);
// HalfAngle 0 when the pulley has no grooves to draw.
TGrooveShape GrooveOf(const TDriveSpec& spec, const TDriveSpec::TPulley& pulley);

// The wrap angle of the belt on the small pulley, degrees, as drawn.
double DrawnWrapAngle(double d1, double d2, double a);
