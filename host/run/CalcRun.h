#pragma once
// One modal calculation run above the host's window: the main window and the project form exist
// for its length. Errors are shown by the default error report and end the run without a result;
// nothing is thrown out of these functions. A call made while a run is in progress does nothing
// and gives no result. state: the library's calculation state, which the run reads and leaves
// behind for the next.
#include <exception>
#include <optional>
#include <string>

#include "engine/CalcState.h"
#include "i18n/text/Cp1251.h"
#include "ui/Types.h"

// The run of Run_ToothedBeltCalc: a finished calculation leaves "CalcData" at the default exchange path.
void RunCalc(TCalcState& state, ui::TWindowHandle hostWnd);

// The run of KeltRun_ToothedBeltCalc. hostPath: the host's path, blank for the default exchange
// path, else a former exchange or data file whose inputs start the run. Gives the exchange file's
// path when the run ended with a finished calculation; the path then fits MaxResultPathBytes.
std::optional<TCp1251Text> KeltRunCalc(TCalcState& state, ui::TWindowHandle hostWnd, const TCp1251Text& hostPath);

// Hands an error to the default error report, owned by the host's window while a run lasts.
void ShowRunError(std::exception_ptr error) noexcept;
