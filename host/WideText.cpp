/*
 * Converts between Windows-1251 and UTF-16 by calling the system function twice, first for the
 * length and then for the text.
 */
#include "host/WideText.h"

#include <windows.h>

std::wstring WideFromCp1251(const std::string& text) {
  // The explicit size means no terminating zero is counted; an empty text gives length 0.
  const int length = MultiByteToWideChar(1251, 0, text.data(), int(text.size()), nullptr, 0);
  std::wstring wide(std::size_t(length), L'\0');
  MultiByteToWideChar(1251, 0, text.data(), int(text.size()), wide.data(), length);
  return wide;
}

std::string Cp1251FromWide(const std::wstring& text) {
  const int length = WideCharToMultiByte(1251, 0, text.data(), int(text.size()), nullptr, 0, nullptr, nullptr);
  std::string bytes(std::size_t(length), '\0');
  WideCharToMultiByte(1251, 0, text.data(), int(text.size()), bytes.data(), length, nullptr, nullptr);
  return bytes;
}
