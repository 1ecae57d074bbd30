// Measures the real library as a host uses it, under Wine (not a test; figures on standard output):
//   memory N    N whole runs in one process, after each: private memory (PagefileUsage, under Wine
//               the Unix process's anonymous memory), the committed private memory Windows-side,
//               the heaps' bytes in use, the USER and GDI objects the library holds, the windows;
//               then how often the library called each object maker and destroyer;
//   closed N    N runs closed at once from the main window, the same figures after each;
//   project N   N runs that open the project form, close it and the main window;
//   actctx N W  N activations of the library's manifest (what each run does first), with, as the
//               letters of W say, under it: w the plain windows of "baseline", c the common
//               controls initialised, b ten picture buttons given their picture once, B ten
//               times each (Wine keeps every copy but the last: the growth of a run set apart);
//   baseline N  N cycles of plain Win32 windows of the same kinds, without the library: what Wine
//               itself keeps of windows made and destroyed;
//   owned N     N cycles of a plain window shown modally over another, without the library;
//   open N      N runs: milliseconds from the call to the main window shown and painted, and from the click on
//               the project command (300 ms after the main window showed, as an engineer's soonest)
//               to the project form shown and to its first paint done, then the median of each.
#include <windows.h>

#include <commctrl.h>
#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bench/LibraryObjects.h"
#include "tests/support/WindowDriver.h"

