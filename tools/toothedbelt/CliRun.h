#pragma once
// One calculation of the toothedbelt tool: the engine's steps in the dialogs' order, then the output.
#include <ostream>
#include <string>

#include "tools/toothedbelt/CliArgs.h"
#include "tools/toothedbelt/ExitCodes.h"

// tablesDir: ending with the path separator. Output and messages are UTF-8. With
// --standard iso, RunIsoCalc (IsoCalc.h) runs instead.
int RunCalc(const TCliOptions& options, const std::string& tablesDir, std::ostream& out, std::ostream& err);

// The drawing of a drive at a UTF-8 path; false, with the reason on err, when it cannot be written.
struct TDriveSpec;
bool WriteDrawingFile(const std::string& path, const TDriveSpec& spec, std::ostream& err);
// The 3D model of a drive, through the whole-file writer: a file that cannot be written keeps what it
// held.
bool WriteModelFile(const std::string& utf8Path, const TDriveSpec& spec, std::ostream& err);
