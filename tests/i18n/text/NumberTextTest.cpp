/*
 * Pins down how numbers become text and text becomes numbers, with tables of inputs and expected
 * results that each test walks in a loop. The formatting tests cover padding, rounding and the
 * switch to an exponent; the reading tests cover which spellings count as a number. ParseFloat and
 * ParseInt answer 0 for text they refuse, while ReadPlainNumber reports the refusal separately.
 * The character and trimming tests work on single bytes, with letters from code 192 up.
 */
#include <gtest/gtest.h>

#include <string>

#include "i18n/text/NumberText.h"

namespace {

struct TextCase {
  std::string input, expected;
};

TEST(NumberText, Printable) {
  // The counter is an int because a char could not reach 256 and the loop would not end.
  for (int code = 0; code < 256; ++code) {
    // Codes 127 to 191 are not printable, which is why the trimming test expects \x7F, \xA0 and
    // \xBF to be cut from the ends.
    const bool expected = (code >= 32 && code <= 126) || code >= 192;
    EXPECT_EQ(IsPrintable(static_cast<char>(code)), expected) << code;
  }
}

TEST(NumberText, Trim) {
  const TextCase cases[] = {
      {"  12.5 \t\r\n", "12.5"}, {"     ", ""}, {"\x01\x7F\xA0 x y \xBF", "x y"}, {"", ""},
      {"\xC0\xFF", "\xC0\xFF"},  // Cyrillic letters are printable
  };
  for (const auto& c : cases) EXPECT_EQ(TrimText(c.input), c.expected) << c.input;
  EXPECT_EQ(TrimLeftText("  a  "), "a  ");
  EXPECT_EQ(TrimRightText("  a  "), "  a");
  // Results are cut to 255 characters, as the 300 given here show.
  EXPECT_EQ(TrimText(std::string(300, 'a')).size(), 255u);
}

// Zeros go only after a decimal point, so "100" keeps both of its own. The point comes back as a
// comma, or disappears when no decimals are left: "12.500" gives "12,5" and "12.000" gives "12".
TEST(NumberText, StripZeros) {
  const TextCase cases[] = {
      {"12.500", "12,5"}, {"12.000", "12"}, {"100", "100"}, {"0.000", "0"},   {"5.", "5"},
      {"   3.140  ", "3,14"}, {"100.0", "100"}, {"-0.50", "-0,5"}, {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(StripZeros(c.input), c.expected) << c.input;
}

// Halves round away from zero: 0.125 gives 0.13 and 2.5 gives 3, where rounding to even would give
// 0.12 and 2. A negative value that rounds to zero loses its sign. The width is a minimum, so
// -12.5 in width 2 still comes out whole.
TEST(NumberText, FormatFixed) {
  struct Case {
    int width, decimals;
    double x;
    std::string expected;
  };
  const Case cases[] = {
      {9, 3, 2.5, "    2.500"},      {0, 3, 1234.56789, "1234.568"}, {2, 3, -12.5, "-12.500"},
      {0, 2, 0.125, "0.13"},         {0, 2, -0.125, "-0.13"},        {0, 0, 2.5, "3"},
      {0, 0, 0.4, "0"},              {0, 3, 0.0004, "0.000"},        {0, 3, -0.0004, "0.000"},
      {0, 1, 9.96, "10.0"},          {0, 0, 999.5, "1000"},          {20, 0, 1e15, "    1000000000000000"},
      {0, 3, 1.0005, "1.000"},  // the double lies just below the half
  };
  for (const auto& c : cases) EXPECT_EQ(FormatFixed(c.width, c.decimals, c.x), c.expected) << c.x;
  EXPECT_EQ(FormatFixed(1000, 1, 1.0).size(), 255u);
}

TEST(NumberText, FormatInt) {
  EXPECT_EQ(FormatInt(5, 42), "   42");
  // The smallest int is written as a difference because 2147483648 does not fit an int as a
  // literal.
  EXPECT_EQ(FormatInt(0, -2147483647 - 1), "-2147483648");
  EXPECT_EQ(FormatInt(2, 12345), "12345");
}

// Fifteen significant digits are kept, which turns 0.1 + 0.2 into 0.3. Plain notation holds for
// 0.00001 and for 123456789012345; 0.0000015 and 1e15 already take an exponent.
TEST(NumberText, FormatGeneral) {
  struct Case {
    double x;
    std::string expected;
  };
  const Case cases[] = {
      {0, "0"},           {28, "28"},          {412.346, "412.346"},  {0.1 + 0.2, "0.3"},
      {-2.5, "-2.5"},     {1450, "1450"},      {0.00001, "0.00001"},  {0.0000015, "1.5E-6"},
      {1e15, "1E15"},     {123456789012345.0, "123456789012345"},     {1.0 / 3, "0.333333333333333"},
      {2.0 / 3, "0.666666666666667"},          {-1e-7, "-1E-7"},      {1.25e20, "1.25E20"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatGeneral(c.x), c.expected) << c.expected;
  EXPECT_EQ(FormatGeneral(2.5, ','), "2,5");
}

// Leading spaces are skipped, but a leading tab or a trailing space makes the result 0. So does
// overflow, as in "1e400", and a caller cannot tell these from a real zero.
TEST(NumberText, ParseFloat) {
  struct Case {
    std::string text;
    double expected;
  };
  const Case cases[] = {
      {"5.", 5},     {".5", 0.5},   {"1e3", 1000}, {"1,5", 0},       {" 2", 2},       {"2 ", 0},
      {".", 0},      {"", 0},       {"   ", 0},    {"-3.25", -3.25}, {"+4", 4},       {"2.5E-2", 0.025},
      {"1e+2", 100}, {"1e", 0},     {"1e+", 0},    {"1.2.3", 0},     {"--1", 0},      {"0x10", 0},
      {"e5", 0},     {"\t1", 0},    {"1e400", 0},  {"-.5", -0.5},    {"12abc", 0},    {"1450", 1450},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(ParseFloat(c.text), c.expected) << '"' << c.text << '"';
}

// The one syntax of the tool's arguments, the CSV text of the tables and the dBase cells.
TEST(NumberText, ReadPlainNumber) {
  const struct {
    const char* text;
    bool number;
    double value;
  } cases[] = {
      {"5", true, 5},          {"+2.5", true, 2.5},    {"-0.5", true, -0.5},   {".5", true, 0.5},
      {"5.", true, 5},         {"1e3", true, 1000},    {"175e-1", true, 17.5}, {"2.5E+2", true, 250},
      {"-4e-5", true, -4e-5},  {"1e-300", true, 1e-300},
      {"+-5", false, 0},       {"-+5", false, 0},      {"--5", false, 0},      {"++5", false, 0},
      {"", false, 0},          {" 5", false, 0},       {"5 ", false, 0},       {"inf", false, 0},
      {"nan", false, 0},       {"0x10", false, 0},     {"1e", false, 0},       {"e5", false, 0},
      {".", false, 0},         {"+", false, 0},        {"1e400", false, 0},    {"1e-400", false, 0},
      {"5,5", false, 0},       {"1.2.3", false, 0},    {"1e+-2", false, 0},    {"1e2.5", false, 0},
  };
  for (const auto& c : cases) {
    double value = -99;
    EXPECT_EQ(ReadPlainNumber(c.text, value), c.number) << '"' << c.text << '"';
    // The value is compared only after a successful read; what a refused text leaves in it is not
    // laid down.
    if (c.number) {
      EXPECT_DOUBLE_EQ(value, c.value) << '"' << c.text << '"';
    }
  }
}

// The decimals of the exact value, whatever the notation: what a field of d decimals holds.
TEST(NumberText, DecimalPlaces) {
  const std::pair<const char*, std::size_t> cases[] = {
      {"18", 0},      {"18.0", 0},   {"17.5", 1},      {"175e-1", 1},     {"180e-1", 0},   {"4e-5", 5},
      {"250001e-5", 5}, {"2.50001", 5}, {"2.5000", 1}, {"25e2", 0},       {"0.00", 0},     {"-0.125", 3},
      {".5E+1", 0},   {"1.25e1", 1}, {"1e-999999999999", 1000000},
  };
  for (const auto& [text, places] : cases) EXPECT_EQ(DecimalPlaces(text), places) << text;
}

// The sign comes before the hexadecimal prefix and counts in the range check: "$80000000" is too
// large and gives 0, while "-$80000000" is exactly the smallest value.
TEST(NumberText, ParseInt) {
  struct Case {
    std::string text;
    std::int32_t expected;
  };
  const Case cases[] = {
      {"$10", 16},           {"12.0", 0},           {"  -42", -42},       {"+7", 7},
      {"0x1F", 31},          {"X1f", 31},           {"x", 0},             {"$", 0},
      {"", 0},               {"2147483647", 2147483647}, {"2147483648", 0}, {"-2147483648", -2147483647 - 1},
      {"-2147483649", 0},    {"$100000000", 0},    {"12 ", 0},
      {"1a", 0},             {"-$10", -16},
      // Hexadecimal digits read as a signed value too: beyond the 32-bit range it is 0.
      {"$7FFFFFFF", 2147483647}, {"$80000000", 0}, {"$FFFFFFFF", 0}, {"-$80000000", -2147483647 - 1},
      {"-0x80000001", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseInt(c.text), c.expected) << '"' << c.text << '"';
}

}  // namespace
