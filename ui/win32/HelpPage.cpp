#include "ui/win32/HelpPage.h"

#include <shellapi.h>
#include <shlwapi.h>

#include "i18n/FileUtils.h"
#include "ui/Forms.h"
#include "ui/HelpTarget.h"
#include "ui/win32/Peers.h"

namespace ui {

namespace {

// Handing the URL itself to the shell would open the file by its path and drop the anchor on
// some systems; the program registered for .html pages gets the URL as its argument instead.
void OpenInBrowser(HWND owner, const std::wstring& url) {
  wchar_t browser[MAX_PATH * 2];
  DWORD size = DWORD(std::size(browser));
  if (SUCCEEDED(AssocQueryStringW(ASSOCF_NOTRUNCATE, ASSOCSTR_EXECUTABLE, L".html", L"open", browser, &size))) {
    const std::wstring argument = L"\"" + url + L"\"";
    if (reinterpret_cast<INT_PTR>(ShellExecuteW(owner, nullptr, browser, argument.c_str(), nullptr, SW_SHOWNORMAL)) > 32)
      return;
  }
  ShellExecuteW(owner, nullptr, url.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

}  // namespace

void ShowHelpTopic(HWND owner, const std::string& helpFile, int context) {
  const auto anchor = Application.HelpAnchors.find(context);
  const THelpTarget target = ChooseHelpTarget(
      helpFile, anchor == Application.HelpAnchors.end() ? std::string() : anchor->second, FileExists);
  switch (target.Kind) {
    case THelpTarget::TKind::WinHelp:
      WinHelpW(owner, Widen(helpFile).c_str(), HELP_CONTEXT, ULONG_PTR(context));
      break;
    case THelpTarget::TKind::Page:
      OpenInBrowser(owner, Widen(target.Url));
      break;
    case THelpTarget::TKind::None:
      break;
  }
}

}  // namespace ui
