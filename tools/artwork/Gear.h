#pragma once
// The outline of a spur gear with involute teeth (pressure angle 20 degrees, addendum m,
// dedendum 1.25 m), as a closed polygon in pixels.
#include <utility>
#include <vector>

namespace artwork {

struct TGear {
  double CentreX, CentreY;
  double Module;          // pixels
  int Teeth;
  double Phase;           // angle of the centre line of the first tooth, radians (y down, clockwise)
  double PitchRadius() const { return Module * Teeth / 2; }
  double TipRadius() const { return PitchRadius() + Module; }
  double RootRadius() const { return PitchRadius() - 1.25 * Module; }
};

std::vector<std::pair<double, double>> GearOutline(const TGear& gear);

// The phase that sets a tooth gap of `driven` against the tooth of `driver` lying on the line
// of centres, so the two wheels mesh; `driver.Phase` is taken as given.
double MeshingPhase(const TGear& driver, const TGear& driven);

}  // namespace artwork
