/*
 * Passes an error text to the handler that was set or, with none, to a message box under Windows
 * and to stderr elsewhere. The text is converted from Windows-1251 only on the default way; a
 * handler gets it unchanged.
 */
#include "engine/ErrorMessage.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <cstdio>
#endif

#include "i18n/text/TextUtils.h"

namespace {

TErrorMessageHandler& Handler() {
  static TErrorMessageHandler handler;
  return handler;
}

#ifdef _WIN32
void ShowByDefault(TOwnerWindow owner, const std::string& text) {
  MessageBoxW(reinterpret_cast<HWND>(owner), Cp1251ToWide(text).c_str(), Cp1251ToWide("Ошибка").c_str(), MB_ICONERROR | MB_OK);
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

// Returns the former handler so that the caller can set it again; an empty one brings back the
// default.
TErrorMessageHandler SetErrorMessageHandler(TErrorMessageHandler handler) {
  TErrorMessageHandler previous = std::move(Handler());
  Handler() = std::move(handler);
  return previous;
}
