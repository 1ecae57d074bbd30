#pragma once
// The drawing of a listed belt's drive as a DXF file and its 3D model as a STEP file: what the
// drawing model takes from the calculation, the files' default names, and the files themselves.
#include <stdexcept>
#include <string>

#include "engine/BeltSession.h"
#include "engine/IsoBelt.h"
#include "report/DriveModel.h"

TDriveSpec DriveSpecOf(const TBeltPulleys& pulleys, const TBeltVariant& variant, double module,
                       const TBeltSection& section);

// An ISO 5296 belt: the pulleys with the ISO 5294 groove and the outside diameter d − A2, the belt
// with the tooth of its section (its pitch line A2 / 2 off the tooth roots); the pulleys as wide as
// the belt, since the tables give no pulley width.
TDriveSpec IsoDriveSpecOf(const TIsoDrive& drive, const TIsoVariant& variant);

// "drive_m4_zp100.dxf", "drive_m4_zp100.step": the module and the belt's tooth count.
std::string DriveDrawingFileName(double module, int zp);
std::string DriveModelFileName(double module, int zp);

// The whole drawing at 1:1. Throws TProfileWriteError when the file cannot be written.
void WriteDriveDrawing(const std::string& fileName, const TDriveSpec& spec);

// Values that make no drive in mesh (a spec without the profile row or the exact centre distance).
class TDriveModelError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The 3D model: both pulleys and the belt in mesh. Throws TDriveModelError when it cannot be built.
std::string DriveModelStep(const TDriveSpec& spec);
// Throws TDriveModelError, or TProfileWriteError when the file cannot be written.
void WriteDriveModel(const std::string& fileName, const TDriveSpec& spec);