namespace {

using TKeltRun = unsigned char(__stdcall*)(HWND, char*);

const std::wstring MainCaption = L"Расчеты зубчато-ременной передачи";
const std::wstring ProjCaption = L"Проектный расчет";
const std::wstring VariantsCaption = L"Подобранные передачи";

double Now() {
  LARGE_INTEGER counter, frequency;
  QueryPerformanceCounter(&counter);
  QueryPerformanceFrequency(&frequency);
  return double(counter.QuadPart) * 1000.0 / double(frequency.QuadPart);
}

std::size_t PrivateKb() {
  PROCESS_MEMORY_COUNTERS counters{};
  counters.cb = sizeof counters;
  GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
  return counters.PagefileUsage / 1024;
}

// Bytes in use in every heap of the process (the library's allocations among them).
std::size_t HeapKb() {
  HANDLE heaps[64];
  const DWORD count = std::min<DWORD>(GetProcessHeaps(64, heaps), 64);
  std::size_t busy = 0;
  for (DWORD i = 0; i < count; ++i) {
    PROCESS_HEAP_ENTRY entry{};
    if (!HeapLock(heaps[i])) continue;
    while (HeapWalk(heaps[i], &entry))
      if (entry.wFlags & PROCESS_HEAP_ENTRY_BUSY) busy += entry.cbData;
    HeapUnlock(heaps[i]);
  }
  return busy / 1024;
}

// The committed private memory of the process's address space as Windows sees it: every heap,
// stack and image copy of the library and of Wine's Windows side. Wine's PagefileUsage is the
// Unix process's anonymous memory instead, which holds the Unix side of Wine (window system,
// fonts, GDI objects) as well.
std::size_t CommittedPrivateKb() {
  std::size_t total = 0;
  MEMORY_BASIC_INFORMATION info{};
  for (const char* at = nullptr; VirtualQuery(at, &info, sizeof info) == sizeof info;) {
    if (info.State == MEM_COMMIT && info.Type == MEM_PRIVATE) total += info.RegionSize;
    const char* next = static_cast<const char*>(info.BaseAddress) + info.RegionSize;
    if (next <= at) break;
    at = next;
  }
  return total / 1024;
}

// Windows of this process, top-level ones with their descendants, hidden ones too.
BOOL CALLBACK CountWindow(HWND, LPARAM count) {
  ++*reinterpret_cast<int*>(count);
  return TRUE;
}
BOOL CALLBACK CountTopLevel(HWND window, LPARAM count) {
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  if (process != GetCurrentProcessId()) return TRUE;
  ++*reinterpret_cast<int*>(count);
  EnumChildWindows(window, CountWindow, count);
  return TRUE;
}
int WindowCount() {
  int count = 0;
  EnumWindows(CountTopLevel, LPARAM(&count));
  return count;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// The engineer's click comes this long after the main window showed, at the soonest.
constexpr double ReactionMs = 300;

// The click on the project command and the moments the project form showed and first painted.
double CalledAt = 0, MainShownAt = 0, ClickedAt = 0, ShownAt = 0;

// Painted and usable: once the window has had a WM_PAINT, the first message taken with nothing
// more to paint or handle behind it.
struct TPaintWatch {
  HWND Window = nullptr;
  bool PaintSeen = false;
  double PaintedAt = 0;
  void Taken(const MSG& message) {
    if (!Window || PaintedAt) return;
    if (message.message == WM_PAINT && (message.hwnd == Window || IsChild(Window, message.hwnd))) PaintSeen = true;
    if (PaintSeen && !GetQueueStatus(QS_ALLINPUT)) PaintedAt = Now();
  }
};
TPaintWatch MainPaint, ProjPaint;

// A top-level window with that caption (a button of the main window carries the form's caption).
bool IsCaption(HWND window, const std::wstring& caption) {
  return window && !(GetWindowLongW(window, GWL_STYLE) & WS_CHILD) && driver::Text(window) == caption;
}

// The main window and the project form shown: the WM_SHOWWINDOW of their ShowWindow.
LRESULT CALLBACK OnCallWndRet(int code, WPARAM wp, LPARAM lp) {
  const auto* message = reinterpret_cast<const CWPRETSTRUCT*>(lp);
  if (code == HC_ACTION && message->message == WM_SHOWWINDOW && message->wParam) {
    if (!MainShownAt && IsCaption(message->hwnd, MainCaption)) {
      MainShownAt = Now();
      MainPaint.Window = message->hwnd;
    }
    if (!ShownAt && IsCaption(message->hwnd, ProjCaption)) {
      ShownAt = Now();
      ProjPaint.Window = message->hwnd;
    }
  }
  return CallNextHookEx(nullptr, code, wp, lp);
}

LRESULT CALLBACK OnGetMessage(int code, WPARAM wp, LPARAM lp) {
  if (code == HC_ACTION && wp == PM_REMOVE) {
    MainPaint.Taken(*reinterpret_cast<const MSG*>(lp));
    ProjPaint.Taken(*reinterpret_cast<const MSG*>(lp));
  }
  return CallNextHookEx(nullptr, code, wp, lp);
}

// One whole run: the project command, the drive typed, the variants, the first one finished.
std::vector<driver::TStep> WholeRun() {
  return {
      [] {
        HWND main = driver::FindOwnWindow(MainCaption);
        if (!main || Now() - MainShownAt < ReactionMs) return false;
        for (HWND b : driver::Children(main, L"Button"))
          if (driver::Text(b) == ProjCaption) {
            ClickedAt = Now();
            PostMessageW(b, BM_CLICK, 0, 0);
          }
        return true;
      },
      [] {
        HWND proj = driver::FindOwnWindow(ProjCaption);
        if (!proj) return false;
        const auto edits = driver::Children(proj, L"Edit", [](HWND e) { return !driver::HasStyle(e, ES_MULTILINE); });
        const auto memos = driver::Children(proj, L"Edit", [](HWND e) { return driver::HasStyle(e, ES_MULTILINE); });
        const auto buttons = driver::Children(
            proj, L"Button", [](HWND b) { return !GetPropW(b, L"TbUiItem") && driver::ButtonType(b) == BS_PUSHBUTTON; });
        if (edits.size() != 5 || memos.size() != 1 || buttons.size() != 1) std::abort();
        driver::SetText(edits[0], L"5.5");
        driver::SetText(edits[1], L"1450");
        SendMessageW(buttons[0], BM_CLICK, 0, 0);
        driver::SetText(edits[3], L"2");
        driver::SetText(edits[4], L"20");
        driver::SetText(memos[0], L"Привод");
        return true;
      },
      [] {
        PostMessageW(driver::ToolBarButtons(driver::FindOwnWindow(ProjCaption)).at(0), BM_CLICK, 0, 0);
        return true;
      },
      [] {
        HWND table = driver::FindOwnWindow(VariantsCaption);
        if (!table) return false;
        driver::SelectRow(driver::Children(table, L"SysListView32").at(0), 0);
        PostMessageW(driver::ToolBarButtons(table).at(3), BM_CLICK, 0, 0);
        return true;
      },
  };
}

// Windows of the kinds the library's forms are made of, made, shown, filled and destroyed.
void PlainWindows(HWND host) {
  HWND form = CreateWindowExW(0, L"STATIC", L"форма", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 0, 0, 600, 400, host,
                              nullptr, nullptr, nullptr);
  HWND tabs = CreateWindowExW(0, WC_TABCONTROLW, L"", WS_CHILD | WS_VISIBLE, 0, 0, 600, 400, form, nullptr, nullptr, nullptr);
  for (int i = 0; i < 6; ++i) {
    CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"1450", WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, 10, 30 + 25 * i, 80, 21,
                    tabs, nullptr, nullptr, nullptr);
    CreateWindowExW(0, L"BUTTON", L"кнопка", WS_CHILD | WS_VISIBLE, 100, 30 + 25 * i, 80, 21, tabs, nullptr, nullptr, nullptr);
  }
  CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"", WS_CHILD | WS_VISIBLE | ES_MULTILINE, 200, 30, 200, 100, tabs, nullptr,
                  nullptr, nullptr);
  HWND combo = CreateWindowExW(0, L"COMBOBOX", L"", WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, 10, 200, 80, 200, tabs,
                               nullptr, nullptr, nullptr);
  SendMessageW(combo, CB_ADDSTRING, 0, LPARAM(L"трапецеидальный"));
  HWND list = CreateWindowExW(WS_EX_CLIENTEDGE, WC_LISTVIEWW, L"", WS_CHILD | WS_VISIBLE | LVS_REPORT, 200, 150, 380,
                              200, tabs, nullptr, nullptr, nullptr);
  for (int i = 0; i < 5; ++i) {
    LVCOLUMNW column{};
    column.mask = LVCF_WIDTH;
    column.cx = 60;
    SendMessageW(list, LVM_INSERTCOLUMNW, WPARAM(i), LPARAM(&column));
  }
  HWND tip = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP, 0, 0, 0, 0, form, nullptr, nullptr, nullptr);
  ShowWindow(form, SW_SHOW);
  UpdateWindow(form);
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
  DestroyWindow(tip);
  DestroyWindow(form);
}

