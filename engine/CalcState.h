#pragma once
// The calculation state: inputs, lists and the chosen belt. One object per loaded library, zero at
// load; it outlives the runs, and only ResetInputs (a new calculation) resets a part of it. It is
// handed to whoever reads or writes it: the forms, the data and exchange files, the read-data view
// and the report's values.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

using TarModule = std::vector<double>;        // module values, mm
using TarZp = std::vector<std::uint8_t>;      // belt tooth counts

struct TCalcState {
  // Whole run
  std::string strModuleDir;                   // library folder, ending with a backslash
  std::string strDataFileName;
  std::string strSubjectCalc;                 // lines separated by CR LF
  std::array<std::string, 3> strBeltTypeNames = {"", "трапецеидальный", "полукруглый"};   // index 1..2

  // Inputs
  std::uint8_t inBeltType = 0;
  double reP1 = 0, reW1 = 0, reU = 0;
  std::uint8_t inRollersInside = 0, inRollerOutside = 0;
  double reKd = 0;
  std::uint16_t inZ1 = 0;
  double reW2 = 0;

  // Module choice
  TarModule arModules;
  double reM = 0, reP = 0;

  // Pulley data and candidates
  TarZp arZp;
  std::uint16_t inZ2 = 0;
  double reD1 = 0, reD2 = 0, reSH = 0, reGAMMA = 0;

  // Chosen belt variant
  std::string strBeltSign;
  std::uint16_t inZp = 0, inZ0 = 0;
  // 1 when the chosen belt is wider than the largest standard width (kept as computed), else 0.
  std::uint16_t inBBeyond = 0;
  double reA = 0, reLp = 0, reB = 0, reAlfa = 0, reV = 0, reF0 = 0, reFt = 0, reFn = 0, reB0 = 0, reDa1 = 0,
         reDa2 = 0, reDf1 = 0, reDf2 = 0;
  // and its numbers for the fitter: free span, its frequency, test deflection and force, shaft load at
  // rest, exact centre distance (the report reads them; neither file holds them)
  double reSpan = 0, reFreq = 0, reDefl = 0, reFdef = 0, reFr0 = 0, reAex = 0;

  // Reset for a new calculation: the inputs only, results stay.
  void ResetInputs();
  // The profile name for a profile number; empty text outside 1..2.
  const std::string& BeltTypeName(int profile) const;
};

// Half away from zero, judging only the two decimals after the last kept one.
double RoundDecimal(int digits, double x);

// The speed of the large pulley (reW2) from the small one's and the ratio; a ratio of 0 (none
// entered yet) leaves it unknown, shown as 0.
double LargePulleySpeed(double speed, double ratio);
