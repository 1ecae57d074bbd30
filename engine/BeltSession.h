#pragma once
// The calculation's order over a TToothedBelt, written once for the dialogs and the tool: the modules
// for the power and speed, then the candidate belts of the chosen module and every variant, rounded as
// the variant table stores them, with the reason for each belt left out. The steps act on the inputs
// last handed to the object (SetInputData); the object still shows its own messages.
//
// A session reads the tables once. While it lives, every operation of the object (its steps, and
// what the caller asks of the object in between, such as LoadDriveParams or CheckInputRanges) looks
// up in one snapshot of the object's tables folder; when it ends, the object reads per operation
// again. Many calculations of one drive (other modules, other tooth counts) can share one snapshot:
//
//     const auto tables = TTableSnapshot::Read(folder);   // folder ending with its separator
//     for (each module and Z1) {
//       TToothedBelt belt;
//       belt.SetInputData(input);                          // input.TablesDir == folder
//       TBeltSession session(belt, tables);
//       ... session.SelectModules(), belt.LoadDriveParams(), session.ListBelts() ...
//     }
//
// The snapshot is only read, so sessions on several threads may share it (each with its own object).
// A snapshot of another folder than the object's is not used: the object then reads its own.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/VariantFields.h"
#include "engine/clsToothedBelt.h"

// The designation of every belt the tables hold.
inline constexpr char BeltDesignation[] = "ОСТ 38 05114-76";

// The drive before any variant: the pulleys (diameters rounded to 3 decimals), the SH and GAMMA of
// the module's profile row as read, and the limits of the drive row.
struct TBeltPulleys {
  int Z1 = 0, Z2 = 0;
  double D1 = 0, D2 = 0;
  double SH = 0, Gamma = 0;
  int Z1Min = 0, Z1Max = 0;
  double RatioMax = 0;
};

// A candidate tooth count the object could not build a belt with, and why.
struct TLeftOutBelt {
  int Zp = 0;
  TVariantFault Fault = TVariantFault::None;
};

struct TBeltList {
  TarZp Candidates;                     // in the order of the tooth-count table
  TBeltPulleys Pulleys;
  std::vector<TBeltVariant> Variants;   // the candidates built, in candidate order
  std::vector<TLeftOutBelt> LeftOut;    // the others, in candidate order
  // False when no belt was built: the object has shown why.
  bool BeltFound = false;
};

class TBeltSession {
 public:
  // Looks up in the object's tables (CurrentTables): those the run holds, or read now for this session.
  explicit TBeltSession(TToothedBelt& belt);
  // Looks up in tables read before.
  TBeltSession(TToothedBelt& belt, std::shared_ptr<const TTableSnapshot> tables);
  ~TBeltSession();
  TBeltSession(const TBeltSession&) = delete;
  TBeltSession& operator=(const TBeltSession&) = delete;

  // SelectModules, then GetModules: the recommended modules, none when the object found none (it
  // shows why when the power or the speed is outside the module table).
  std::optional<TarModule> SelectModules();
  // The chosen module's list, after LoadDriveParams and a passed CheckInputRanges: SelectBeltTeeth,
  // GetZpList, GetResults; CalcVariant and GetResults for each candidate in turn; CheckBeltsFound.
  TBeltList ListBelts();

 private:
  // The largest width of the series; a belt wider than it is kept as computed (infinite without a series).
  double WidestStandardWidth() const;

  TToothedBelt& Belt;
  std::shared_ptr<const TTableSnapshot> Previous;   // the object's tables before the session
};

// What the variant table stores in the calculation state when it is built: the pulleys.
void StorePulleys(const TBeltPulleys& pulleys);
// The chosen belt into the state's chosen-variant fields, as stored (already rounded).
void StoreChosenVariant(const std::string& designation, const TBeltVariant& variant);