// Push buttons showing a bitmap, as the library's tool bars are, made, shown and destroyed.
void PictureButtons(HWND host, HMODULE library, int settings) {
  HWND form = CreateWindowExW(0, L"STATIC", L"кнопки", WS_OVERLAPPEDWINDOW, 0, 0, 600, 400, host, nullptr, nullptr, nullptr);
  auto picture = HBITMAP(LoadImageW(library, L"MAINPICTURE", IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
  for (int i = 0; i < 10; ++i) {
    HWND button = CreateWindowExW(0, L"BUTTON", L"", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON | BS_BITMAP, i * 30, 0, 28, 28,
                                  form, nullptr, nullptr, nullptr);
    for (int n = 0; n < settings; ++n) SendMessageW(button, BM_SETIMAGE, IMAGE_BITMAP, LPARAM(picture));
  }
  ShowWindow(form, SW_SHOW);
  UpdateWindow(form);
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
  DestroyWindow(form);
  DeleteObject(picture);
}

// A window shown modally over another, as the project form is over the main window: owner
// disabled, shown, brought to the front and focused, then hidden and destroyed.
void OwnedWindows(HWND host) {
  HWND main = CreateWindowExW(0, L"STATIC", L"главное", WS_OVERLAPPEDWINDOW, 0, 0, 600, 400, host, nullptr, nullptr, nullptr);
  ShowWindow(main, SW_SHOW);
  SetForegroundWindow(main);
  HWND form = CreateWindowExW(0, L"STATIC", L"форма", WS_OVERLAPPEDWINDOW, 50, 50, 400, 300, main, nullptr, nullptr, nullptr);
  HWND edit = CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"1450", WS_CHILD | WS_VISIBLE, 10, 10, 80, 21, form, nullptr,
                              nullptr, nullptr);
  EnableWindow(main, FALSE);
  ShowWindow(form, SW_SHOW);
  SetForegroundWindow(form);
  SetFocus(edit);
  MSG msg;
  for (int i = 0; i < 3; ++i) {
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    Sleep(10);
  }
  EnableWindow(main, TRUE);
  ShowWindow(form, SW_HIDE);
  DestroyWindow(form);
  DestroyWindow(main);
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "memory";
  const int runs = argc > 2 ? std::atoi(argv[2]) : 50;
  INITCOMMONCONTROLSEX icc{sizeof icc, ICC_WIN95_CLASSES};
  InitCommonControlsEx(&icc);
  HWND host = CreateWindowExW(0, L"STATIC", L"Хост", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 200, 100, nullptr, nullptr,
                              nullptr, nullptr);
  if (mode == "baseline" || mode == "owned") {
    for (int run = 1; run <= runs; ++run) {
      if (mode == "baseline") PlainWindows(host);
      else OwnedWindows(host);
      std::printf("%d %zu KB, committed %zu KB, heaps %zu KB\n", run, PrivateKb(), CommittedPrivateKb(), HeapKb());
    }
    return 0;
  }
  HMODULE library = LoadLibraryW(L"Torv_ToothedBeltW.dll");
  if (mode == "actctx") {
    wchar_t path[MAX_PATH];
    GetModuleFileNameW(library, path, MAX_PATH);
    for (int run = 1; run <= runs; ++run) {
      ACTCTXW context{};
      context.cbSize = sizeof context;
      context.dwFlags = ACTCTX_FLAG_HMODULE_VALID | ACTCTX_FLAG_RESOURCE_NAME_VALID;
      context.hModule = library;
      context.lpResourceName = MAKEINTRESOURCEW(2);
      context.lpSource = path;
      HANDLE handle = CreateActCtxW(&context);
      ULONG_PTR cookie = 0;
      ActivateActCtx(handle, &cookie);
      if (argc > 3 && std::strchr(argv[3], 'c')) {
        INITCOMMONCONTROLSEX classes{sizeof classes, ICC_WIN95_CLASSES | ICC_BAR_CLASSES | ICC_TAB_CLASSES | ICC_LISTVIEW_CLASSES};
        InitCommonControlsEx(&classes);
      }
      if (argc > 3 && std::strchr(argv[3], 'w')) PlainWindows(host);
      if (argc > 3 && std::strchr(argv[3], 'b')) PictureButtons(host, library, 1);
      if (argc > 3 && std::strchr(argv[3], 'B')) PictureButtons(host, library, 10);
      DeactivateActCtx(0, cookie);
      ReleaseActCtx(handle);
      std::printf("%d %zu KB, committed %zu KB\n", run, PrivateKb(), CommittedPrivateKb());
    }
    return 0;
  }
  objects::CountObjectsOf(library);
  auto keltRun = reinterpret_cast<TKeltRun>(reinterpret_cast<void*>(GetProcAddress(library, "KeltRun_ToothedBeltCalc")));
  if (!keltRun) return 1;
  const HHOOK shown = SetWindowsHookExW(WH_CALLWNDPROCRET, OnCallWndRet, nullptr, GetCurrentThreadId());
  const HHOOK taken = SetWindowsHookExW(WH_GETMESSAGE, OnGetMessage, nullptr, GetCurrentThreadId());
  std::vector<double> toMain, toMainPainted, toShown, toPainted;
  for (int run = 1; run <= runs; ++run) {
    MainShownAt = ClickedAt = ShownAt = 0;
    MainPaint = ProjPaint = TPaintWatch{};
    CalledAt = Now();
    char buffer[MAX_PATH] = "";
    unsigned char result = 0;
    if (mode == "closed" || mode == "project") {
      const auto closeWindow = [](const std::wstring& caption) -> driver::TStep {
        return [caption] {
          HWND window = driver::FindOwnWindow(caption);
          if (window) PostMessageW(window, WM_CLOSE, 0, 0);
          return window != nullptr;
        };
      };
      std::vector<driver::TStep> close = {closeWindow(MainCaption)};
      if (mode == "project") close = {WholeRun().front(), closeWindow(ProjCaption), closeWindow(MainCaption)};
      if (!driver::RunScript(close, [&] { result = keltRun(host, buffer); }, 30)) return 2;
      std::printf("%d %zu KB, committed %zu KB, heaps %zu KB, %zu objects held, %d windows\n", run, PrivateKb(),
                  CommittedPrivateKb(), HeapKb(), objects::HeldCount(), WindowCount());
      continue;
    }
    if (!driver::RunScript(WholeRun(), [&] { result = keltRun(host, buffer); }, 30) || result != 1) return 2;
    if (mode == "memory")
      std::printf("%d %zu KB, committed %zu KB, heaps %zu KB, %zu objects held, %d windows\n", run, PrivateKb(),
                  CommittedPrivateKb(), HeapKb(), objects::HeldCount(), WindowCount());
    if (mode == "open") {
      toMain.push_back(MainShownAt - CalledAt);
      toMainPainted.push_back(MainPaint.PaintedAt - CalledAt);
      toShown.push_back(ShownAt - ClickedAt);
      toPainted.push_back(ProjPaint.PaintedAt - ClickedAt);
      std::printf("%d main shown %.1f painted %.1f, project form shown %.1f painted %.1f\n", run, toMain.back(),
                  toMainPainted.back(), toShown.back(), toPainted.back());
    }
    std::fflush(stdout);
  }
  if (mode == "open")
    std::printf("median: main shown %.1f painted %.1f, project form shown %.1f painted %.1f ms\n", Median(toMain),
                Median(toMainPainted), Median(toShown), Median(toPainted));
  for (const auto& [name, count] : objects::Calls()) std::printf("%s: %d calls\n", name.c_str(), count);
  UnhookWindowsHookEx(taken);
  UnhookWindowsHookEx(shown);
  FreeLibrary(library);
  return 0;
}
