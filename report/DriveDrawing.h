#pragma once
// The drive's drawing placed on a report page at a standard drawing scale: the front view of the
// drawing model (report/DriveModel.h) with the pulleys' grooves as far as they show at the scale,
// and the centre-distance dimension with the template's captions.
#include <string>
#include <vector>

#include "report/DriveModel.h"
#include "report/ReportLayout.h"

struct TDriveData {
  TDriveSpec drive;
  std::string label1, label2, aLabel, scalePrefix, noData;
};

struct TDriveBox {
  double x = 0, y = 0, w = 0, h = 0;
  TReportFont font;
  TReportColor color;
  TReportColor beltColor;
  double lineWidth = 0.35;
};

// Appends the drawing's items. Values that make no drive (a pulley of no size, pulleys that overlap
// the other's centre) give the noData text in the middle of the box instead; returns false then.
bool DrawDrive(const TDriveData& drive, const TDriveBox& box, std::vector<TReportItem>& out);
