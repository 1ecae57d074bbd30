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

// The drive before any variant: its module and the belt's pitch (unrounded), the pulleys (diameters
// rounded to 3 decimals), the SH and GAMMA of the module's profile row as read, and the limits of
// the drive row.
struct TBeltPulleys {
  double Module = 0, Pitch = 0;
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
  // False when no belt was built: the object has shown why, and NoBelt says it.
  bool BeltFound = false;
  TInputError NoBelt;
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

  // SelectModules, then GetModules: the recommended modules, or the input error the object showed
  // (the power or the speed outside the module table; an error without a message when it found
  // no module otherwise).
  TStepResult<TarModule> SelectModules();
  // The drive of the inputs' module and tooth count: LoadDriveParams, CheckInputRanges and, when
  // they pass, ListBelts; or the range the inputs break, as the object showed it.
  TStepResult<TBeltList> DriveBelts();
  // The chosen module's list, after LoadDriveParams and a passed CheckInputRanges: SelectBeltTeeth,
  // GetZpList, GetResults; CalcVariant and GetResults for each candidate in turn; CheckBeltsFound.
  TBeltList ListBelts();

 private:
  // The error the object showed since it had shown errorsBefore; none shown: an empty one.
  TInputError ErrorSince(int errorsBefore) const;
  // The largest width of the series; a belt wider than it is kept as computed (infinite without a series).
  double WidestStandardWidth() const;

  TToothedBelt& Belt;
  std::shared_ptr<const TTableSnapshot> Previous;   // the object's tables before the session
};

// The inputs of a calculation into the state's input fields, as the project form's edits store
// them (the large pulley's speed with them); the tool stores its options so.
void StoreInputs(TCalcState& state, const TBeltInput& input);
// The module chosen, and its pitch m·π unrounded.
void StoreModule(TCalcState& state, double module);
// What the variant table stores in the calculation state when it is built: the pulleys.
void StorePulleys(TCalcState& state, const TBeltPulleys& pulleys);
// The chosen belt into the state's chosen-variant fields, as stored (already rounded).
void StoreChosenVariant(TCalcState& state, const std::string& designation, const TBeltVariant& variant);
