#pragma once
// Numbers as text with a point as the decimal separator, whatever the locale.
// Inputs longer than 255 characters are cut to their first 255.
#include <cstdint>
#include <string>
#include <string_view>

// The number texts live in a scratch text of at most this many characters.
constexpr std::size_t NumberScratchSize = 255;

bool IsPrintable(char ch);                 // 32..126 and 192..255
std::string TrimLeftText(const std::string& text);
std::string TrimRightText(const std::string& text);
std::string TrimText(const std::string& text);
std::string StripZeros(const std::string& text);   // "12.500" -> "12,5"
std::string FormatFixed(int width, int decimals, double x);
std::string FormatInt(int width, std::int32_t n);
double ParseFloat(const std::string& text);        // not a number -> 0

// The one syntax of a number that the command-line tool's arguments, the CSV text of the tables
// and the cells of the dBase tables take: an optional sign, digits with at most one point and a
// digit on one side of it at least, an optional exponent (e or E, an optional sign, digits), and
// nothing before or after. False for any other text ("+-5", "inf", "0x10", " 5") and for a value
// a double cannot hold (beyond its range, or so small that it would read as 0).
bool ReadPlainNumber(std::string_view text, double& value);
// The decimal places the exact value of such a text needs: "2.50" 1, "175e-1" 1, "4e-5" 5,
// "25e2" 0, "18.0" 0. A field of d decimals holds the value exactly when this is at most d.
std::size_t DecimalPlaces(std::string_view number);
std::int32_t ParseInt(const std::string& text);    // not a number or out of range -> 0

// The general floating format of messages and the module list: at most 15 significant digits,
// no trailing zeros, an exponent ("1.5E-7", "1E20") only below 0.00001 or from 15 integer digits on.
std::string FormatGeneral(double x, char separator = '.');
// The decimal separator of the user's regional settings under Windows; natively a point.
char SystemDecimalSeparator();
