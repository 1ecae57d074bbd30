#include "engine/CalcState.h"

#include <cstdint>

void TCalcState::ResetInputs() {
  reP1 = 0;
  reW1 = 0;
  reU = 0;
  inBeltType = 1;
  inRollersInside = 0;
  inRollerOutside = 0;
  reKd = 1.0;
  inZ1 = 0;
}

// Every field of every variant passes here. Its speed depended on where the linker put it (explore's
// whole space from 3 ms to 10 ms on one and the same code); at the start of a cache line it is fast
// wherever that is.
__attribute__((aligned(64))) double RoundDecimal(int digits, double x) {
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

const std::string& TCalcState::BeltTypeName(int profile) const {
  static const std::string none;
  return (profile == 1 || profile == 2) ? strBeltTypeNames[profile] : none;
}
