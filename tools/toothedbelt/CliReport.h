#pragma once
// The result sheet of the calculation state, written to a file for a user without a screen.
#include <ostream>
#include <string>

// Paths are UTF-8; programDir holds the template (Forms/Report/ToothedBelt.frf) and the PDF writer.
// Gives false, with the reason on err, when the sheet could not be written.
// templateDir: the folder below which Forms/Report/ToothedBelt.frf stands (the program's, or its
// edition's); the PDF writer is the module in programDir.
bool WriteReportFile(const std::string& programDir, const std::string& templateDir, const std::string& reportPath,
                     std::ostream& err);
