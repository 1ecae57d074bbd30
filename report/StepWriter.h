#pragma once
// The drive's solids as a STEP file (ISO 10303-21, AP214 automotive_design), millimetres: an
// assembly of one product per part, each an exact B-rep of planes and cylinders bounded by lines
// and circles, placed where the drive has it. Names are written as STEP's UCS-2.
#include <string>

#include "report/DriveSolids.h"

std::string DriveStep(const TDriveSolids& solids);
