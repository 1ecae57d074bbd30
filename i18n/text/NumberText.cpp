/*
 * Turns numbers into text and text into numbers without the C locale, resting on to_chars and
 * from_chars. The formatters take decimal digits from to_chars and do their own rounding or layout
 * on the characters. The lenient readers ParseFloat and ParseInt skip leading spaces and answer 0
 * for what they cannot read, while ReadPlainNumber is strict and reports failure. It shares
 * SplitNumber with DecimalPlaces, so both accept exactly the same syntax. Nothing is kept between
 * calls.
 */
#include "i18n/text/NumberText.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

constexpr std::size_t ScratchSize = NumberScratchSize;

std::string Scratch(const std::string& text) { return text.substr(0, ScratchSize); }

bool IsBlankOrUnprintable(char ch) { return ch == ' ' || !IsPrintable(ch); }

bool IsDigit(char ch) { return ch >= '0' && ch <= '9'; }

int HexValue(char ch) {
  if (IsDigit(ch)) return ch - '0';
  if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
  if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
  return -1;
}

// Pads with spaces up to the width, held to 0..255. A text longer than the width is kept whole, up
// to the scratch size.
std::string PadLeft(std::string text, int width) {
  const auto field = static_cast<std::size_t>(std::clamp(width, 0, static_cast<int>(ScratchSize)));
  if (text.size() < field) text.insert(0, field - text.size(), ' ');
  return Scratch(text);
}

// Exact decimal expansion of a finite double: every digit of its binary value.
std::string ExactFixed(double x) {
  // The longest result has 309 digits before the point and 1074 after it, 1384 characters with the
  // point, so the buffer is large enough. 1074 decimals are what the smallest double needs, so
  // to_chars has nothing to round.
  std::array<char, 1500> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), x, std::chars_format::fixed, 1074);
  return std::string(buffer.data(), result.ptr);
}

// Increments a string of decimal digits (and at most one point) by one unit in its last place.
void CarryUp(std::string& digits) {
  // Goes from the last digit to the left while nines turn into zeros: "9.9" becomes "10.0", the
  // leading 1 being inserted once the digits run out.
  for (auto i = digits.size(); i-- > 0;) {
    if (digits[i] == '.') continue;
    if (digits[i] != '9') {
      ++digits[i];
      return;
    }
    digits[i] = '0';
  }
  digits.insert(0, 1, '1');
}

}  // namespace

bool IsPrintable(char ch) {
  const auto code = static_cast<unsigned char>(ch);
  return (code >= 32 && code <= 126) || code >= 192;
}

std::string TrimLeftText(const std::string& text) {
  std::string s = Scratch(text);
  const auto first = std::find_if_not(s.begin(), s.end(), IsBlankOrUnprintable);
  return std::string(first, s.end());
}

std::string TrimRightText(const std::string& text) {
  std::string s = Scratch(text);
  const auto last = std::find_if_not(s.rbegin(), s.rend(), IsBlankOrUnprintable);
  return std::string(s.begin(), last.base());
}

// The right end goes first, so both steps work on the same first 255 characters.
std::string TrimText(const std::string& text) { return TrimLeftText(TrimRightText(text)); }

// Zeros are dropped only after a point, so "100" stays as it is while "12.500" gives "12,5" and
// "3.000" gives "3".
std::string StripZeros(const std::string& text) {
  std::string s = Scratch(text);
  while (!s.empty() && s.back() == ' ') s.pop_back();
  const auto point = s.find('.');
  if (point != std::string::npos) {
    while (!s.empty() && s.back() == '0') s.pop_back();
    // The point is still there, because the loop over zeros stops at it at the latest. If it has
    // become the last character, no decimals are left and it goes too.
    s[point] = ',';
    if (s.back() == ',') s.pop_back();
  }
  return TrimLeftText(s);
}

