#pragma once
// The drawing of a two-pulley belt drive, to a standard drawing scale: both pulleys (toothed
// outline when tooth counts and diameters are known), their pitch circles and centre lines, the
// belt along the pitch circles, and the centre-distance dimension.
#include <string>
#include <vector>

#include "report/ReportLayout.h"

struct TDriveData {
  double d1 = 0, d2 = 0, a = 0;     // pitch diameters, centre distance, mm
  double da1 = 0, da2 = 0;          // outside diameters; 0 when unknown
  double df1 = 0, df2 = 0;          // root diameters; 0 when unknown
  int z1 = 0, z2 = 0;               // tooth counts; 0 when unknown
  std::string label1, label2, aLabel, scalePrefix, noData;
};

struct TDriveBox {
  double x = 0, y = 0, w = 0, h = 0;
  TReportFont font;
  TReportColor color;
  TReportColor beltColor;
  double lineWidth = 0.35;
};

struct TDrawingScale {
  double factor = 0;                // paper mm per drive mm
  std::string text;                 // "1:5", "2:1"
};

// The largest standard scale that does not exceed fit; factor 0 when fit is below every one.
TDrawingScale ChooseDrawingScale(double fit);

// Wrap angle of the belt on the small pulley, degrees; what the drawing shows.
double DrawnWrapAngle(double d1, double d2, double a);

// Appends the drawing's items. Values that make no drive (a pulley of no size, pulleys that overlap
// the other's centre) give the noData text in the middle of the box instead; returns false then.
bool DrawDrive(const TDriveData& drive, const TDriveBox& box, std::vector<TReportItem>& out);
