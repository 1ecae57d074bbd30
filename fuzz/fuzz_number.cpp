// Number texts as they come from files and edits: ParseFloat and ParseInt never fail, and what
// they read comes back unchanged through the project's own number formats.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "i18n/text/NumberText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);

  const std::int32_t n = ParseInt(text);
  if (ParseInt(FormatInt(0, n)) != n) std::abort();

  const double x = ParseFloat(text);
  if (!std::isfinite(x)) std::abort();
  // 15 significant digits: within a few units of the 15th (subnormal values carry fewer).
  const double back = ParseFloat(FormatGeneral(x));
  if ((std::isnormal(x) || x == 0) && std::fabs(back - x) > std::fabs(x) * 1e-14) std::abort();
  (void)StripZeros(FormatFixed(12, 3, x));
  (void)TrimText(text);
  return 0;
}
