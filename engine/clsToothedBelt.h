#pragma once
// The toothed-belt drive calculation: module selection and drive parameters from the standard tables,
// the range checks of the standards, the preliminary geometry, the candidate belts and one variant at a time.
// The object never touches the calculation state; the dialogs copy inputs in and results out.
// Input errors go to the error box the object was made with (engine/ErrorMessage.h) and give false.
// A missing column or a malformed table throws TDbfError (engine/Dbf.h) to the caller.
// Each operation reads the tables once, at its start (engine/TableSnapshot.h), unless a session or
// a run holds a snapshot for it (UseTables, SetTables).
// Arithmetic runs in long double (the 80-bit extended type of x86, in every tree) and each result is
// rounded to double once, when it is stored, as the results have always been computed: double steps
// would move last digits of stored results and of the tooth counts rounded from them (ties to even).
#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <numbers>
#include <optional>
#include <string>
#include <utility>

#include "engine/CalcState.h"
#include "engine/ErrorMessage.h"
#include "engine/TableSnapshot.h"

// π to the full precision of the arithmetic's long double (3.1415926535897932385 where it has 64 bits
// of mantissa): the belt pitch is m·π in that precision wherever it is computed.
inline constexpr long double Pi = std::numbers::pi_v<long double>;
// A compiler whose long double is a double (or wider than x87's) would give other last digits.
static_assert(std::numeric_limits<long double>::digits == 64, "the calculation needs the 80-bit extended type");

// A tooth count from a number, as the object and the forms store one: nearest integer, ties to even,
// held in 16 bits. A count beyond them (a ratio of 0 makes the tooth limit infinite) takes the nearest
// end instead of wrapping around; no number gives 0.
std::uint16_t RoundCount(long double x);

// Why CalcVariant left a belt out.
enum class TVariantFault {
  None,
  NoCentreDistance,   // s^2 < 8 e^2, no positive centre distance, or none at which the belt closes
                      // around both pitch circles: the belt is too short for the pulleys
  NoUsefulTension,    // the centrifugal load takes all of the allowed tension
  NotFinite,          // a value came out infinite (no belt speed, no belt width)
};

// What SetInputData receives.
struct TBeltInput {
  TOwnerWindow OwnerWindow = 0;
  std::string TablesDir;          // folder of the tables, ending with its separator
  std::uint8_t Profile = 0;       // 1 trapezoidal, 2 semicircular
  double Power = 0;               // kW
  double Speed = 0;               // rpm of the small pulley
  double Ratio = 0;
  double Module = 0;              // mm; 0 while no module is chosen
  double Z1 = 0;                  // small-pulley teeth, rounded to the nearest integer, ties to even
  int RollersInside = 0;          // 0, 1, 2
  int RollerOutside = 0;          // 0, 1
  double Kd = 0;                  // load dynamic factor
};

// Slot numbers of the result record, as the dialogs use them.
namespace BeltSlot {
constexpr int Module = 0, Z1 = 1, Z1Min = 2, Z1Max = 3, RatioMax = 4, Z1Used = 5, D1 = 6, Z2 = 7, D2 = 8,
              CentreDist = 9, BeltLength = 10, Width = 11, Z0 = 12, WrapAngle = 13, BeltSpeed = 14, F0 = 15,
              Ft = 16, Fn = 17, B0 = 18, Da1 = 19, Da2 = 20, Df1 = 21, Df2 = 22, SH = 23, Gamma = 24;
// The fitter's numbers of the variant, at the exact centre distance: after the others.
constexpr int Span = 25, SpanFrequency = 26, TestDeflection = 27, DeflectionForce = 28, ShaftLoadAtRest = 29,
              ExactCentreDist = 30;
constexpr int Count = 31;
}  // namespace BeltSlot

// A snapshot of the result slots. Integer slots (1, 2, 3, 5, 7, 12) hold whole numbers.
struct TBeltResults {
  std::array<double, BeltSlot::Count> Values{};
  double operator[](int slot) const { return Values.at(static_cast<std::size_t>(slot)); }
  int AsInteger(int slot) const { return static_cast<int>(Values.at(static_cast<std::size_t>(slot))); }
};

// The belt section and the pulley groove of the module's profile row (mm, degrees).
struct TBeltSection {
  double S = 0, H = 0, HR = 0, Sigma = 0, Gamma = 0, SH = 0, HH = 0;
};

class TToothedBelt {
 public:
  // errorBox shows the input errors; without one they are only kept (GetMessageText).
  explicit TToothedBelt(TErrorBox errorBox = {}) : ErrorBox(std::move(errorBox)) {}
  // Another error box from now on (a copy keeps the box of the object copied until given its own).
  void SetErrorBox(TErrorBox errorBox) { ErrorBox = std::move(errorBox); }

  // Missing-file check of the tables in folder, then the rules the look-ups rely on (TableRules.h);
  // shows the message and gives false when a file is missing or a table breaks a rule.
  bool CheckTableFiles(const std::string& folder);
  // The same check over the five tables of a folder as read before.
  bool CheckTableFiles(const TTableSnapshot& tables);
  // CheckTableFiles, then keeps folder as the tables folder; on failure the old folder stays.
  bool SetTablesDir(const std::string& folder);
  // SetTablesDir over tables read before, which every later operation then looks up in (UseTables):
  // a run checks its tables and calculates over one reading of them.
  bool SetTables(std::shared_ptr<const TTableSnapshot> tables);
  void SetInputData(const TBeltInput& input);

