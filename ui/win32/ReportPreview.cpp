/*
 * Shows a laid-out report in a modal window with a toolbar and a scrolling canvas, and prints it
 * from there. ShowReportPreviewWindow keeps a TPreview on its stack; Run creates the windows,
 * disables the owner and pumps messages until FDone is set. Keys, buttons and the wheel change the
 * page, zoom or scroll offset, and these changes end in UpdateScroll, which limits the offsets and
 * has the canvas repainted. Both windows find their TPreview through GWLP_USERDATA, and gOpen lets
 * callers look one up by its frame while Run lasts.
 */
#include "ui/win32/ReportPreview.h"

#include <commdlg.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "i18n/text/Dictionary.h"
#include "report/Report.h"
#include "report/win32/GdiObjects.h"
#include "report/win32/GdiRenderer.h"
#include "ui/MessageBox.h"
#include "ui/Scaling.h"
#include "ui/win32/Gdi.h"
#include "ui/win32/WindowPeer.h"

namespace ui {

const char* const ReportPreviewCaption = "Предварительный просмотр";

namespace {

const wchar_t FrameClass[] = L"TbReportPreview";
const wchar_t CanvasClass[] = L"TbReportPreviewPage";
// ToolbarHeight is a 96-dpi size that goes through Px; the other two are used as screen pixels at
// any dpi.
constexpr int ToolbarHeight = 34, PaperMargin = 12, Shadow = 4;
enum : int { IdPrint = 101, IdZoom, IdPrior, IdNext, IdPageLabel, IdClose };

// Zoom choices of the list, in its order; 0 = fit width, -1 = whole page.
constexpr int ZoomChoices[] = {50, 75, 100, 150, 200, 300, 0, -1};
// An index into ZoomChoices, not a percentage: entry 7 is the -1 at the end.
constexpr int DefaultZoom = 7;   // whole page: the engineer sees the sheet and its drawing at once
// Must stay in step with ZoomChoices: the index selected in the combo box is used directly as the
// index there.
const char* const ZoomNames[] = {"50%", "75%", "100%", "150%", "200%", "300%", "По ширине страницы",
                                  "Страница целиком"};

// Holds the layout by reference and is itself known to its windows by a raw pointer, so the layout
// must outlive it and it must outlive the windows.
class TPreview {
 public:
  explicit TPreview(const TReportLayout& layout) : FLayout(layout) {}

  void Run(HWND owner);
  const TReportLayout& Layout() const { return FLayout; }
  bool SaveShownPage(const std::string& fileName);

  // Behind the back end's guarded thunk (GuardedProc): no error leaves them into the system.
  static LRESULT FrameProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
  static LRESULT CanvasProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);

 private:
  void CreateControls();
  void PlaceToolbar();
  void Arrange();
  int Px(int designPixels) const { return ScaleToDpi(designPixels, FDpi); }
  bool HandleKey(const MSG& msg);
  void SetZoom(int choice);
  void StepZoom(int direction);
  void SetPage(int page);
  void Print();
  double PxPerMm() const;
  void UpdateScroll();
  void ScrollTo(int x, int y);
  void Scroll(int bar, int request, int amount = 0);
  void PaintCanvas(HDC dc, const RECT& client) const;
  const TReportPage& Page() const { return FLayout.Pages[size_t(FPage)]; }

  const TReportLayout& FLayout;
  HWND FFrame = nullptr, FCanvas = nullptr, FZoom = nullptr, FPageLabel = nullptr, FPrior = nullptr, FNext = nullptr;
  std::vector<HWND> FToolbar;                   // in the order of ToolbarPlaces
  int FDpi = DesignDpi;
  // The controls merely borrow this font through WM_SETFONT, so it has to live as long as they use
  // it.
  TGdiObject FScaledFont;                       // the toolbar's font away from 96 dpi
  int FZoomChoice = DefaultZoom;
  int FPage = 0;
  int FScrollX = 0, FScrollY = 0;
  // Ends the loop in Run; the frame is destroyed after that, not by the handler that sets this.
  bool FDone = false;
};

// Null until WM_NCCREATE has stored the pointer. A top-level window gets WM_GETMINMAXINFO even
// before that, so both window procedures must cope with null.
TPreview* FromWindow(HWND hwnd) { return reinterpret_cast<TPreview*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA)); }