// Half away from zero on the exact binary value, so 0.125 with 2 decimals gives 0.13.
std::string FormatFixed(int width, int decimals, double x) {
  // ExactFixed gives 1074 decimals and at most 255 are kept, so the digit that decides the
  // rounding always exists.
  decimals = std::clamp(decimals, 0, static_cast<int>(ScratchSize));
  std::string text;
  if (!std::isfinite(x)) {
    text = std::isnan(x) ? "Nan" : (x > 0 ? "Inf" : "-Inf");
  } else {
    const bool negative = std::signbit(x);
    std::string digits = ExactFixed(std::fabs(x));
    const auto point = digits.find('.');
    // The number of characters to keep. For 0.125 with 2 decimals the point is at 1 and keep is 1
    // + 1 + 2 = 4, so "0.12" stays and the '5' at index 4 rounds it up to "0.13".
    const auto keep = decimals == 0 ? point : point + 1 + static_cast<std::size_t>(decimals);
    // Without decimals the cut falls on the point itself, so the deciding digit lies one further:
    // 2.5 has keep 1, looks at index 2, finds '5' and gives "3".
    const bool up = keep + (decimals == 0 ? 1 : 0) < digits.size() && digits[keep + (decimals == 0 ? 1 : 0)] >= '5';
    digits.resize(keep);
    if (up) CarryUp(digits);
    // A negative value that rounds to nothing loses its sign: -0.001 with 2 decimals gives "0.00".
    const bool zero = digits.find_first_not_of("0.") == std::string::npos;
    text = (negative && !zero ? "-" : "") + digits;
  }
  return PadLeft(text, width);
}

std::string FormatInt(int width, std::int32_t n) { return PadLeft(std::to_string(n), width); }

std::string FormatGeneral(double x, char separator) {
  if (std::isnan(x)) return "NAN";
  if (std::isinf(x)) return x > 0 ? "INF" : "-INF";
  // Also takes negative zero, which thus has no sign.
  if (x == 0) return "0";
  constexpr int Precision = 15;
  std::array<char, 64> buffer{};
  // One digit before the point and 14 after it make 15 significant ones. The exponent is read
  // after this rounding, so 999999999999999.9 becomes 1.00000000000000e+15 and is written as
  // "1E15".
  const auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), x, std::chars_format::scientific,
                                 Precision - 1).ptr;
  const std::string sci(buffer.data(), end);           // [-]d.dddddddddddddde[+-]xx
  const auto e = sci.find('e');
  const int exponent = std::atoi(sci.c_str() + e + 1);
  const bool negative = sci[0] == '-';
  std::string mantissa;
  // Collects the digits alone, without sign and point; their place is given by the exponent from
  // here on.
  for (char ch : sci.substr(0, e))
    if (IsDigit(ch)) mantissa += ch;
  while (mantissa.size() > 1 && mantissa.back() == '0') mantissa.pop_back();

  std::string text;
  if (exponent >= Precision || exponent < -5) {
    text = mantissa.substr(0, 1);
    if (mantissa.size() > 1) text += separator + mantissa.substr(1);
    text += 'E';
    text += std::to_string(exponent);
  } else if (exponent < 0) {
    // For 0.00012 the exponent is -4 and the mantissa "12": three zeros follow the separator,
    // giving "0.00012".
    text = "0" + std::string(1, separator) + std::string(static_cast<std::size_t>(-exponent - 1), '0') + mantissa;
  } else {
    // The exponent plus one is the count of digits before the separator. 1500 has mantissa "15"
    // and whole 4, so two zeros are added; 12.5 has "125" and whole 2, so it is split after "12".
    const auto whole = static_cast<std::size_t>(exponent) + 1;
    if (mantissa.size() <= whole) {
      text = mantissa + std::string(whole - mantissa.size(), '0');
    } else {
      text = mantissa.substr(0, whole) + separator + mantissa.substr(whole);
    }
  }
  return (negative ? "-" : "") + text;
}

