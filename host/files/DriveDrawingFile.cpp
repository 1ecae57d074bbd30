#include "host/files/DriveDrawingFile.h"

#include <cmath>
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
  s.Designation = BeltDesignation;
  return s;
}

TDriveSpec IsoDriveSpecOf(const TIsoDrive& drive, const TIsoVariant& variant) {
  const TIsoSection& section = drive.Section;
  TDriveSpec s;
  // The groove is HG deep below the outside circle.
  s.Small = {drive.Z1, drive.D1, drive.DA1, drive.DA1 - 2 * section.HG};
  s.Large = {drive.Z2, drive.D2, drive.DA2, drive.DA2 - 2 * section.HG};
  s.A = variant.A;
  s.Pitch = section.P;
  s.Zp = variant.ZB;
  s.BeltLength = variant.L;
  s.BeltWidth = variant.B;
  // Straight flanks at PHI to the groove's axis from a bottom BW wide.
  s.GrooveWidth = section.BW + 2 * section.HG * std::tan(section.Phi * std::numbers::pi / 180);
  s.GrooveDepth = section.HG;
  s.GrooveAngle = 2 * section.Phi;
  s.GrooveBottomRadius = section.RB;
  s.GrooveTopRadius = section.RT;
  s.Sigma = section.A2 / 2;
  s.ToothHeight = section.HT;
  s.BeltHeight = section.HS;
  s.BeltToothWidth = section.S;
  s.BeltToothAngle = section.Angle;
  s.BeltToothRootRadius = section.RR;
  s.BeltToothTipRadius = section.RA;
  s.Designation = IsoBeltDesignation;
  s.BeltSign = variant.Sign;
  return s;
}

std::string DriveDrawingFileName(double module, int zp) {
  return "drive_m" + FormatGeneral(module) + "_zp" + std::to_string(zp) + ".dxf";
}

void WriteDriveDrawing(const std::string& fileName, const TDriveSpec& spec) {
  const TWholeFileWrite result = WriteWholeFile(fileName, DriveDxf(BuildDriveModel(spec)));
  if (result.Outcome != TWholeFileWrite::Written) throw TProfileWriteError(fileName, WholeFileWriteError(fileName, result));
}
