#pragma once
// The trapezoidal timing belts of ISO 5296 (MXL … XXH), rated by the method of ISO 5295, beside the
// OST belts of TToothedBelt: the drive of one section, then every standard length whose exact centre
// distance leaves the pulleys their clearance, each with the narrowest standard width that carries
// the design power. The steps look up in one reading of the ISO family's tables (TTableSnapshot::
// IsoAll) and give their result or the input error, as the steps of TBeltSession do; a malformed
// table throws TDbfError.
#include <optional>
#include <string>
#include <vector>

#include "engine/InputError.h"
#include "engine/TableSnapshot.h"

inline constexpr char IsoBeltDesignation[] = "ISO 5296";
// The rating formula holds up to this belt speed (6500 ft/min), m/s.
inline constexpr double IsoSpeedLimit = 33;

struct TIsoInput {
  std::string Section;       // the code: MXL, XL, L, H, XH, XXH
  double Power = 0;          // kW
  double Speed = 0;          // rpm of the small pulley
  double Ratio = 0;
  double Z1 = 0;             // rounded as TToothedBelt rounds it
  double Ka = 0;             // service factor, the load factor of the OST calculation
};

// A row of iso_sections as read (mm, degrees, N, kg/m).
struct TIsoSection {
  std::string Code;
  double P = 0, S = 0, HT = 0, Angle = 0, RR = 0, RA = 0, HS = 0, BS0 = 0, TA = 0, Mass = 0, A2 = 0;
  double BW = 0, HG = 0, Phi = 0, RB = 0, RT = 0;
};

// The drive before any belt, rounded to 3 decimals.
struct TIsoDrive {
  TIsoSection Section;
  int Z1 = 0, Z2 = 0, ZMin = 0;
  double D1 = 0, D2 = 0, DA1 = 0, DA2 = 0, V = 0, P0 = 0, PD = 0;
};

// One admissible belt, rounded to 3 decimals.
struct TIsoVariant {
  std::string Sign;        // "300H200": length code, section, width code
  int LCode = 0, ZB = 0, ZM = 0;
  double L = 0, A = 0, KZ = 0, B = 0;
  std::string WCode;
  double PR = 0, FT = 0;
  double Span = 0, Alfa = 0;   // free span between the tangent points; wrap angle on the small pulley
};

enum class TIsoFault {
  None,
  TooWide,          // even the widest standard width does not carry the design power
  NoToothInMesh,    // zm below 1
  TooFast,          // the belt speed is above IsoSpeedLimit
};

struct TIsoLeftOut {
  int LCode = 0, ZB = 0;
  TIsoFault Fault = TIsoFault::None;
};

struct TIsoBeltList {
  TIsoDrive Drive;
  std::vector<TIsoVariant> Variants;   // in the order of the length table
  std::vector<TIsoLeftOut> LeftOut;    // the candidates without a belt, in that order
  // False when no length has a belt: NoBelt says why.
  bool BeltFound = false;
  TInputError NoBelt;
};

// The four tables there, then the rules the look-ups rely on; none, or the error naming the missing
// files or the broken rules (Range Tables). The other steps take tables that passed it.
std::optional<TInputError> IsoTablesFault(const TTableSnapshot& tables);
// The sections in the table's order (held by tables).
const std::vector<std::string>& IsoSections(const TTableSnapshot& tables);
// The fewest teeth of the small pulley of the section at speed (rpm); none when the section is not in
// the table or the speed is above its last band.
std::optional<int> IsoZMin(const TTableSnapshot& tables, const std::string& section, double speed);
// The drive and every candidate length; or, before any, the first range the input breaks: section,
// speed band, fewest teeth, ratio, service factor.
TStepResult<TIsoBeltList> IsoBelts(const TTableSnapshot& tables, const TIsoInput& input);

// A left-out candidate's reason, in the tool's words.
const char* IsoFaultText(TIsoFault fault);
