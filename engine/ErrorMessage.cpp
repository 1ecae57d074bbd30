#include "engine/ErrorMessage.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <cstdio>

#include "i18n/TextUtils.h"
#endif

namespace {

TErrorMessageHandler& Handler() {
  static TErrorMessageHandler handler;
  return handler;
}

#ifdef _WIN32
std::wstring Wide(const std::string& text) {
  if (text.empty()) return {};
  const int n = MultiByteToWideChar(1251, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(n), L'\0');
  MultiByteToWideChar(1251, 0, text.data(), static_cast<int>(text.size()), wide.data(), n);
  return wide;
}

void ShowByDefault(TOwnerWindow owner, const std::string& text) {
  MessageBoxW(reinterpret_cast<HWND>(owner), Wide(text).c_str(), Wide("Ошибка").c_str(), MB_ICONERROR | MB_OK);
}
#else
void ShowByDefault(TOwnerWindow, const std::string& text) {
  std::fprintf(stderr, "%s\n", Cp1251ToUtf8(text).c_str());
}
#endif

}  // namespace

void ShowErrorMessage(TOwnerWindow owner, const std::string& text) {
  if (Handler()) {
    Handler()(owner, text);
  } else {
    ShowByDefault(owner, text);
  }
}

TErrorMessageHandler SetErrorMessageHandler(TErrorMessageHandler handler) {
  TErrorMessageHandler previous = std::move(Handler());
  Handler() = std::move(handler);
  return previous;
}
