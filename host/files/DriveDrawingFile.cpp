#include "host/files/DriveDrawingFile.h"

#include <numbers>

#include "host/files/ProfileFile.h"
#include "i18n/text/WholeFile.h"
#include "i18n/text/NumberText.h"
#include "report/DxfWriter.h"

TDriveSpec DriveSpecOf(const TBeltPulleys& pulleys, const TBeltVariant& variant, double module,
                       const TBeltSection& section) {
  TDriveSpec s;
  s.small = {pulleys.Z1, pulleys.D1, variant.DA1, variant.DF1};
  s.large = {pulleys.Z2, pulleys.D2, variant.DA2, variant.DF2};
  s.a = variant.A;
  s.module = module;
  s.pitch = std::numbers::pi * module;
  s.zp = variant.ZP;
  s.beltLength = variant.L;
  s.beltWidth = variant.B;
  s.pulleyWidth = variant.B0;
  s.grooveWidth = section.SH;
  s.grooveDepth = section.HH;
  s.grooveAngle = section.Gamma;
  s.sigma = section.Sigma;
  s.toothHeight = section.H;
  s.beltHeight = section.HR;
  s.designation = BeltDesignation;
  return s;
}

std::string DriveDrawingFileName(double module, int zp) {
  return "drive_m" + FormatGeneral(module) + "_zp" + std::to_string(zp) + ".dxf";
}

void WriteDriveDrawing(const std::string& fileName, const TDriveSpec& spec) {
  const TWholeFileWrite result = WriteWholeFile(fileName, DriveDxf(BuildDriveModel(spec)));
  if (result.Outcome != TWholeFileWrite::Written) throw EProfileWriteError(fileName, WholeFileWriteError(fileName, result));
}
