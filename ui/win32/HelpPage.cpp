#include "ui/win32/HelpPage.h"

#include <shellapi.h>
#include <shlwapi.h>

#include "i18n/text/FileUtils.h"
#include "ui/Forms.h"
#include "ui/HelpTarget.h"
#include "ui/win32/Gdi.h"

namespace ui {

namespace {

// Handing the URL itself to the shell would open the file by its path and drop the anchor on
// some systems; the program registered for .html pages is started with the URL instead.
bool StartRegisteredBrowser(const std::wstring& url) {
  wchar_t registered[2048];
  DWORD size = DWORD(std::size(registered));
  if (FAILED(AssocQueryStringW(ASSOCF_NOTRUNCATE, ASSOCSTR_COMMAND, L".html", L"open", registered, &size))) return false;
  std::wstring command = PageCommand<wchar_t>(registered, url);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
    return false;
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return true;
}

void OpenInBrowser(HWND owner, const std::wstring& url) {
  if (!StartRegisteredBrowser(url)) ShellExecuteW(owner, nullptr, url.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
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