// The scale in use, worked out afresh from the canvas size, so the two fit choices follow a
// resize. A page 210 mm wide in a client 864 wide gives (864 - 24) / 210 = 4 pixels per mm; 100%
// at 96 dpi is 96 / 25.4 = 3.78. The floor of 0.5 keeps the scale positive when the canvas is
// narrower than its margins.
double TPreview::PxPerMm() const {
  RECT r{};
  GetClientRect(FCanvas, &r);
  const TReportPage& page = Page();
  double fitWidth = (r.right - 2 * PaperMargin) / page.Width;
  double fitPage = std::min(fitWidth, (r.bottom - 2 * PaperMargin) / page.Height);
  int choice = ZoomChoices[FZoomChoice];
  if (choice == 0) return std::max(0.5, fitWidth);
  if (choice < 0) return std::max(0.5, fitPage);
  return choice / 100.0 * FDpi / 25.4;
}

// Covers the whole client area, since nothing else erases it. Relies on UpdateScroll having
// limited the offsets already.
void TPreview::PaintCanvas(HDC dc, const RECT& client) const {
  HBRUSH back = CreateSolidBrush(RGB(128, 128, 128));
  FillRect(dc, &client, back);
  DeleteObject(back);
  double z = PxPerMm();
  const TReportPage& page = Page();
  int w = int(std::lround(page.Width * z)), h = int(std::lround(page.Height * z));
  // Centres a page that fits and starts a larger one at the margin. With a client 1000 wide and a
  // page of 840, left is 80 and the scroll offset is 0; with a page of 1200, left is 12 minus the
  // offset.
  int left = std::max(PaperMargin, (int(client.right) - w) / 2) - FScrollX;
  int top = std::max(PaperMargin, (int(client.bottom) - h) / 2) - FScrollY;
  RECT shadow{left + Shadow, top + Shadow, left + w + Shadow, top + h + Shadow};
  HBRUSH dark = CreateSolidBrush(RGB(64, 64, 64));
  FillRect(dc, &shadow, dark);
  DeleteObject(dark);
  RECT paper{left, top, left + w, top + h};
  FillRect(dc, &paper, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  RenderReportPageGdi(dc, page, {z, z, left, top});
}

// Must run after whatever changes the page, the zoom or the canvas size: it brings the offsets
// back into range, sets both bars and asks for a repaint.
void TPreview::UpdateScroll() {
  RECT r{};
  GetClientRect(FCanvas, &r);
  double z = PxPerMm();
  int totalW = int(Page().Width * z) + 2 * PaperMargin, totalH = int(Page().Height * z) + 2 * PaperMargin;
  FScrollX = std::clamp(FScrollX, 0, std::max(0, totalW - int(r.right)));
  FScrollY = std::clamp(FScrollY, 0, std::max(0, totalH - int(r.bottom)));
  auto set = [&](int bar, int total, int page, int pos) {
    SCROLLINFO si{};
    si.cbSize = sizeof si;
    // SIF_DISABLENOSCROLL greys out a bar that is not needed instead of hiding it. A bar that came
    // and went would change the client size, from which the fit zooms are computed.
    si.fMask = SIF_ALL | SIF_DISABLENOSCROLL;
    // The range is inclusive, so Windows lets the thumb go to nMax - nPage + 1. For a total of
    // 1500 and a client of 900 that is 1499 - 900 + 1 = 600, the same limit as the clamp above.
    si.nMax = total - 1, si.nPage = UINT(page), si.nPos = pos;
    SetScrollInfo(FCanvas, bar, &si, TRUE);
  };
  set(SB_HORZ, totalW, r.right, FScrollX);
  set(SB_VERT, totalH, r.bottom, FScrollY);
  // No erasing, because PaintCanvas fills the background itself.
  InvalidateRect(FCanvas, nullptr, FALSE);
}

void TPreview::ScrollTo(int x, int y) {
  FScrollX = x, FScrollY = y;
  UpdateScroll();
}

// Serves both bars, as the horizontal SB_ codes have the same values as the vertical ones. The
// position may leave the range here; UpdateScroll limits it, so SB_BOTTOM can simply ask for nMax.
void TPreview::Scroll(int bar, int request, int amount) {
  SCROLLINFO si{};
  si.cbSize = sizeof si;
  si.fMask = SIF_ALL;
  GetScrollInfo(FCanvas, bar, &si);
  int pos = si.nPos;
  switch (request) {
    case SB_LINEUP: pos -= 40; break;
    case SB_LINEDOWN: pos += 40; break;
    case SB_PAGEUP: pos -= int(si.nPage); break;
    case SB_PAGEDOWN: pos += int(si.nPage); break;
    case SB_TOP: pos = 0; break;
    case SB_BOTTOM: pos = si.nMax; break;
    case SB_THUMBTRACK:
    // nTrackPos has the full 32 bits, while the position packed in the scroll message has 16.
    case SB_THUMBPOSITION: pos = si.nTrackPos; break;
    // Not a system code: the wheel handler passes -1 with its own distance in pixels.
    case -1: pos += amount; break;
    default: return;
  }
  if (bar == SB_HORZ) ScrollTo(pos, FScrollY);
  else ScrollTo(FScrollX, pos);
}

void TPreview::SetZoom(int choice) {
  // The clamp also turns CB_ERR (-1), a list without a selection, into the first choice.
  FZoomChoice = std::clamp(choice, 0, int(std::size(ZoomChoices)) - 1);
  // CB_SETCURSEL sends no CBN_SELCHANGE, so this does not come back here through WM_COMMAND.
  SendMessageW(FZoom, CB_SETCURSEL, WPARAM(FZoomChoice), 0);
  UpdateScroll();
}

// + and - step through the percentages, starting from the zoom in use.
void TPreview::StepZoom(int direction) {
  double z = PxPerMm();
  // Turns the scale back into a percentage, so that stepping also works from a fit zoom: 4 pixels
  // per mm at 96 dpi is about 106%, from where + goes to 150% and - to 100%.
  double percent = z * 25.4 / FDpi * 100;
  // Indexes 0 to 5 are the percentages; the two fit choices after them are left out. When no
  // further step is found, the end of the range is taken.
  int best = direction > 0 ? 5 : 0;
  if (direction > 0) {
    // The margin of 1 absorbs rounding, so that a zoom of 100% is not found again as its own next
    // step.
    for (int i = 0; i <= 5; ++i)
      if (ZoomChoices[i] > percent + 1) { best = i; break; }
  } else {
    for (int i = 5; i >= 0; --i)
      if (ZoomChoices[i] < percent - 1) { best = i; break; }
  }
  SetZoom(best);
}

void TPreview::SetPage(int page) {
  // Callers may ask for the page before the first or after the last and stay where they are. The
  // layout must have a page, or the upper limit would fall below the lower.
  FPage = std::clamp(page, 0, int(FLayout.Pages.size()) - 1);
  const std::string label = Translate("Страница %1 из %2", {std::to_string(FPage + 1), std::to_string(FLayout.Pages.size())});
  SetWindowTextW(FPageLabel, Widen(label).c_str());
  EnableWindow(FPrior, FPage > 0);
  EnableWindow(FNext, FPage + 1 < int(FLayout.Pages.size()));
  // The canvas shows no caption; its window text carries the text of the shown page, to be read
  // from the window.
  SetWindowTextW(FCanvas, Widen(PageText(Page())).c_str());
  ScrollTo(0, 0);
}

// The print dialog's results, freed however the printing ends.
struct TPrintChoice : PRINTDLGW {
  // The structure is zeroed first, so the destructor frees just what the dialog has filled in.
  TPrintChoice() : PRINTDLGW{} { lStructSize = sizeof(PRINTDLGW); }
  ~TPrintChoice() {
    if (hDC) DeleteDC(hDC);
    if (hDevMode) GlobalFree(hDevMode);
    if (hDevNames) GlobalFree(hDevNames);
  }
  // A copy would free the same DC and memory blocks a second time.
  TPrintChoice(const TPrintChoice&) = delete;
  TPrintChoice& operator=(const TPrintChoice&) = delete;
};

void TPreview::Print() {
  TPrintChoice pd;
  pd.hwndOwner = FFrame;
  // PD_RETURNDC supplies the DC to print on. With PD_USEDEVMODECOPIESANDCOLLATE copies and
  // collating are left to the printer driver, so the pages are sent once.
  pd.Flags = PD_RETURNDC | PD_USEDEVMODECOPIESANDCOLLATE | PD_NOSELECTION;
  if (FLayout.Pages.size() < 2) pd.Flags |= PD_NOPAGENUMS;
  pd.nMinPage = pd.nFromPage = 1;
  pd.nMaxPage = pd.nToPage = WORD(FLayout.Pages.size());
  pd.nCopies = 1;
  // A zero result means either cancelled or failed; CommDlgExtendedError tells them apart, being 0
  // after a cancel.
  if (!PrintDlgW(&pd)) {
    // Without a printer the dialog has already said so itself; cancelling is no error either.
    DWORD error = CommDlgExtendedError();
    if (error != 0 && error != PDERR_NODEFAULTPRN && error != PDERR_NODEVICES)
      ShowMessageBox(Translate("Печать невозможна: ошибка диалога печати %1.", {std::to_string(error)}), "Ошибка",
                     mbOk | mbIconError, TWindowHandle(FFrame));
    return;
  }
  // Page numbers count from 1 here, unlike FPage. The dialog's range applies just when the user
  // chose it, which PD_PAGENUMS reports.
  int first = 1, last = int(FLayout.Pages.size());
  if (pd.Flags & PD_PAGENUMS) first = pd.nFromPage, last = pd.nToPage;
  if (!PrintReportPages(pd.hDC, FLayout, first, last, Translate("Расчет зубчато-ременной передачи")))
    ShowMessageBox(Translate("Печать не удалась."), "Ошибка", mbOk | mbIconError, TWindowHandle(FFrame));
}

// Left edge, width and height of each toolbar control at 96 dpi, all 5 below the top.
constexpr struct { int X, W, H; } ToolbarPlaces[] = {{6, 90, 24},  {104, 150, 240}, {264, 28, 24},
                                                       {294, 28, 24}, {330, 130, 24},  {470, 90, 24}};

// The calls to make must follow the order of ToolbarPlaces, since PlaceToolbar pairs the two by
// index. The controls start without a size and get it there; the canvas stays out of FToolbar and
// is sized by Arrange.
void TPreview::CreateControls() {
  auto make = [&](const wchar_t* cls, const std::string& text, DWORD style, int id) {
    HWND c = CreateWindowExW(0, cls, Widen(text).c_str(), WS_CHILD | WS_VISIBLE | style, 0, 0, 0, 0, FFrame,
                             reinterpret_cast<HMENU>(INT_PTR(id)), OwnModule(), nullptr);
    FToolbar.push_back(c);
    return c;
  };
  make(L"BUTTON", Translate("Печать..."), WS_TABSTOP | BS_PUSHBUTTON, IdPrint);
  FZoom = make(L"COMBOBOX", "", WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, IdZoom);
  // The combo box keeps its own copy of the string, so the temporary may go after the call.
  for (const char* name : ZoomNames) SendMessageW(FZoom, CB_ADDSTRING, 0, LPARAM(Widen(Translate(name)).c_str()));
  FPrior = make(L"BUTTON", "<", WS_TABSTOP | BS_PUSHBUTTON, IdPrior);
  FNext = make(L"BUTTON", ">", WS_TABSTOP | BS_PUSHBUTTON, IdNext);
  FPageLabel = make(L"STATIC", "", SS_LEFT | SS_CENTERIMAGE, IdPageLabel);
  make(L"BUTTON", Translate("Закрыть"), WS_TABSTOP | BS_PUSHBUTTON, IdClose);
  FCanvas = CreateWindowExW(WS_EX_CLIENTEDGE, CanvasClass, L"", WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL, 0,
                            ToolbarHeight, 10, 10, FFrame, nullptr, OwnModule(), this);
  PlaceToolbar();
}

// The toolbar at the window's dpi: its places and its font (the stock one, 8 points at 96 dpi, scaled).
void TPreview::PlaceToolbar() {
  auto* font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  TGdiObject scaled;
  if (FDpi != DesignDpi) {
    LOGFONTW face{};
    GetObjectW(font, sizeof face, &face);
    // A negative height means the character height without internal leading. 8 points at 96 dpi
    // are 8 * 96 / 72 = 10.7, so 11 pixels; at 192 dpi this gives -22.
    face.lfHeight = -Px(11);
    // Zero lets GDI choose the width that suits the new height.
    face.lfWidth = 0;
    scaled.reset(CreateFontIndirectW(&face));
    if (scaled) font = static_cast<HFONT>(scaled.get());
  }
  for (std::size_t i = 0; i < FToolbar.size(); ++i) {
    const auto& place = ToolbarPlaces[i];
    // For the combo box the height of 240 includes its dropped-down list; the closed field takes
    // its height from the font.
    MoveWindow(FToolbar[i], Px(place.X), Px(5), Px(place.W), Px(place.H), TRUE);
    SendMessageW(FToolbar[i], WM_SETFONT, WPARAM(font), TRUE);
  }
  FScaledFont = std::move(scaled);   // the one the controls had before goes only now
}

// Ends in UpdateScroll because a new canvas size changes the fit zooms and the scroll ranges.
void TPreview::Arrange() {
  RECT r{};
  GetClientRect(FFrame, &r);
  const int toolbar = Px(ToolbarHeight);
  MoveWindow(FCanvas, 0, toolbar, r.right, std::max(0L, r.bottom - toolbar), TRUE);
  UpdateScroll();
}

// Sees key presses for the frame and its children before the dialog handling and the controls do;
// true means the key is used up and goes no further.
bool TPreview::HandleKey(const MSG& msg) {
  if (msg.message != WM_KEYDOWN) return false;
  // While the zoom list has the focus, the arrow keys are left to it for choosing an entry.
  bool inZoomList = msg.hwnd == FZoom || GetParent(msg.hwnd) == FZoom;
  bool ctrl = GetKeyState(VK_CONTROL) < 0;
  switch (msg.wParam) {
    case VK_ESCAPE: FDone = true; return true;
    case 'P': if (ctrl) { Print(); return true; } return false;
    case VK_ADD: case VK_OEM_PLUS: StepZoom(1); return true;
    case VK_SUBTRACT: case VK_OEM_MINUS: StepZoom(-1); return true;
    // With several pages PgUp and PgDn turn the page; with a single one they scroll it by a
    // screenful.
    case VK_PRIOR: if (FLayout.Pages.size() > 1) SetPage(FPage - 1); else Scroll(SB_VERT, SB_PAGEUP); return true;
    case VK_NEXT: if (FLayout.Pages.size() > 1) SetPage(FPage + 1); else Scroll(SB_VERT, SB_PAGEDOWN); return true;
    case VK_UP: if (inZoomList) return false; Scroll(SB_VERT, SB_LINEUP); return true;
    case VK_DOWN: if (inZoomList) return false; Scroll(SB_VERT, SB_LINEDOWN); return true;
    case VK_LEFT: if (inZoomList) return false; Scroll(SB_HORZ, SB_LINEUP); return true;
    case VK_RIGHT: if (inZoomList) return false; Scroll(SB_HORZ, SB_LINEDOWN); return true;
    case VK_HOME: Scroll(SB_VERT, SB_TOP); return true;
    case VK_END: Scroll(SB_VERT, SB_BOTTOM); return true;
    default: return false;
  }
}

LRESULT TPreview::FrameProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_NCCREATE) {
    auto* self = static_cast<TPreview*>(reinterpret_cast<CREATESTRUCTW*>(lp)->lpCreateParams);
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, LONG_PTR(self));
    // Stored here rather than from the result of CreateWindowExW, so that messages sent during
    // creation already find the frame.
    self->FFrame = hwnd;
  }
  TPreview* self = FromWindow(hwnd);
  if (!self) return DefWindowProcW(hwnd, msg, wp, lp);
  switch (msg) {
    case WM_SIZE:
      // The size can be reported while the frame is still being created, before there is a canvas
      // to place.
      if (self->FCanvas) self->Arrange();
      return 0;
    case WM_GETMINMAXINFO:
      // The last button ends at 470 + 90 = 560 in 96-dpi pixels, so at a width of 580 the whole
      // toolbar still has room.
      reinterpret_cast<MINMAXINFO*>(lp)->ptMinTrackSize = {self->Px(580), self->Px(240)};
      return 0;
    case WM_DPICHANGED: {
      const RECT* suggested = reinterpret_cast<const RECT*>(lp);
      // The new dpi and the toolbar come before SetWindowPos: the WM_SIZE it causes runs Arrange,
      // which scales the toolbar height by FDpi.
      self->FDpi = HIWORD(wp);
      if (self->FCanvas) self->PlaceToolbar();
      SetWindowPos(hwnd, nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                   suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
      return 0;
    }
    case WM_COMMAND:
      switch (LOWORD(wp)) {
        case IdPrint: self->Print(); break;
        case IdClose: case IDCANCEL: self->FDone = true; break;
        case IdPrior: self->SetPage(self->FPage - 1); break;
        case IdNext: self->SetPage(self->FPage + 1); break;
        case IdZoom:
          if (HIWORD(wp) == CBN_SELCHANGE) {
            self->SetZoom(int(SendMessageW(self->FZoom, CB_GETCURSEL, 0, 0)));
            // Hands the keyboard back to the page, so that the arrow keys scroll it instead of
            // changing the zoom again.
            SetFocus(self->FCanvas);
          }
          break;
      }
      return 0;
    // Turned over the canvas, the wheel arrives here as well, because DefWindowProcW passes it on
    // to the parent. One notch is 120, so it scrolls by 60 pixels, upwards for a positive delta;
    // with Ctrl it steps the zoom.
    case WM_MOUSEWHEEL:
      if (GET_KEYSTATE_WPARAM(wp) & MK_CONTROL) self->StepZoom(GET_WHEEL_DELTA_WPARAM(wp) > 0 ? 1 : -1);
      else self->Scroll(SB_VERT, -1, -GET_WHEEL_DELTA_WPARAM(wp) / 2);
      return 0;
    // Not passed to DefWindowProcW, which would destroy the frame at once, before the owner is
    // enabled again.
    case WM_CLOSE:
      self->FDone = true;
      return 0;
  }
  return DefWindowProcW(hwnd, msg, wp, lp);
}

