#pragma once
// The drive's drawing placed on a report page at a standard drawing scale: the front view of the
// drawing model (report/DriveModel.h) with the pulleys' grooves as far as they show at the scale,
// and the centre-distance dimension with the template's captions.
#include <string>
#include <vector>

#include "report/DriveModel.h"
#include "report/ReportLayout.h"

struct TDriveData {
  TDriveSpec Drive;
  std::string Label1, Label2, ALabel, ScalePrefix, NoData;
};

struct TDriveBox {
  double X = 0, Y = 0, W = 0, H = 0;
  TReportFont Font;
  TReportColor Color;
  TReportColor BeltColor;
  double LineWidth = 0.35;
};

// Appends the drawing's items. Values that make no drive (a pulley of no size, pulleys that overlap
// the other's centre) give the NoData text in the middle of the box instead; returns false then.
bool DrawDrive(const TDriveData& drive, const TDriveBox& box, std::vector<TReportItem>& out);
