#pragma once
// The trapezoidal timing belts of ISO 5296 (MXL … XXH), rated by the method of ISO 5295, beside the
// OST belts of TToothedBelt: the drive of one section, then every standard length whose exact centre
// distance leaves the pulleys their clearance, each with the narrowest standard width that carries
// the design power. The tables are the ISO family's (engine/TableSchema.h); input errors go to the
// error box as with TToothedBelt, and a malformed table throws TDbfError.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/ErrorMessage.h"
#include "engine/TableSnapshot.h"

inline constexpr char IsoBeltDesignation[] = "ISO 5296";
// The rating formula holds up to this belt speed (6500 ft/min), m/s.
inline constexpr double IsoSpeedLimit = 33;

struct TIsoInput {
  TOwnerWindow OwnerWindow = 0;
  std::string TablesDir;     // ending with its separator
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
  bool BeltFound = false;              // false: the object has shown why
};

class TIsoBelt {
 public:
  explicit TIsoBelt(TErrorBox errorBox = {}) : ErrorBox(std::move(errorBox)) {}
  void SetErrorBox(TErrorBox errorBox) { ErrorBox = std::move(errorBox); }

  // The four ISO tables in folder: the missing ones, then the rules the look-ups rely on; shows the
  // message and gives false when one is missing or breaks a rule.
  bool CheckTableFiles(const std::string& folder);
  // The same over tables read before, for a run that then looks up in them (UseTables).
  bool CheckTableFiles(const TTableSnapshot& tables);
  void SetInputData(const TIsoInput& input);
  // Until reset with none, the look-ups read these tables (of the input's folder) instead of their own.
  void UseTables(std::shared_ptr<const TTableSnapshot> tables) { Tables = std::move(tables); }

  // The sections in the table's order.
  std::vector<std::string> Sections();
  // The fewest teeth of the small pulley of the section at the input's speed; none when the section
  // is not in the table or the speed is above its last band.
  std::optional<int> ZMinOf(const std::string& section);
  // Section, speed band, fewest teeth, ratio and service factor; shows the first fault.
  bool CheckInputRanges();
  // CheckInputRanges, then the drive and every candidate length; none when a range is violated.
  std::optional<TIsoBeltList> ListBelts();

  const std::string& GetMessageText() const { return MessageText; }

 private:
  std::shared_ptr<const TTableSnapshot> TablesNow() const;
  bool Refuse(std::string text);
  void ShowMessage() const;

  TErrorBox ErrorBox;
  TIsoInput Input;
  std::uint16_t Z1 = 0;
  std::shared_ptr<const TTableSnapshot> Tables;
  std::string MessageText;
};

// A left-out candidate's reason, in the tool's words.
const char* IsoFaultText(TIsoFault fault);
