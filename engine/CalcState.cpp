#include "engine/CalcState.h"

#include <cstdint>

std::string strModuleDir;
std::string strDataFileName;
std::string strSubjectCalc;
TToothedBelt* ToothedBelt = nullptr;
std::array<std::string, 3> strBeltTypeNames = {"", "трапецеидальный", "полукруглый"};

std::uint8_t inBeltType = 0;
double reP1 = 0, reW1 = 0, reU = 0;
std::uint8_t inRollersInside = 0, inRollerOutside = 0;
double reKd = 0;
std::uint16_t inZ1 = 0;
double reW2 = 0;

TarModule arModules;
double reM = 0, reP = 0;

TarZp arZp;
std::uint16_t inZ2 = 0;
double reD1 = 0, reD2 = 0, reSH = 0, reGAMMA = 0;

std::string strBeltSign;
std::uint16_t inZp = 0, inZ0 = 0;
std::uint16_t inBBeyond = 0;
double reA = 0, reLp = 0, reB = 0, reAlfa = 0, reV = 0, reF0 = 0, reFt = 0, reFn = 0, reB0 = 0,
       reDa1 = 0, reDa2 = 0, reDf1 = 0, reDf2 = 0;
double reSpan = 0, reFreq = 0, reDefl = 0, reFdef = 0, reFr0 = 0, reAex = 0;

void ResetInputs() {
  reP1 = 0;
  reW1 = 0;
  reU = 0;
  inBeltType = 1;
  inRollersInside = 0;
  inRollerOutside = 0;
  reKd = 1.0;
  inZ1 = 0;
}

double RoundDecimal(int digits, double x) {
  std::int64_t factor = 1;
  for (int i = 0; i < digits; ++i) factor *= 10;
  // Extended precision for the products, as the stored double t is judged.
  const double t = static_cast<double>(static_cast<long double>(x) * factor * 100);
  // Beyond the 64-bit range a double has no such decimals left to round; NaN and infinity stay.
  constexpr double Int64Bound = 9223372036854775808.0;   // 2^63
  if (!(t >= -Int64Bound && t < Int64Bound)) return x;
  std::int64_t q = static_cast<std::int64_t>(static_cast<long double>(static_cast<std::int64_t>(t)) / 100);
  const int r = static_cast<int>(static_cast<long double>(t) - static_cast<long double>(q) * 100);
  if (r >= 50) ++q;
  if (r <= -50) --q;
  // Divided in extended precision: a q beyond 2^53 keeps its digits until the one final rounding.
  return static_cast<double>(static_cast<long double>(q) / factor);
}

double LargePulleySpeed(double speed, double ratio) { return ratio == 0 ? 0 : speed / ratio; }

const std::string& BeltTypeName(int profile) {
  static const std::string none;
  return (profile == 1 || profile == 2) ? strBeltTypeNames[profile] : none;
}
