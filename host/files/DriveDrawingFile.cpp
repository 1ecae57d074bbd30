/*
 * Turns a calculated belt drive into a TDriveSpec and writes that spec as a DXF drawing or a STEP
 * model. Two converters fill the spec, one from the pulleys, variant and belt section of a
 * calculation, the other from an ISO drive and its variant; after that both kinds take the same
 * path. The drawing passes through BuildDriveModel and DriveDxf, the model through
 * BuildDriveSolids and DriveStep. Both end in WriteDriveFile, which turns a failed write into
 * TProfileWriteError.
 */
#include "host/files/DriveDrawingFile.h"

#include <cmath>
#include <numbers>

#include "host/files/ProfileFile.h"
#include "i18n/text/Dictionary.h"
#include "i18n/text/WholeFile.h"
#include "i18n/text/NumberText.h"
#include "engine/BeltGeometry.h"
#include "report/DxfWriter.h"
#include "report/StepWriter.h"

// TeethDrawn, the groove and tooth radii and BeltSign are not set here and keep the defaults of
// TDriveSpec; only IsoDriveSpecOf fills them.
TDriveSpec DriveSpecOf(const TBeltPulleys& pulleys, const TBeltVariant& variant, double module,
                       const TBeltSection& section) {
  TDriveSpec s;
  s.Small = {pulleys.Z1, pulleys.D1, variant.DA1, variant.DF1};
  s.Large = {pulleys.Z2, pulleys.D2, variant.DA2, variant.DF2};
  s.A = variant.A;
  s.Module = module;
  s.Pitch = pulleys.Pitch;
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
  s.ToothWidth = section.S;
  s.ToothAngle = section.Gamma;
  // The length handed over is tooth count times pitch, not variant.L. It reads s.Pitch, so it has
  // to stay below that assignment.
  s.ExactA = static_cast<double>(ExactCentreDistance(pulleys.D1, pulleys.D2, variant.ZP * s.Pitch));
  s.Designation = Translate(BeltDesignation);   // the drawing and the model show it as the edition words it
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
  // Phi runs from the groove's axis to one flank, so the full angle between the flanks is twice
  // that: 20 gives 40.
  s.GrooveAngle = 2 * section.Phi;
  s.GrooveBottomRadius = section.RB;
  s.GrooveTopRadius = section.RT;
  s.Sigma = section.A2 / 2;
  s.ToothHeight = section.HT;
  s.BeltHeight = section.HS;
  s.ToothWidth = section.S;
  s.ToothAngle = section.Angle;
  s.TeethDrawn = true;
  s.ToothRootRadius = section.RR;
  s.ToothTipRadius = section.RA;
  // The tables give no pulley width: the pulleys as wide as the belt.
  s.PulleyWidth = variant.B;
  // The cast makes the product long double, so that it is not first rounded to double where long
  // double is the wider type.
  s.ExactA = static_cast<double>(ExactCentreDistance(drive.D1, drive.D2, variant.ZB * static_cast<long double>(section.P)));
  s.Designation = IsoBeltDesignation;
  s.BeltSign = variant.Sign;
  return s;
}

namespace {

std::string DriveFileName(double module, int zp, const char* extension) {
  return "drive_m" + FormatGeneral(module) + "_zp" + std::to_string(zp) + extension;
}

void WriteDriveFile(const std::string& fileName, const std::string& bytes) {
  const TWholeFileWrite result = WriteWholeFile(fileName, bytes);
  if (result.Outcome != TWholeFileWrite::Written) throw TProfileWriteError(fileName, WholeFileWriteError(fileName, result));
}

}  // namespace

std::string DriveDrawingFileName(double module, int zp) { return DriveFileName(module, zp, ".dxf"); }
std::string DriveModelFileName(double module, int zp) { return DriveFileName(module, zp, ".step"); }

void WriteDriveDrawing(const std::string& fileName, const TDriveSpec& spec) {
  WriteDriveFile(fileName, DriveDxf(BuildDriveModel(spec)));
}

// Built is checked before DriveStep, so solids that failed to build never reach the STEP writer.
std::string DriveModelStep(const TDriveSpec& spec) {
  const TDriveSolids solids = BuildDriveSolids(spec);
  if (!solids.Built)
    throw TDriveModelError(Translate("Модель передачи не построена: ремень с этими размерами не входит в зацепление со шкивами."));
  return DriveStep(solids);
}

// The model text is complete before the write starts, so a TDriveModelError leaves an earlier file
// of that name as it was.
void WriteDriveModel(const std::string& fileName, const TDriveSpec& spec) { WriteDriveFile(fileName, DriveModelStep(spec)); }
