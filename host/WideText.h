#pragma once
// Windows-1251 texts to and from the UTF-16 of the W functions (Win32 only).
#include <string>

std::wstring WideFromCp1251(const std::string& text);
std::string Cp1251FromWide(const std::wstring& text);   // characters outside the code page become '?'
