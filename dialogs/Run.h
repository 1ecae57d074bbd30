#pragma once
// One call of an entry point: the library's calculation state, the run's calculation object, the
// exchange file the run writes, and how it ended. host/run makes one per call and hands it to each
// form; the forms reach each other's results only through it.
#include <string>

#include "engine/CalcState.h"
#include "engine/clsToothedBelt.h"

class TRunWindow;

// An input error, as the calculation object shows its own: a message box of the run's windows.
void ShowInputError(TOwnerWindow owner, const std::string& text);

class TRun {
 public:
  // The calculation shows its input errors in a message box of the run's windows.
  explicit TRun(TCalcState& state);
  TRun(const TRun&) = delete;
  TRun& operator=(const TRun&) = delete;

  TCalcState& State;
  TToothedBelt Calculation;
  std::string ExchangeFileName;
  // Whether finishing also stores the inputs in the exchange file (a run of the host's path).
  bool SaveInputsToExchange = false;

  // The outcome: the engineer finished with a chosen variant, and the exchange file is complete.
  bool CalcFinished = false;
  bool ResultReady = false;

  // The end of a run with a result, the one place of its order: the exchange file written through
  // the run's window, then the result ready and the calculation finished. A write that fails throws
  // and leaves both unset, so the engineer can retry or go back.
  void Finish(TRunWindow& window);
};
