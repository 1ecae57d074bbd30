/*
 * Draws the controls that have no window of their own and gives a form its tooltips.
 * PaintGraphicChildren walks a parent's controls and paints them into the parent's device context:
 * pictures from LoadPictureBitmap's cache, labels in the box ShownLabelBounds measures, bevels as
 * lines or edges, and paint boxes through a TGdiCanvas. Positions are kept at the design dpi and
 * scaled on the way out, by ScaleToDpi or, inside a paint box, by the mapping mode. Separately,
 * AddTooltips replaces a form's tooltip window and fills it by walking the same control tree.
 */
#include "ui/win32/Peers.h"

#include <commctrl.h>

#include <map>
#include <tuple>

#include "ui/ExtCtrls.h"
#include "ui/Forms.h"
#include "ui/Scaling.h"
#include "ui/SpeedBar.h"
#include "ui/StdCtrls.h"

namespace ui {

// The handle stays with the cache, one for each source, location and dpi, so callers must not
// delete it. The result is null when the picture has neither source or cannot be loaded.
HBITMAP LoadPictureBitmap(const TPicture& p, int dpi) {
  static TGdiCache<std::tuple<int, std::string, int>, HBITMAP> cache;
  return cache.Get(std::make_tuple(int(p.Source()), p.Location(), dpi), [&p, dpi]() -> HBITMAP {
    int width = 0, height = 0;   // 0: as stored
    // At another dpi the design-size bitmap is loaded first, only to learn its size: 16 pixels
    // wide at 96 dpi asks for 24 at 144. The inner call has the design dpi and skips this branch,
    // so the recursion ends after one step. If it fails, the size stays 0.
    if (dpi != kDesignDpi)
      if (HBITMAP design = LoadPictureBitmap(p, kDesignDpi)) {
        BITMAP info{};
        GetObjectW(design, sizeof info, &info);
        width = ScaleToDpi(info.bmWidth, dpi);
        height = ScaleToDpi(info.bmHeight, dpi);
      }
    if (p.Source() == TPicture::TSource::Resource)
      return HBITMAP(LoadImageW(OwnModule(), Widen(p.Location()).c_str(), IMAGE_BITMAP, width, height, LR_CREATEDIBSECTION));
    if (p.Source() == TPicture::TSource::File)
      return HBITMAP(LoadImageW(nullptr, Widen(p.Location()).c_str(), IMAGE_BITMAP, width, height, LR_LOADFROMFILE | LR_CREATEDIBSECTION));
    return nullptr;
  });
}

namespace {

// Drawing for OnPaint handlers over a device context.
class TGdiCanvas : public TCanvas {
 public:
  explicit TGdiCanvas(HDC dc) : Dc_(dc) {}
  void TextOut(int x, int y, const std::string& text) override {
    Prepare();
    SetBkMode(Dc_, TRANSPARENT);
    const std::wstring w = Widen(text);
    TextOutW(Dc_, x, y, w.c_str(), int(w.size()));
  }
  int TextWidth(const std::string& text) override { return Extent(text).cx; }
  int TextHeight(const std::string& text) override { return Extent(text).cy; }
  void Line(int x1, int y1, int x2, int y2) override {
    Prepare();
    MoveToEx(Dc_, x1, y1, nullptr);
    LineTo(Dc_, x2, y2);
  }
  void Rectangle(int l, int t, int r, int b) override {
    Prepare();
    ::Rectangle(Dc_, l, t, r, b);
  }
  // Needs no Prepare: it fills with a brush of its own and draws no outline, whereas Rectangle
  // uses the selected pen and brush.
  void FillRect(int l, int t, int r, int b) override {
    RECT rc{l, t, r, b};
    HBRUSH br = CreateSolidBrush(ToColorRef(BrushColor));
    ::FillRect(Dc_, &rc, br);
    DeleteObject(br);
  }
  ~TGdiCanvas() override {
    if (Pen_) DeleteObject(Pen_);
    if (Brush_) DeleteObject(Brush_);
  }

