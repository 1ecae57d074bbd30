// The texts from the string table of the module that holds this code (the library).
#include "host/texts/LibraryTexts.h"

#include <windows.h>

#include "i18n/text/TextUtils.h"

extern "C" IMAGE_DOS_HEADER __ImageBase;

std::string LibraryText(TLibraryText id) {
  const wchar_t* text = nullptr;
  // Length 0 asks for a read-only pointer into the resource itself.
  const int length = LoadStringW(reinterpret_cast<HINSTANCE>(&__ImageBase), id, reinterpret_cast<LPWSTR>(&text), 0);
  if (length <= 0 || !text) return {};
  return WideToUtf8(std::wstring(text, std::size_t(length)));
}
