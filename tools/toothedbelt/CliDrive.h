#pragma once
// The steps that calc and explore share, so that a row of explore is the drive calc would give.
#include <memory>
#include <ostream>
#include <string>

#include "engine/BeltSession.h"
#include "tools/toothedbelt/CliArgs.h"
#include "tools/toothedbelt/ExitCodes.h"

// The object's inputs from the command line; tablesDir with its separator. The module
// is left 0 (none chosen yet), the tooth count is the one given (0 for explore).
TBeltInput CliInput(const TCliOptions& options, const std::string& tablesDir);

// Hands input to the object, then the tables folder (read here, once: the object keeps looking up in
// what was checked), the profile and the modules for the power and speed. Code is ExitDone with the
// modules, or the exit code of the step that failed with the error it gave.
struct TCliStart {
  int Code = 0;
  TarModule Modules;
  TInputError Error;
};
TCliStart StartCalc(TToothedBelt& belt, const TBeltInput& input);

// The drive of input's module and tooth count after StartCalc: the drive parameters, the range checks
// and, when they pass, every belt, in one session over tables (the object's when none are given); or
// the range that is violated.
TStepResult<TBeltList> CalcDrive(TToothedBelt& belt, const TBeltInput& input,
                                 std::shared_ptr<const TTableSnapshot> tables = nullptr);

// A step's error on err, in UTF-8; one without a message is a start that found no module.
void PrintInputError(const TInputError& error, std::ostream& err);
