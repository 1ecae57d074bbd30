#pragma once
// How the calculation object shows an input error to the engineer.
//
// The object calls ShowErrorMessage; what that does is installed by the program around it:
// - no handler installed: under Windows a modal MessageBoxW with the caption "Ошибка", the error icon
//   and OK, owned by the given window; natively the text goes to standard error as UTF-8;
// - the DLL installs a handler that shows the box through the user-interface layer (so its headless
//   back end sees it too); the command-line tool and the tests install one that keeps the texts.
#include <cstdint>
#include <functional>
#include <string>

using TOwnerWindow = std::uintptr_t;   // HWND under Windows; 0 = no owner

// The line break inside the library's messages: LF, then CR. The message box breaks the line on it
// all the same, and the texts that callers and tests compare keep these bytes in this order.
inline const std::string LineBreak = "\n\r";

// owner: the window that owns the box; text: Windows-1251, line breaks LF CR.
using TErrorMessageHandler = std::function<void(TOwnerWindow owner, const std::string& text)>;

void ShowErrorMessage(TOwnerWindow owner, const std::string& text);

// Installs a handler (an empty one restores the default) and gives the one it replaces.
TErrorMessageHandler SetErrorMessageHandler(TErrorMessageHandler handler);

// Installs a handler for the lifetime of the scope, then puts the previous one back.
class TErrorMessageScope {
 public:
  explicit TErrorMessageScope(TErrorMessageHandler handler) : FPrevious(SetErrorMessageHandler(std::move(handler))) {}
  ~TErrorMessageScope() { SetErrorMessageHandler(std::move(FPrevious)); }
  TErrorMessageScope(const TErrorMessageScope&) = delete;
  TErrorMessageScope& operator=(const TErrorMessageScope&) = delete;

 private:
  TErrorMessageHandler FPrevious;
};
