// A small host application: loads the library from its own folder, calls an entry point with its
// main window as the owner, and shows the result flag, the returned path and the exchange file.
#include <windows.h>

#include <string>

#include "host/files/RunPaths.h"
#include "i18n/text/PathText.h"
#include "i18n/text/Cp1251.h"
#include "i18n/text/TextUtils.h"

namespace {

using TKeltRun = unsigned char(__stdcall*)(HWND, char*);
using TRun = void(__stdcall*)(HWND);

// The numbers keep clear of IDOK (1) and IDCANCEL (2), which IsDialogMessageW can send for Enter
// and Esc.
enum : int { IdPath = 100, IdKeltRun = 101, IdRun = 102, IdReport = 103 };

// Null unless the library loaded and both entry points were found, so this one test guards both
// calls.
HMODULE Library = nullptr;
DWORD LoadError = 0;
TKeltRun KeltRun = nullptr;
TRun Run = nullptr;
HWND PathEdit = nullptr, ReportEdit = nullptr;

std::wstring WindowText(HWND window) {
  // One character more than the reported length leaves room for the closing zero; the resize to
  // the returned count then drops it.
  std::wstring text(std::size_t(GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(std::size_t(GetWindowTextW(window, text.data(), int(text.size()))));
  return text;
}

std::wstring FileContent(const std::wstring& path) {
  // Sharing for writing lets the file be opened even while another holder has it open to write.
  const HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return L"(файла нет)";
  std::string bytes(GetFileSize(file, nullptr), '\0');
  DWORD read = 0;
  ReadFile(file, bytes.data(), DWORD(bytes.size()), &read, nullptr);
  CloseHandle(file);
  // Keeps only the bytes that were read; a failed read gives an empty text.
  bytes.resize(read);
  return Utf8ToWide(Cp1251ToUtf8(bytes));
}

void ShowReport(const std::wstring& report) { SetWindowTextW(ReportEdit, report.c_str()); }

void CallKeltRun(HWND owner) {
  // The buffer works both ways: it takes the wished path in and brings the used path back. Its
  // unset bytes are all zero.
  char resultPath[MAX_PATH] = "";
  // The library's buffer holds Windows-1251.
  const std::string given = Utf8ToCp1251(WideToUtf8(WindowText(PathEdit))).Bytes.substr(0, MAX_PATH - 1);
  // copy adds no closing zero. The text was cut to MAX_PATH - 1 bytes, 259, so the last zero of
  // the buffer always ends it.
  given.copy(resultPath, given.size());
  const unsigned char finished = KeltRun(owner, resultPath);
  const std::wstring returned = Utf8ToWide(Cp1251ToUtf8(std::string_view(resultPath)));
  std::wstring report = L"KeltRun_ToothedBeltCalc: результат " + std::to_wstring(finished) + L"\r\n";
  report += L"Путь в буфере: " + returned + L"\r\n\r\n";
  // The file is read only when the call reports a nonzero result, and from the path it returned,
  // not the one given.
  if (finished) report += FileContent(returned);
  ShowReport(report);
}

// This entry point returns nothing and takes no path, so the exchange file is looked for at its
// default place in the temporary folder.
void CallRun(HWND owner) {
  Run(owner);
  const std::wstring path = Utf8ToWide(DefaultExchangePath(TempFolder()));
  ShowReport(L"Run_ToothedBeltCalc завершен\r\nФайл обмена: " + path + L"\r\n\r\n" + FileContent(path));
}

HWND AddChild(HWND parent, const wchar_t* className, const wchar_t* text, DWORD style, int x, int y, int w, int h,
              int id) {
  // For a child window the menu parameter carries the control's id, widened to pointer size;
  // WM_COMMAND brings it back in the low word of wParam.
  const HWND child = CreateWindowExW(0, className, text, WS_CHILD | WS_VISIBLE | style, x, y, w, h, parent,
                                     reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
  // Without this the controls would be drawn in the old system font.
  SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
  return child;
}

LRESULT CALLBACK HostProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE: {
      AddChild(window, L"STATIC", L"Путь файла обмена для KeltRun_ToothedBeltCalc (пусто: по умолчанию):", 0, 10,
               10, 600, 16, -1);
      PathEdit = AddChild(window, L"EDIT", L"", WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 10, 28, 600, 22, IdPath);
      AddChild(window, L"BUTTON", L"KeltRun_ToothedBeltCalc", WS_TABSTOP | BS_DEFPUSHBUTTON, 10, 58, 220, 28,
               IdKeltRun);
      AddChild(window, L"BUTTON", L"Run_ToothedBeltCalc", WS_TABSTOP, 240, 58, 220, 28, IdRun);
      ReportEdit = AddChild(window, L"EDIT", L"", WS_BORDER | WS_VSCROLL | ES_MULTILINE | ES_READONLY, 10, 96,
                            600, 330, IdReport);
      // WM_CREATE arrives while CreateWindowExW is still running, so the library must be loaded
      // before the window is made for this message to be right.
      if (!Library) ShowReport(L"Torv_ToothedBeltW.dll не загружена: ошибка " + std::to_wstring(LoadError));
      return 0;
    }
    case WM_COMMAND:
      // The edit boxes send WM_COMMAND as well; their ids match neither button, so those messages
      // fall through.
      if (Library && LOWORD(wParam) == IdKeltRun) CallKeltRun(window);
      if (Library && LOWORD(wParam) == IdRun) CallRun(window);
      return 0;
    case WM_DESTROY:
      // Makes GetMessageW return 0, which ends the loop in wWinMain.
      PostQuitMessage(0);
      return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

// The library beside this program, whatever the current folder.
HMODULE LoadLibraryBesideMe() {
  wchar_t path[MAX_PATH];
  const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
  return LoadLibraryW((FolderOfPath(std::wstring(path, length)) + L"Torv_ToothedBeltW.dll").c_str());
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show) {
  Library = LoadLibraryBesideMe();
  // Taken at once, before another system call can overwrite it.
  LoadError = GetLastError();
  if (Library) {
    KeltRun = reinterpret_cast<TKeltRun>(reinterpret_cast<void*>(GetProcAddress(Library, "KeltRun_ToothedBeltCalc")));
    Run = reinterpret_cast<TRun>(reinterpret_cast<void*>(GetProcAddress(Library, "Run_ToothedBeltCalc")));
    // One missing entry point counts as no library at all, so neither button calls through a null
    // pointer.
    if (!KeltRun || !Run) Library = nullptr;
  }
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = HostProc;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // the arrow
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  windowClass.lpszClassName = L"TorvHostWindow";
  RegisterClassW(&windowClass);
  // The size includes frame and caption, while the controls reach 610 by 426 inside. They have
  // fixed places, so resizing and maximizing are switched off.
  const HWND window = CreateWindowExW(0, windowClass.lpszClassName, L"Проверочный хост Torv_ToothedBeltW",
                                      WS_OVERLAPPEDWINDOW & ~WS_MAXIMIZEBOX & ~WS_THICKFRAME, CW_USEDEFAULT,
                                      CW_USEDEFAULT, 636, 472, nullptr, nullptr, instance, nullptr);
  ShowWindow(window, show);
  MSG message;
  // GetMessageW returns 0 on quitting and -1 on an error; the test for above 0 stops on both.
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    // Gives this plain window the Tab and Enter keys of a dialog. A message handled here must not
    // be dispatched a second time.
    if (IsDialogMessageW(window, &message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return 0;
}