char SystemDecimalSeparator() {
#ifdef _WIN32
  wchar_t separator[4] = {};
  // Only a separator within ASCII fits into one char in any encoding; otherwise, or if the call
  // fails, the point is used.
  if (GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, separator, 4) > 0 && separator[0] > 0 && separator[0] < 128)
    return static_cast<char>(separator[0]);
#endif
  return '.';
}

// Spaces may stand before the number but not after it, and the whole rest must be a number: "12 "
// and "1.2.3" give 0. A caller cannot tell such a text from a real zero.
double ParseFloat(const std::string& text) {
  std::size_t i = text.find_first_not_of(' ');
  if (i == std::string::npos) return 0;
  bool negative = false;
  if (text[i] == '+' || text[i] == '-') negative = text[i++] == '-';
  const std::size_t start = i;
  bool point = false, digits = false;
  for (; i < text.size() && (IsDigit(text[i]) || (text[i] == '.' && !point)); ++i) {
    if (text[i] == '.') point = true; else digits = true;
  }
  const std::size_t mantissaEnd = i;
  if (!digits) return 0;   // a lone point or no number at all
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    const std::size_t expStart = i;
    while (i < text.size() && IsDigit(text[i])) ++i;
    if (i == expStart) return 0;
  }
  if (i != text.size()) return 0;
  // from_chars takes neither a sign nor an exponent sign "+"; it reads the rest without locale.
  std::string plain = text.substr(start, mantissaEnd - start);
  // Completes a bare point on either side, ".5" to "0.5" and "5." to "5". For "-.5e+3" the text
  // passed on is "0.5e3", and the sign is put back at the end for -500.
  if (plain.front() == '.') plain.insert(0, 1, '0');
  if (plain.back() == '.') plain.pop_back();
  // Anything after the mantissa is an exponent with at least one digit, as the checks above have
  // returned for all else.
  if (mantissaEnd < text.size()) {
    std::string exponent = text.substr(mantissaEnd + 1);
    if (exponent.front() == '+') exponent.erase(0, 1);
    plain += "e" + exponent;
  }
  double value = 0;
  const auto result = std::from_chars(plain.data(), plain.data() + plain.size(), value);
  if (result.ec == std::errc::result_out_of_range) {
    // Underflow reads as 0; a value beyond the double range is not a number we can hold.
    return 0;
  }
  if (result.ec != std::errc() || result.ptr != plain.data() + plain.size()) return 0;
  return negative ? -value : value;
}

namespace {

// Where the parts of a number of the one syntax lie; false when the text is not one.
struct TNumberParts {
  std::string_view Integer, Fraction, Exponent;   // digits; Exponent with its sign
  bool Negative = false;
};

// The parts are views into the text, so they are valid only as long as it is. On false some of
// them may already be filled and must not be used. An exponent letter without digits, as in "5e",
// fails the whole text.
bool SplitNumber(std::string_view text, TNumberParts& parts) {
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) parts.Negative = text[i++] == '-';
  const std::size_t integerStart = i;
  while (i < text.size() && IsDigit(text[i])) ++i;
  parts.Integer = text.substr(integerStart, i - integerStart);
  if (i < text.size() && text[i] == '.') {
    const std::size_t fractionStart = ++i;
    while (i < text.size() && IsDigit(text[i])) ++i;
    parts.Fraction = text.substr(fractionStart, i - fractionStart);
  }
  if (parts.Integer.empty() && parts.Fraction.empty()) return false;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    const std::size_t exponentStart = ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    const std::size_t digitsStart = i;
    while (i < text.size() && IsDigit(text[i])) ++i;
    if (i == digitsStart) return false;
    parts.Exponent = text.substr(exponentStart, i - exponentStart);
  }
  return i == text.size();
}

}  // namespace

