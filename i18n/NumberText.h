#pragma once
// Numbers as text with a point as the decimal separator, whatever the locale.
// Inputs longer than 255 characters are cut to their first 255.
#include <cstdint>
#include <string>

bool IsPrintable(char ch);                 // 32..126 and 192..255
std::string TrimLeftText(const std::string& text);
std::string TrimRightText(const std::string& text);
std::string TrimText(const std::string& text);
std::string StripZeros(const std::string& text);   // "12.500" -> "12,5"
std::string FormatFixed(int width, int decimals, double x);
std::string FormatInt(int width, std::int32_t n);
double ParseFloat(const std::string& text);        // not a number -> 0
std::int32_t ParseInt(const std::string& text);    // not a number or out of range -> 0

// The platform's general floating format (shortest round-trip text, no trailing zeros),
// as numbers appear in messages and in the module list.
std::string FormatGeneral(double x);