  bool SelectModules();                 // recommended modules for the power and speed
  TarModule GetModules() const { return Modules; }
  void LoadDriveParams();               // drive parameters for the module and speed
  bool CheckInputRanges();              // shows the message of the first violated range
  // The tables hold belts of the trapezoidal profile only; for another one shows why and gives false.
  bool CheckProfile();
  // Profile row, range check, preliminary geometry. True when the module's profile row was found,
  // whatever the range check gave; the geometry is computed only for inputs within the ranges.
  // Another profile has no profile row: false, with the geometry cleared.
  bool PrepareDrive();
  bool SelectBeltTeeth();               // PrepareDrive, then the candidate belt tooth counts
  TarZp GetZpList() const { return ZpList; }
  // Full calculation of one variant. False when the belt cannot be built with these teeth (no real
  // centre distance, or no tension left beyond the centrifugal load): nothing changes then, and the
  // variant is to be left out.
  bool CalcVariant(std::uint16_t zp);
  TVariantFault GetVariantFault() const { return VariantFault; }   // of the last CalcVariant
  // After SelectBeltTeeth and CalcVariant on its candidates: true when at least one belt was built;
  // otherwise shows why the list holds no belt (with the figures and what to change) and gives false.
  bool CheckBeltsFound();
  TBeltResults GetResults() const;
  // The profile row as last read (PrepareDrive, SelectBeltTeeth): what the drawing of a drive needs.
  TBeltSection GetBeltSection() const { return {S, H, HR, Sigma, Gamma, SH, HH}; }

  // Value of a column of the first (edge 1) or last (edge 2) row as a float; 0 when the file is missing.
  static double ReadTableEdge(int edge, const std::string& column, const TTableCopy& table);

  // While a snapshot of the tables folder is in use, every operation looks up in it instead of
  // reading the tables (TBeltSession holds one for its steps); none: each operation reads its own.
  void UseTables(std::shared_ptr<const TTableSnapshot> tables) { Tables = std::move(tables); }
  const std::shared_ptr<const TTableSnapshot>& TablesInUse() const { return Tables; }
  // The five tables of the object's folder: the snapshot in use when it holds them, otherwise read now.
  std::shared_ptr<const TTableSnapshot> CurrentTables() const;
  const std::string& GetTablesDir() const { return TablesDir; }

  // For the tools and the tests.
  const std::string& GetMessageText() const { return MessageText; }
  double GetZpEstimate() const { return ZpEstimate; }
  double GetCz() const { return Cz; }
  double GetCr() const { return Cr; }
  double GetAllowedTension() const { return AllowedTension; }
  double GetUsefulTension() const { return UsefulTension; }

 private:
  class TOperation;
  const TTableCopy& Table(TStandardTable table) const { return (*Tables)[table]; }   // within an operation
  bool ReadProfileRow();
  double StandardWidth(double width) const;
  void ShowMessage() const;

  TErrorBox ErrorBox;

  // Inputs
  TOwnerWindow OwnerWindow = 0;
  std::string TablesDir;
  std::uint8_t Profile = 0;
  double Power = 0, Speed = 0, Ratio = 0;
  int RollersInside = 0, RollerOutside = 0;
  double Kd = 0, Module = 0;
  std::uint16_t Z1 = 0;

  // Limits
  double RatioMin = 0, RatioMax = 0;
  std::uint16_t Z1Min = 0, Z1Max = 0, Z2Max = 0, ZpMax = 0;

  // Drive and profile data
  double SpecTension = 0, MassCoef = 0, Lambda = 0, Sigma = 0, Gamma = 0, SH = 0, HH = 0;
  double S = 0, H = 0, HR = 0, BMin = 0, BMax = 0;
  std::uint16_t ZpMin = 0;

  TarModule Modules;
  TarZp ZpList;

  // Geometry and forces
  double Pitch = 0;
  std::uint16_t Z2 = 0;
  double D1 = 0, D2 = 0, CentreDist = 0, ZpEstimate = 0;
  std::uint16_t Zp = 0;
  double BeltLength = 0, WrapAngle = 0;
  std::uint16_t Z0 = 0;
  double Cz = 0, Cr = 0, AllowedTension = 0, BeltSpeed = 0, UsefulTension = 0, Ft = 0, Width = 0, B0 = 0, F0 = 0,
         Fn = 0, Delta1 = 0, Delta2 = 0, Da1 = 0, Da2 = 0, Df1 = 0, Df2 = 0;
  // At the exact centre distance, for setting the tension at installation: the free span (mm), its
  // natural frequency at F0 (Hz), the test deflection (mm) and the force giving it (N), the load on
  // the shafts from F0 alone (N).
  double Span = 0, SpanFrequency = 0, TestDeflection = 0, DeflectionForce = 0, ShaftLoadAtRest = 0,
         ExactCentreDist = 0;

  std::shared_ptr<const TTableSnapshot> Tables;

  std::string MessageText;
  TVariantFault VariantFault = TVariantFault::None;

  // Since the last SelectBeltTeeth: the belts built, and the best tension of those left out for want of it.
  struct TTensionShortfall {
    double Speed, Centrifugal, Allowed;   // m/s, N/mm, N/mm
  };
  std::size_t VariantsBuilt = 0;
  std::optional<TTensionShortfall> Shortfall;
};
