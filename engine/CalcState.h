#pragma once
// Process-wide state of the current calculation: inputs, lists and the chosen belt.
// Every dialog reads and writes these fields directly; they outlive a run.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TToothedBelt;

using TarModule = std::vector<double>;        // module values, mm
using TarZp = std::vector<std::uint8_t>;      // belt tooth counts

// Whole run
extern std::string strModuleDir;              // library folder, ending with a backslash
extern std::string strDataFileName;
extern std::string strSubjectCalc;            // lines separated by CR LF
extern TToothedBelt* ToothedBelt;             // owned by the project form
extern std::array<std::string, 3> strBeltTypeNames;  // index 1..2

// Inputs
extern std::uint8_t inBeltType;
extern double reP1, reW1, reU;
extern std::uint8_t inRollersInside, inRollerOutside;
extern double reKd;
extern std::uint16_t inZ1;
extern double reW2;

// Module choice
extern TarModule arModules;
extern double reM, reP;

// Pulley data and candidates
extern TarZp arZp;
extern std::uint16_t inZ2;
extern double reD1, reD2, reSH, reGAMMA;

// Chosen belt variant
extern std::string strBeltSign;
extern std::uint16_t inZp, inZ0;
// 1 when the chosen belt is wider than the largest standard width (kept as computed), else 0.
extern std::uint16_t inBBeyond;
extern double reA, reLp, reB, reAlfa, reV, reF0, reFt, reFn, reB0, reDa1, reDa2, reDf1, reDf2;
// and its numbers for the fitter: free span, its frequency, test deflection and force, shaft load at
// rest, exact centre distance (the report reads them; neither file holds them)
extern double reSpan, reFreq, reDefl, reFdef, reFr0, reAex;

// Reset for a new calculation: the inputs only, results stay.
void ResetInputs();

// Half away from zero, judging only the two decimals after the last kept one.
double RoundDecimal(int digits, double x);

// The speed of the large pulley (reW2) from the small one's and the ratio; a ratio of 0 (none
// entered yet) leaves it unknown, shown as 0.
double LargePulleySpeed(double speed, double ratio);

// The profile name for a profile number; empty text outside 1..2.
const std::string& BeltTypeName(int profile);