 private:
  // Prepare selects the font first, since the extent is that of the font in the context. The
  // result is in logical units, the same 96-dpi pixels the handler draws in.
  SIZE Extent(const std::string& text) {
    Prepare();
    const std::wstring w = Widen(text);
    SIZE s{};
    GetTextExtentPoint32W(Dc_, w.c_str(), int(w.size()), &s);
    return s;
  }
  // Runs before each drawing or measuring call that depends on the font, pen or selected brush,
  // because a handler may change those fields between calls.
  void Prepare() {
    SelectObject(Dc_, FontHandle(Font, kDesignDpi));   // the mapping mode scales it
    SetTextColor(Dc_, ToColorRef(Font.Color));
    HPEN pen = CreatePen(PS_SOLID, PenWidth, ToColorRef(PenColor));
    HBRUSH brush = CreateSolidBrush(ToColorRef(BrushColor));
    // The new pen and brush are selected before the former ones are deleted, as GDI does not
    // delete an object that is still selected.
    SelectObject(Dc_, pen);
    SelectObject(Dc_, brush);
    if (Pen_) DeleteObject(Pen_);
    if (Brush_) DeleteObject(Brush_);
    Pen_ = pen;
    Brush_ = brush;
  }
  HDC Dc_;
  HPEN Pen_ = nullptr;
  HBRUSH Brush_ = nullptr;
};

// LineTo leaves out the end point, so a line from x 10 to 20 covers pixels 10 to 19, which matches
// the exclusive right and bottom of a RECT.
void DrawLine(HDC dc, int x1, int y1, int x2, int y2, int sysColor) {
  HPEN pen = CreatePen(PS_SOLID, 1, GetSysColor(sysColor));
  HGDIOBJ old = SelectObject(dc, pen);
  MoveToEx(dc, x1, y1, nullptr);
  LineTo(dc, x2, y2);
  SelectObject(dc, old);
  DeleteObject(pen);
}

}  // namespace

// Measures with the font the label is painted in, so the box can come out larger than the designed
// one and the caption is not cut off at a higher dpi.
TRect ShownLabelBounds(const TLabel& label, HDC dc, int dpi) {
  const TRect box = ScaleToDpi(label.Bounds(), dpi);
  HGDIOBJ old = SelectObject(dc, FontHandle(label.Font(), dpi));
  const std::wstring text = Widen(label.Caption());
  RECT needed{0, 0, box.Width, box.Height};
  // DT_CALCRECT measures without drawing. With word wrap the box width holds and the height grows;
  // on a single line the width follows the text.
  DrawTextW(dc, text.c_str(), int(text.size()), &needed, (label.WordWrap ? DT_WORDBREAK : DT_SINGLELINE) | DT_CALCRECT);
  // An italic last letter leans out beyond the advance the extent counts.
  ABC last{};
  if (!text.empty() && GetCharABCWidthsW(dc, text.back(), text.back(), &last) && last.abcC < 0) needed.right -= last.abcC;
  SelectObject(dc, old);
  return GrowToFit(box, needed.right, needed.bottom, label.Alignment);
}

// Controls are painted in list order, so a later one covers an earlier one. Those with a window
// are skipped because they paint themselves.
void PaintGraphicChildren(TWinControl& parent, HDC dc) {
  auto* parentPeer = dynamic_cast<TWindowPeer*>(parent.Peer());
  const int dpi = parentPeer ? WindowDpi(parentPeer->Hwnd()) : kDesignDpi;
  for (TControl* c : parent.Controls()) {
    if (!c->Visible() || dynamic_cast<TWinControl*>(c)) continue;
    const TRect b = ScaleToDpi(c->Bounds(), dpi);
    RECT r{b.Left, b.Top, b.Right(), b.Bottom()};
    if (auto* image = dynamic_cast<TImage*>(c)) {
      // The stored size is loaded at any dpi and scaled while drawing; the stretched case needs
      // only the source size.
      HBITMAP bmp = LoadPictureBitmap(image->Picture(), kDesignDpi);
      if (!bmp) continue;
      BITMAP info{};
      GetObjectW(bmp, sizeof info, &info);
      HDC mem = CreateCompatibleDC(dc);
      HGDIOBJ old = SelectObject(mem, bmp);
      if (image->Stretch) {
        SetStretchBltMode(dc, HALFTONE);
        StretchBlt(dc, b.Left, b.Top, b.Width, b.Height, mem, 0, 0, info.bmWidth, info.bmHeight, SRCCOPY);
      } else {
        const int width = ScaleToDpi(info.bmWidth, dpi), height = ScaleToDpi(info.bmHeight, dpi);
        // A bitmap of 100 by 40 at 144 dpi becomes 150 by 60; centred in a box 200 by 100 it
        // starts 25 right of and 20 below the corner. A larger bitmap gets a negative offset and
        // is cut by the clip below.
        const int x = image->Center ? b.Left + (b.Width - width) / 2 : b.Left;
        const int y = image->Center ? b.Top + (b.Height - height) / 2 : b.Top;
        IntersectClipRect(dc, r.left, r.top, r.right, r.bottom);
        if (dpi == kDesignDpi) {
          BitBlt(dc, x, y, width, height, mem, 0, 0, SRCCOPY);
        } else {
          SetStretchBltMode(dc, HALFTONE);
          StretchBlt(dc, x, y, width, height, mem, 0, 0, info.bmWidth, info.bmHeight, SRCCOPY);
        }
        // Lifts the clip to the picture's box, or the controls painted next would be cut by it.
        SelectClipRgn(dc, nullptr);
      }
      // A bitmap can be in only one device context at a time, so the cached one is released before
      // the next use.
      SelectObject(mem, old);
      DeleteDC(mem);
    } else if (auto* label = dynamic_cast<TLabel*>(c)) {
      const TRect shown = ShownLabelBounds(*label, dc, dpi);
      r = RECT{shown.Left, shown.Top, shown.Right(), shown.Bottom()};
      if (!label->Transparent) {
        HBRUSH br = CreateSolidBrush(ToColorRef(label->Color()));
        FillRect(dc, &r, br);
        DeleteObject(br);
      }
      SetBkMode(dc, TRANSPARENT);
      SetTextColor(dc, label->Enabled() ? ToColorRef(label->Font().Color) : GetSysColor(COLOR_GRAYTEXT));
      HGDIOBJ old = SelectObject(dc, FontHandle(label->Font(), dpi));
      const std::wstring text = Widen(label->Caption());
      UINT flags = label->WordWrap ? DT_WORDBREAK : DT_SINGLELINE;
      if (label->Alignment == TAlignment::Center) flags |= DT_CENTER;
      if (label->Alignment == TAlignment::RightJustify) flags |= DT_RIGHT;
      DrawTextW(dc, text.c_str(), int(text.size()), &r, flags);
      SelectObject(dc, old);
    } else if (auto* bevel = dynamic_cast<TBevel*>(c)) {
      switch (bevel->Shape) {
        case TBevelShape::TopLine: DrawLine(dc, r.left, r.top, r.right, r.top, COLOR_BTNSHADOW); break;
        // The bottom of the rectangle is exclusive, so the last row inside it is bottom - 1; the
        // right line does the same.
        case TBevelShape::BottomLine: DrawLine(dc, r.left, r.bottom - 1, r.right, r.bottom - 1, COLOR_BTNSHADOW); break;
        case TBevelShape::LeftLine: DrawLine(dc, r.left, r.top, r.left, r.bottom, COLOR_BTNSHADOW); break;
        case TBevelShape::RightLine: DrawLine(dc, r.right - 1, r.top, r.right - 1, r.bottom, COLOR_BTNSHADOW); break;
        default: DrawEdge(dc, &r, bevel->Shape == TBevelShape::Box ? BDR_SUNKENOUTER : EDGE_ETCHED, BF_RECT); break;
      }
    } else if (auto* box = dynamic_cast<TPaintBox*>(c)) {
      // The handler draws in 96-dpi pixels; the mapping mode scales its lines and fonts.
      const int saved = SaveDC(dc);
      SetViewportOrgEx(dc, b.Left, b.Top, nullptr);
      if (dpi != kDesignDpi) {
        SetMapMode(dc, MM_ANISOTROPIC);
        SetWindowExtEx(dc, kDesignDpi, kDesignDpi, nullptr);
        SetViewportExtEx(dc, dpi, dpi, nullptr);
      }
      // Clipped after the mapping is set, because the rectangle is read in logical units: the
      // unscaled width and height are right here. At 144 dpi a handler's x of 10 lands 15 pixels
      // from the box's left edge.
      IntersectClipRect(dc, 0, 0, c->Width(), c->Height());
      {
        TGdiCanvas canvas(dc);
        Application.Guard([&] { box->Paint(canvas); });
      }
      // Puts back origin, mapping, clip and selected objects together, whatever the handler left
      // behind.
      RestoreDC(dc, saved);
    }
  }
}

static void AddTool(HWND tip, HWND owner, HWND tool, const std::string& hint) {
  std::wstring text = Widen(hint);
  TOOLINFOW ti{};
  ti.cbSize = sizeof ti;
  // The tool is named by its window handle, and the tooltip subclasses it to see the mouse, so no
  // message has to be relayed.
  ti.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  ti.hwnd = owner;
  ti.uId = UINT_PTR(tool);
  ti.lpszText = text.data();
  SendMessageW(tip, TTM_ADDTOOLW, 0, LPARAM(&ti));
}

static void AddToolsOf(HWND tip, HWND formHwnd, TWinControl& parent) {
  for (TControl* c : parent.Controls()) {
    auto* p = dynamic_cast<TWindowPeer*>(c->Peer());
    if (!p) continue;
    if (c->ShowHint && !c->Hint().empty()) AddTool(tip, formHwnd, p->Hwnd(), c->Hint());
    // The buttons of a speed bar have no peer or control of their own; the window property leads
    // from each to its item and hint.
    if (dynamic_cast<TSpeedBar*>(c))
      for (HWND k = GetWindow(p->Hwnd(), GW_CHILD); k; k = GetWindow(k, GW_HWNDNEXT))
        if (auto* item = static_cast<TSpeedItem*>(GetPropW(k, L"TbUiItem")); item && !item->Hint().empty())
          AddTool(tip, formHwnd, k, item->Hint());
    if (auto* w = dynamic_cast<TWinControl*>(c)) AddToolsOf(tip, formHwnd, *w);
  }
}

void AddTooltips(TForm& form) {
  auto* p = dynamic_cast<TWindowPeer*>(form.Peer());
  if (!p || p->Building) return;   // made once, when every window of the form exists
  // The old window takes its whole tool list with it, so hints that were removed and buttons that
  // were destroyed leave nothing behind.
  if (p->Tooltip) DestroyWindow(p->Tooltip);
  p->Tooltip = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, 0, 0, 0, 0,
                               p->Hwnd(), nullptr, OwnModule(), nullptr);
  AddToolsOf(p->Tooltip, p->Hwnd(), form);
}

}  // namespace ui