LRESULT TPreview::CanvasProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_NCCREATE)
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, LONG_PTR(reinterpret_cast<CREATESTRUCTW*>(lp)->lpCreateParams));
  TPreview* self = FromWindow(hwnd);
  if (!self) return DefWindowProcW(hwnd, msg, wp, lp);
  switch (msg) {
    // Reports the background as erased; clearing it before the buffered copy would flicker.
    case WM_ERASEBKGND: return 1;
    case WM_PAINT:
      PaintBuffered(hwnd, [self](HDC dc, const RECT& client) { self->PaintCanvas(dc, client); });
      return 0;
    case WM_VSCROLL: self->Scroll(SB_VERT, LOWORD(wp)); return 0;
    case WM_HSCROLL: self->Scroll(SB_HORZ, LOWORD(wp)); return 0;
    case WM_LBUTTONDOWN: SetFocus(hwnd); return 0;
  }
  return DefWindowProcW(hwnd, msg, wp, lp);
}

// The pointers are borrowed from previews inside Run; TShownFrame takes an entry out before its
// preview ends.
std::vector<std::pair<HWND, TPreview*>> gOpen;   // preview windows shown now, for PreviewedLayout

// The two window classes while a preview is shown, under the back end's guarded thunk.
class TPreviewClasses {
 public:
  TPreviewClasses() {
    WNDCLASSEXW frameClass{};
    frameClass.cbSize = sizeof frameClass;
    frameClass.lpfnWndProc = GuardedProc<TPreview::FrameProc>;
    frameClass.hInstance = OwnModule();
    frameClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    frameClass.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    frameClass.lpszClassName = FrameClass;
    WNDCLASSEXW canvasClass = frameClass;
    canvasClass.lpfnWndProc = GuardedProc<TPreview::CanvasProc>;
    // No brush, as PaintCanvas covers the whole client area.
    canvasClass.hbrBackground = nullptr;
    canvasClass.lpszClassName = CanvasClass;
    RegisterClassExW(&frameClass);
    RegisterClassExW(&canvasClass);
  }
  // A class cannot be unregistered while a window of it exists, so the frame must be gone by now.
  ~TPreviewClasses() {
    UnregisterClassW(CanvasClass, OwnModule());
    UnregisterClassW(FrameClass, OwnModule());
  }
  TPreviewClasses(const TPreviewClasses&) = delete;
  TPreviewClasses& operator=(const TPreviewClasses&) = delete;
};

