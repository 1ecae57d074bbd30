#pragma once
// The drawing of a listed belt's drive as a DXF file: what the drawing model takes from the
// calculation, the file's default name, and the file itself.
#include <string>

#include "engine/BeltSession.h"
#include "engine/IsoBelt.h"
#include "report/DriveModel.h"

TDriveSpec DriveSpecOf(const TBeltPulleys& pulleys, const TBeltVariant& variant, double module,
                       const TBeltSection& section);

// An ISO 5296 belt: the pulleys with the ISO 5294 groove and the outside diameter d − A2, the belt
// with the tooth of its section (its pitch line A2 / 2 off the tooth roots).
TDriveSpec IsoDriveSpecOf(const TIsoDrive& drive, const TIsoVariant& variant);

// "drive_m4_zp100.dxf": the module and the belt's tooth count.
std::string DriveDrawingFileName(double module, int zp);

// The whole drawing at 1:1. Throws TProfileWriteError when the file cannot be written.
void WriteDriveDrawing(const std::string& fileName, const TDriveSpec& spec);
