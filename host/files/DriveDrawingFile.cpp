/*
 * Turns a calculated belt drive into a DXF drawing. DriveSpecOf gathers the pulley, belt and
 * groove figures into one specification, and WriteDriveDrawing builds the drawing model from it,
 * renders that as DXF text and writes the file in one step.
 */
#include "host/files/DriveDrawingFile.h"

#include <numbers>

#include "host/files/ProfileFile.h"
#include "i18n/text/WholeFile.h"
#include "i18n/text/NumberText.h"
#include "report/DxfWriter.h"

TDriveSpec DriveSpecOf(const TBeltPulleys& pulleys, const TBeltVariant& variant, double module,
                       const TBeltSection& section) {
  TDriveSpec s;
  s.Small = {pulleys.Z1, pulleys.D1, variant.DA1, variant.DF1};
  s.Large = {pulleys.Z2, pulleys.D2, variant.DA2, variant.DF2};
  s.A = variant.A;
  s.Module = module;
  // The pitch follows from the module alone: module 4 gives about 12.566.
  s.Pitch = std::numbers::pi * module;
  s.Zp = variant.ZP;
  s.BeltLength = variant.L;
  s.BeltWidth = variant.B;
  s.PulleyWidth = variant.B0;
  s.GrooveWidth = section.SH;
  s.GrooveDepth = section.HH;
  s.GrooveAngle = section.Gamma;
  s.Sigma = section.Sigma;
  s.ToothHeight = section.H;
  s.BeltHeight = section.HR;
  // The designation is no parameter but is read at the time of the call, so it has to belong to
  // the variant passed in.
  s.Designation = BeltDesignation;
  return s;
}

std::string DriveDrawingFileName(double module, int zp) {
  return "drive_m" + FormatGeneral(module) + "_zp" + std::to_string(zp) + ".dxf";
}

void WriteDriveDrawing(const std::string& fileName, const TDriveSpec& spec) {
  const TWholeFileWrite result = WriteWholeFile(fileName, DriveDxf(BuildDriveModel(spec)));
  if (result.Outcome != TWholeFileWrite::Written) throw TProfileWriteError(fileName, WholeFileWriteError(fileName, result));
}
