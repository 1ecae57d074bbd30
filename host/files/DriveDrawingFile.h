#pragma once
// The drawing of a listed belt's drive as a DXF file: what the drawing model takes from the
// calculation, the file's default name, and the file itself.
#include <string>

#include "engine/BeltSession.h"
#include "report/DriveModel.h"

TDriveSpec DriveSpecOf(const TBeltPulleys& pulleys, const TBeltVariant& variant, double module,
                       const TBeltSection& section);

// "drive_m4_zp100.dxf": the module and the belt's tooth count.
std::string DriveDrawingFileName(double module, int zp);

// The whole drawing at 1:1. Throws TProfileWriteError when the file cannot be written.
void WriteDriveDrawing(const std::string& fileName, const TDriveSpec& spec);
