#pragma once
// The drive's drawing model as an ASCII DXF file of AutoCAD 2000 (AC1015): millimetres
// ($INSUNITS 4, $MEASUREMENT 1), one layer per kind of line, texts in Windows-1251 as
// $DWGCODEPAGE ANSI_1251 declares, dimensions as DIMENSION entities with their own blocks.
#include <string>

#include "report/DriveModel.h"

// The file's bytes (a character Windows-1251 has not becomes '?').
std::string DriveDxf(const TDriveModel& model);
