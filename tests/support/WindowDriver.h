#pragma once
// Drives the library's real windows from the calling thread, as an engineer would: a timer set
// before the entry point is called fires inside the library's modal loops and runs the steps of a
// script in turn; a step that does not find its window yet is tried again at the next tick.
#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

namespace driver {

// A step gives true when it has done its part.
using TStep = std::function<bool()>;

inline std::vector<TStep> Steps;
inline std::size_t NextStep = 0;

inline void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
  static bool busy = false;  // a step's own message boxes run this timer too
  if (busy || NextStep >= Steps.size()) return;
  busy = true;
  if (Steps[NextStep]()) ++NextStep;
  busy = false;
}

// Runs call() with the script, a step tried every periodMs; gives whether every step ran.
template <class TCall>
bool RunScript(std::vector<TStep> steps, TCall call, UINT periodMs = 60) {
  Steps = std::move(steps);
  NextStep = 0;
  const UINT_PTR timer = SetTimer(nullptr, 0, periodMs, Tick);
  call();
  KillTimer(nullptr, timer);
  return NextStep == Steps.size();
}

inline std::wstring Text(HWND window) {
  std::wstring text(std::size_t(GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(std::size_t(GetWindowTextW(window, text.data(), int(text.size()))));
  return text;
}

inline std::wstring ClassOf(HWND window) {
  wchar_t name[64] = {};
  GetClassNameW(window, name, 64);
  return name;
}

struct TOwnWindowSearch {
  std::wstring caption;
  HWND found = nullptr;
};

inline BOOL CALLBACK MatchOwnWindow(HWND window, LPARAM data) {
  auto& search = *reinterpret_cast<TOwnWindowSearch*>(data);
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  if (process != GetCurrentProcessId() || !IsWindowVisible(window) || Text(window) != search.caption) return TRUE;
  search.found = window;
  return FALSE;
}

// A visible top-level window of this process with that caption, or null.
inline HWND FindOwnWindow(const std::wstring& caption) {
  TOwnWindowSearch search{caption};
  EnumWindows(MatchOwnWindow, LPARAM(&search));
  return search.found;
}

// A visible top-level window of this process of that window class, or null.
inline HWND FindOwnWindowOfClass(const wchar_t* className) {
  for (HWND window = nullptr; (window = FindWindowExW(nullptr, window, className, nullptr));) {
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process == GetCurrentProcessId() && IsWindowVisible(window)) return window;
  }
  return nullptr;
}

// The visible message box (or other dialog) of this process: its text, and a posted OK closes it.
inline HWND FindMessageBox(std::wstring* text = nullptr) {
  HWND box = FindOwnWindowOfClass(L"#32770");
  if (box && text) {
    wchar_t buffer[1024] = {};
    GetDlgItemTextW(box, 0xFFFF, buffer, 1024);
    *text = buffer;
  }
  return box;
}

// Closes the visible message box of this process with OK; gives false when there is none yet.
inline bool CloseMessageBox(std::wstring* text = nullptr) {
  HWND box = FindMessageBox(text);
  if (box) PostMessageW(box, WM_COMMAND, IDOK, 0);
  return box != nullptr;
}

struct TChildSearch {
  std::wstring className;
  const std::function<bool(HWND)>* filter;
  std::vector<HWND> found;
};

inline BOOL CALLBACK MatchChild(HWND window, LPARAM data) {
  auto& search = *reinterpret_cast<TChildSearch*>(data);
  if (_wcsicmp(ClassOf(window).c_str(), search.className.c_str()) == 0 && (*search.filter)(window)) search.found.push_back(window);
  return TRUE;
}

// Descendants of a window of one class that pass the filter, top to bottom, then left to right.
inline std::vector<HWND> Children(HWND parent, const std::wstring& className,
                                  const std::function<bool(HWND)>& filter = [](HWND) { return true; }) {
  TChildSearch search{className, &filter, {}};
  EnumChildWindows(parent, MatchChild, LPARAM(&search));
  std::sort(search.found.begin(), search.found.end(), [](HWND a, HWND b) {
    RECT ra, rb;
    GetWindowRect(a, &ra);
    GetWindowRect(b, &rb);
    return ra.top != rb.top ? ra.top < rb.top : ra.left < rb.left;
  });
  return search.found;
}

inline bool HasStyle(HWND window, LONG style) { return (GetWindowLongW(window, GWL_STYLE) & style) == style; }
inline LONG ButtonType(HWND window) { return GetWindowLongW(window, GWL_STYLE) & BS_TYPEMASK; }

// The buttons of a vertical tool bar, top to bottom: picture buttons that carry a tool-bar item.
inline std::vector<HWND> ToolBarButtons(HWND form) {
  return Children(form, L"Button", [](HWND b) { return GetPropW(b, L"TbUiItem") != nullptr; });
}

inline void SetText(HWND window, const std::wstring& text) { SendMessageW(window, WM_SETTEXT, 0, LPARAM(text.c_str())); }

// Replaces the whole text as typing over a selection does: a multi-line edit tells no change of
// WM_SETTEXT, but does of a replaced selection.
inline void TypeOver(HWND edit, const std::wstring& text) {
  SendMessageW(edit, EM_SETSEL, 0, -1);
  SendMessageW(edit, EM_REPLACESEL, TRUE, LPARAM(text.c_str()));
}

inline std::wstring CellText(HWND listView, int row, int column) {
  wchar_t buffer[128] = {};
  LVITEMW item{};
  item.iSubItem = column;
  item.pszText = buffer;
  item.cchTextMax = 128;
  SendMessageW(listView, LVM_GETITEMTEXTW, WPARAM(row), LPARAM(&item));
  return buffer;
}

// A mouse click on a column title of a report list view.
inline void ClickHeader(HWND listView, int column) {
  HWND header = ListView_GetHeader(listView);
  RECT r;
  Header_GetItemRect(header, column, &r);
  const LPARAM at = MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
  SendMessageW(header, WM_LBUTTONDOWN, MK_LBUTTON, at);
  SendMessageW(header, WM_LBUTTONUP, 0, at);
}

inline void SelectRow(HWND listView, int row) {
  LVITEMW item{};
  item.stateMask = item.state = LVIS_SELECTED | LVIS_FOCUSED;
  SendMessageW(listView, LVM_SETITEMSTATE, WPARAM(row), LPARAM(&item));
}

// Real key presses into the window brought to the front: the keys go down in order and come up in
// reverse, so {VK_CONTROL, 'C'} is Ctrl+C (the library reads Ctrl, Alt and Shift from the key state).
inline void PressChord(HWND window, std::initializer_list<WORD> chord) {
  SetForegroundWindow(window);
  std::vector<INPUT> keys;
  const auto key = [](WORD vk, DWORD flags) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = vk;
    input.ki.dwFlags = flags;
    return input;
  };
  for (WORD vk : chord) keys.push_back(key(vk, 0));
  for (auto vk = std::rbegin(chord); vk != std::rend(chord); ++vk) keys.push_back(key(*vk, KEYEVENTF_KEYUP));
  SendInput(UINT(keys.size()), keys.data(), sizeof(INPUT));
}

// The window as it is on the screen, as a 24-bit BMP file.
inline void Screenshot(HWND window, const std::string& path) {
  RECT r;
  GetWindowRect(window, &r);
  const int w = r.right - r.left, h = r.bottom - r.top;
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, w, h);
  HGDIOBJ old = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, w, h, screen, r.left, r.top, SRCCOPY);
  SelectObject(memory, old);
  BITMAPINFOHEADER info{};
  info.biSize = sizeof info;
  info.biWidth = w;
  info.biHeight = h;
  info.biPlanes = 1;
  info.biBitCount = 24;
  std::vector<char> pixels(std::size_t(((w * 3 + 3) & ~3) * h));
  GetDIBits(memory, bitmap, 0, UINT(h), pixels.data(), reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS);
  BITMAPFILEHEADER file{};
  file.bfType = 0x4D42;
  file.bfOffBits = sizeof file + sizeof info;
  file.bfSize = DWORD(file.bfOffBits + pixels.size());
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(&file), sizeof file);
  out.write(reinterpret_cast<const char*>(&info), sizeof info);
  out.write(pixels.data(), std::streamsize(pixels.size()));
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
}

}  // namespace driver