// The frame while it is shown, however the showing ends: the owner enabled and active again before
// the frame goes (so that it gets the activation), the frame destroyed and no longer listed.
class TShownFrame {
 public:
  // An owner that was already disabled, say by another modal window, is neither disabled nor
  // enabled here.
  TShownFrame(HWND frame, HWND owner) : FFrame(frame), FOwner(owner), FOwnerWasEnabled(owner && IsWindowEnabled(owner)) {}
  ~TShownFrame() {
    if (FOwnerWasEnabled) EnableWindow(FOwner, TRUE);
    if (FOwner) SetActiveWindow(FOwner);
    // Unlisted before it is destroyed, so that PreviewedLayout does not find a frame that is going
    // away.
    std::erase_if(gOpen, [&](const auto& p) { return p.first == FFrame; });
    DestroyWindow(FFrame);
  }
  TShownFrame(const TShownFrame&) = delete;
  TShownFrame& operator=(const TShownFrame&) = delete;
  // Separate from the constructor so that the owner stays usable until the preview is complete and
  // about to be shown.
  void DisableOwner() const {
    if (FOwnerWasEnabled) EnableWindow(FOwner, FALSE);
  }

 private:
  HWND FFrame, FOwner;
  bool FOwnerWasEnabled;
};

void TPreview::Run(HWND owner) {
  if (!owner) owner = GetActiveWindow();
  // Declared before the TShownFrame below and therefore destroyed after it: the windows go first,
  // then their classes.
  const TPreviewClasses classes;

  // Tall enough for most of the screen, as wide as a whole page at that height needs.
  // On the screen of the window it is opened from.
  const RECT work = ui::FormWorkArea(owner, {}, true);
  int height = int((work.bottom - work.top) * 0.92);
  double aspect = FLayout.Pages[0].Width / FLayout.Pages[0].Height;
  FDpi = WindowDpi(owner);   // the frame's own once it exists
  // With a work area of 1920 x 1040 at 96 dpi and a first page of 210 x 297 mm, height is 956 and
  // width is int((956 - 34 - 40) * 0.707) + 24 + 40 = 687, between the limits of 600 and 1920.
  int width = std::clamp(int((height - Px(ToolbarHeight) - 40) * aspect) + 2 * PaperMargin + 40, Px(600),
                         int(work.right - work.left));
  int x = work.left + (work.right - work.left - width) / 2, y = work.top + (work.bottom - work.top - height) / 2;
  CreateWindowExW(0, FrameClass, Widen(Translate(ReportPreviewCaption)).c_str(), WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, x, y,
                  width, height, owner, nullptr, OwnModule(), this);
  // Set by WM_NCCREATE; still null when the window could not be created.
  if (!FFrame) return;
  const TShownFrame shown(FFrame, owner);
  // Must be known before CreateControls, which places the toolbar and makes its font at this dpi.
  FDpi = WindowDpi(FFrame);
  gOpen.emplace_back(FFrame, this);
  CreateControls();
  SendMessageW(FZoom, CB_SETCURSEL, WPARAM(FZoomChoice), 0);
  // Gives the canvas its real size first; SetPage then fills the label, sets the page buttons and
  // scrolls to the top left.
  Arrange();
  SetPage(0);

  shown.DisableOwner();
  ShowWindow(FFrame, SW_SHOW);
  SetForegroundWindow(FFrame);
  SetFocus(FCanvas);
  MSG msg;
  while (!FDone) {
    // Takes the messages of all windows of the thread, so the disabled owner still repaints.
    BOOL got = GetMessageW(&msg, nullptr, 0, 0);
    if (got == 0) {
      PostQuitMessage(int(msg.wParam));   // the outer loop must see it too
      break;
    }
    if (got < 0) break;
    bool ours = msg.hwnd == FFrame || IsChild(FFrame, msg.hwnd);
    // Comes before IsDialogMessageW, which would use the arrow keys to move between the controls.
    // What is left to it includes Tab.
    if (ours && HandleKey(msg)) continue;
    if (ours && IsDialogMessageW(FFrame, &msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

// Saves what the canvas shows now, at its zoom and scroll position and with the grey around the
// paper, not the whole page. False when the canvas has no area.
bool TPreview::SaveShownPage(const std::string& fileName) {
  RECT r{};
  GetClientRect(FCanvas, &r);
  if (r.right <= 0 || r.bottom <= 0) return false;
  return SavePaintedBitmap(r.right, r.bottom, fileName, [&](HDC dc) { PaintCanvas(dc, r); });
}

}  // namespace

// Returns once the preview is closed. The check for an empty layout is what Run, Page and SetPage
// rely on when they index the pages.
void ShowReportPreviewWindow(const TReportLayout& layout, HWND owner) {
  if (layout.Pages.empty()) return;
  TPreview preview(layout);
  preview.Run(owner);
}

// The result belongs to the caller of ShowReportPreviewWindow; null when the window is not the
// frame of an open preview.
const TReportLayout* PreviewedLayout(HWND preview) {
  for (const auto& [hwnd, p] : gOpen)
    if (hwnd == preview) return &p->Layout();
  return nullptr;
}

// False both for a window that is not an open preview and for a picture that was not saved.
bool SavePreviewPage(HWND preview, const std::string& fileName) {
  for (const auto& [hwnd, p] : gOpen)
    if (hwnd == preview) return p->SaveShownPage(fileName);
  return false;
}

}  // namespace ui