// On false the value is left as it was.
bool ReadPlainNumber(std::string_view text, double& value) {
  TNumberParts parts;
  if (!SplitNumber(text, parts)) return false;
  // from_chars takes neither a sign "+" nor a bare point; it reads the rest without locale.
  std::string plain = std::string(parts.Integer.empty() ? "0" : parts.Integer);
  if (!parts.Fraction.empty()) plain += "." + std::string(parts.Fraction);
  if (!parts.Exponent.empty()) plain += "e" + std::string(parts.Exponent.front() == '+' ? parts.Exponent.substr(1) : parts.Exponent);
  double read = 0;
  const auto result = std::from_chars(plain.data(), plain.data() + plain.size(), read);
  if (result.ec != std::errc() || result.ptr != plain.data() + plain.size() || !std::isfinite(read)) return false;
  value = parts.Negative ? -read : read;
  return true;
}

// Works on the digits as text, so no binary rounding enters. A text that is no number also gives
// 0, so only ReadPlainNumber tells whether it is one.
std::size_t DecimalPlaces(std::string_view number) {
  TNumberParts parts;
  if (!SplitNumber(number, parts)) return 0;
  std::string digits = std::string(parts.Integer) + std::string(parts.Fraction);
  // The exponent, held within a range far beyond any field: more decimals than that are too many anyway.
  long long exponent = 0;
  std::string_view e = parts.Exponent;
  const bool negative = !e.empty() && e.front() == '-';
  if (!e.empty() && (e.front() == '-' || e.front() == '+')) e.remove_prefix(1);
  // The cap is applied at each digit, so an exponent of any length cannot overflow.
  for (const char ch : e) exponent = std::min(exponent * 10 + (ch - '0'), 1000000LL);
  if (negative) exponent = -exponent;
  // "175e-1" has no fraction and exponent -1, which gives 0 + 1 = 1 place; "25e2" gives -2,
  // returned as 0.
  long long places = static_cast<long long>(parts.Fraction.size()) - exponent;
  // A last zero that lies behind the point needs no place: "2.50" has digits "250" and 2 places,
  // and dropping one zero leaves 1.
  while (!digits.empty() && digits.back() == '0' && places > 0) {
    digits.pop_back();
    --places;
  }
  // Zero needs no decimals, whatever its exponent.
  if (digits.find_first_not_of('0') == std::string::npos) return 0;
  return places > 0 ? static_cast<std::size_t>(places) : 0;
}

std::int32_t ParseInt(const std::string& text) {
  std::size_t i = text.find_first_not_of(' ');
  if (i == std::string::npos) return 0;
  bool negative = false;
  if (text[i] == '+' || text[i] == '-') negative = text[i++] == '-';
  int base = 10;
  // Hexadecimal is marked by "$", "x" or "0x", after the sign if there is one: "-$10" gives -16. A
  // mark with no digits behind it gives 0.
  if (i < text.size() && (text[i] == '$' || text[i] == 'x' || text[i] == 'X')) {
    base = 16;
    ++i;
  } else if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
    base = 16;
    i += 2;
  }
  if (i == text.size()) return 0;
  // Hexadecimal or decimal, the value must lie in the 32-bit signed range ($FFFFFFFF gives 0).
  const std::uint64_t limit = negative ? 2147483648ull : 2147483647ull;
  std::uint64_t value = 0;
  for (; i < text.size(); ++i) {
    const int digit = base == 16 ? HexValue(text[i]) : (IsDigit(text[i]) ? text[i] - '0' : -1);
    if (digit < 0) return 0;
    value = value * static_cast<unsigned>(base) + static_cast<unsigned>(digit);
    // Tested after each digit, so the value before the next multiplication is at most 2147483648
    // and 64 bits cannot overflow.
    if (value > limit) return 0;
  }
  auto bits = static_cast<std::uint32_t>(value);
  // Negated as unsigned, since 2147483648 has no positive 32-bit signed form; its bits come out as
  // those of -2147483648.
  if (negative) bits = 0u - bits;
  return static_cast<std::int32_t>(bits);
}
