// Graphic controls: each kind paints itself on its parent's device context.
#include "ui/win32/GraphicPeers.h"

#include "ui/ExtCtrls.h"
#include "ui/Forms.h"
#include "ui/Scaling.h"
#include "ui/StdCtrls.h"
#include "ui/win32/Gdi.h"
#include "ui/win32/PeerKinds.h"
#include "ui/win32/WindowPeer.h"

namespace ui {

namespace {

// Drawing for OnPaint handlers over a device context.
class TGdiCanvas : public TCanvas {
 public:
  // The device context is borrowed: the canvas draws on it but never releases it.
  explicit TGdiCanvas(HDC dc) : FDc(dc) {}
  void TextOut(int x, int y, const std::string& text) override {
    Prepare();
    SetBkMode(FDc, TRANSPARENT);
    const std::wstring w = Widen(text);
    TextOutW(FDc, x, y, w.c_str(), int(w.size()));
  }
  int TextWidth(const std::string& text) override { return Extent(text).cx; }
  int TextHeight(const std::string& text) override { return Extent(text).cy; }
  void Line(int x1, int y1, int x2, int y2) override {
    Prepare();
    MoveToEx(FDc, x1, y1, nullptr);
    // LineTo leaves out the end point, so at 96 dpi a one-pixel line from 0 to 10 colours pixels 0
    // to 9.
    LineTo(FDc, x2, y2);
  }
  void Rectangle(int l, int t, int r, int b) override {
    Prepare();
    ::Rectangle(FDc, l, t, r, b);
  }
  void FillRect(int l, int t, int r, int b) override {
    RECT rc{l, t, r, b};
    // Fills without an outline and with a brush of its own, so neither the pen nor Prepare is
    // needed.
    HBRUSH br = CreateSolidBrush(ToColorRef(BrushColor));
    ::FillRect(FDc, &rc, br);
    DeleteObject(br);
  }
  ~TGdiCanvas() override {
    if (FPen) DeleteObject(FPen);
    if (FBrush) DeleteObject(FBrush);
  }

 private:
  // The extent comes back in logical units, so under a scaled mapping mode a handler can add it to
  // its own 96-dpi coordinates.
  SIZE Extent(const std::string& text) {
    Prepare();
    const std::wstring w = Widen(text);
    SIZE s{};
    GetTextExtentPoint32W(FDc, w.c_str(), int(w.size()), &s);
    return s;
  }
  // Runs before each text, line or outlined rectangle, because a handler may change the font, pen
  // or brush properties between two calls.
  void Prepare() {
    SelectObject(FDc, FontHandle(Font, DesignDpi));   // the mapping mode scales it
    SetTextColor(FDc, ToColorRef(Font.Color));
    HPEN pen = CreatePen(PS_SOLID, PenWidth, ToColorRef(PenColor));
    HBRUSH brush = CreateSolidBrush(ToColorRef(BrushColor));
    // The new pen and brush are selected before the previous pair is deleted, as GDI objects must
    // not be deleted while a device context holds them.
    SelectObject(FDc, pen);
    SelectObject(FDc, brush);
    if (FPen) DeleteObject(FPen);
    if (FBrush) DeleteObject(FBrush);
    FPen = pen;
    FBrush = brush;
  }
  HDC FDc;
  HPEN FPen = nullptr;
  HBRUSH FBrush = nullptr;
};

void DrawLine(HDC dc, int x1, int y1, int x2, int y2, int sysColor) {
  HPEN pen = CreatePen(PS_SOLID, 1, GetSysColor(sysColor));
  HGDIOBJ old = SelectObject(dc, pen);
  MoveToEx(dc, x1, y1, nullptr);
  LineTo(dc, x2, y2);
  SelectObject(dc, old);
  DeleteObject(pen);
}



// A change repaints the parent's window: the old place as well as the new one.
class TGraphicPeer : public TPeer {
 public:
  explicit TGraphicPeer(TControl& control) : FControl(control) {}
  // The kind of change does not matter, as the whole client area is repainted. Without a parent,
  // or before the parent has a window, there is nothing to invalidate.
  void Changed(TChange) override {
    TWinControl* parent = FControl.Parent();
    if (TWindowPeer* p = parent ? WindowPeerOf(*parent) : nullptr) InvalidateRect(p->Hwnd(), nullptr, TRUE);
  }
  // `place`: the control's bounds at the dpi of the parent's window.
  virtual void Paint(HDC dc, const TRect& place, int dpi) = 0;

 private:
  TControl& FControl;
};

class TImagePeer : public TGraphicPeer {
 public:
  explicit TImagePeer(TImage& image) : TGraphicPeer(image), FImage(image) {}
  void Paint(HDC dc, const TRect& b, int dpi) override {
    // Loaded at the design dpi whatever the screen's, because the scaling is done while copying
    // below. The bitmap is cached, so it is deselected at the end but not deleted; one that cannot
    // be loaded draws nothing.
    HBITMAP bmp = LoadPictureBitmap(FImage.Picture(), DesignDpi);
    if (!bmp) return;
    BITMAP info{};
    GetObjectW(bmp, sizeof info, &info);
    HDC mem = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(mem, bmp);
    if (FImage.Stretch) {
      SetStretchBltMode(dc, HALFTONE);
      StretchBlt(dc, b.Left, b.Top, b.Width, b.Height, mem, 0, 0, info.bmWidth, info.bmHeight, SRCCOPY);
    } else {
      const int width = ScaleToDpi(info.bmWidth, dpi), height = ScaleToDpi(info.bmHeight, dpi);
      // A 32 pixel wide bitmap at 144 dpi becomes 48 wide; centred in a box at 10 that is 100
      // wide, it starts at 10 + (100 - 48) / 2 = 36. A bitmap wider than the box starts left of
      // it, and the clip below cuts both sides.
      const int x = FImage.Center ? b.Left + (b.Width - width) / 2 : b.Left;
      const int y = FImage.Center ? b.Top + (b.Height - height) / 2 : b.Top;
      IntersectClipRect(dc, b.Left, b.Top, b.Right(), b.Bottom());
      if (dpi == DesignDpi) {
        BitBlt(dc, x, y, width, height, mem, 0, 0, SRCCOPY);
      } else {
        SetStretchBltMode(dc, HALFTONE);
        StretchBlt(dc, x, y, width, height, mem, 0, 0, info.bmWidth, info.bmHeight, SRCCOPY);
      }
      // Without this, controls painted later on the same device context would be cut to this box.
      SelectClipRgn(dc, nullptr);
    }
    SelectObject(mem, old);
    DeleteDC(mem);
  }

 private:
  TImage& FImage;
};

class TLabelPeer : public TGraphicPeer {
 public:
  explicit TLabelPeer(TLabel& label) : TGraphicPeer(label), FLabel(label) {}
  void Paint(HDC dc, const TRect&, int dpi) override {
    // The place passed in is ignored, since the text may need more room than the designed box.
    // Background and text both use the grown rectangle.
    const TRect shown = ShownLabelBounds(FLabel, dc, dpi);
    RECT r{shown.Left, shown.Top, shown.Right(), shown.Bottom()};
    if (!FLabel.Transparent) {
      HBRUSH br = CreateSolidBrush(ToColorRef(FLabel.Color()));
      FillRect(dc, &r, br);
      DeleteObject(br);
    }
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, FLabel.Enabled() ? ToColorRef(FLabel.Font().Color) : GetSysColor(COLOR_GRAYTEXT));
    HGDIOBJ old = SelectObject(dc, FontHandle(FLabel.Font(), dpi));
    const std::wstring text = Widen(FLabel.Caption());
    // The wrap flag and font must match those in ShownLabelBounds, or the text would not fit the
    // rectangle measured there.
    UINT flags = FLabel.WordWrap ? DT_WORDBREAK : DT_SINGLELINE;
    if (FLabel.Alignment == TAlignment::Center) flags |= DT_CENTER;
    if (FLabel.Alignment == TAlignment::RightJustify) flags |= DT_RIGHT;
    DrawTextW(dc, text.c_str(), int(text.size()), &r, flags);
    SelectObject(dc, old);
  }

 private:
  TLabel& FLabel;
};

class TBevelPeer : public TGraphicPeer {
 public:
  explicit TBevelPeer(TBevel& bevel) : TGraphicPeer(bevel), FBevel(bevel) {}
  void Paint(HDC dc, const TRect& b, int) override {
    RECT r{b.Left, b.Top, b.Right(), b.Bottom()};
    switch (FBevel.Shape) {
      case TBevelShape::TopLine: DrawLine(dc, r.left, r.top, r.right, r.top, COLOR_BTNSHADOW); break;
      // The bottom and right of a RECT lie just outside it: a bevel at 10 that is 20 high has
      // bottom 30, so its last row is 29.
      case TBevelShape::BottomLine: DrawLine(dc, r.left, r.bottom - 1, r.right, r.bottom - 1, COLOR_BTNSHADOW); break;
      case TBevelShape::LeftLine: DrawLine(dc, r.left, r.top, r.left, r.bottom, COLOR_BTNSHADOW); break;
      case TBevelShape::RightLine: DrawLine(dc, r.right - 1, r.top, r.right - 1, r.bottom, COLOR_BTNSHADOW); break;
      // Box gets a single sunken edge; the shapes not named above get an etched one.
      default: DrawEdge(dc, &r, FBevel.Shape == TBevelShape::Box ? BDR_SUNKENOUTER : EDGE_ETCHED, BF_RECT); break;
    }
  }

 private:
  TBevel& FBevel;
};

class TPaintBoxPeer : public TGraphicPeer {
 public:
  explicit TPaintBoxPeer(TPaintBox& box) : TGraphicPeer(box), FBox(box) {}
  // The handler draws in 96-dpi pixels; the mapping mode scales its lines and fonts.
  void Paint(HDC dc, const TRect& b, int dpi) override {
    // Saves the origin, mapping mode, clip and selected objects in one go, so that the controls
    // painted next start from the state the caller set up.
    const int saved = SaveDC(dc);
    // Viewport coordinates are device pixels, so the scaled bounds fit here, and the handler's 0,
    // 0 becomes the corner of the box.
    SetViewportOrgEx(dc, b.Left, b.Top, nullptr);
    if (dpi != DesignDpi) {
      // The mode has to be set first, as the extents are ignored in the default one. At 144 dpi,
      // 96 logical units cover 144 pixels, so a handler's x of 10 lands 15 pixels into the box.
      SetMapMode(dc, MM_ANISOTROPIC);
      SetWindowExtEx(dc, DesignDpi, DesignDpi, nullptr);
      SetViewportExtEx(dc, dpi, dpi, nullptr);
    }
    // The clip is given in logical units, hence the unscaled width and height.
    IntersectClipRect(dc, 0, 0, FBox.Width(), FBox.Height());
    {
      TGdiCanvas canvas(dc);
      Application.Guard([&] { FBox.Paint(canvas); });
    }
    RestoreDC(dc, saved);
  }

 private:
  TPaintBox& FBox;
};

template <class TKindPeer, class TKind>
void AttachGraphicPeer(TKind& control, HWND) {
  // The window handle goes unused: a graphic control only needs its peer, which finds the parent
  // when something changes.
  control.AttachPeer(std::make_unique<TKindPeer>(control));
}

}  // namespace

TRect ShownLabelBounds(const TLabel& label, HDC dc, int dpi) {
  const TRect box = ScaleToDpi(label.Bounds(), dpi);
  HGDIOBJ old = SelectObject(dc, FontHandle(label.Font(), dpi));
  const std::wstring text = Widen(label.Caption());
  RECT needed{0, 0, box.Width, box.Height};
  // DT_CALCRECT draws nothing and only sets the size needed: a single line sets the width, wrapped
  // text grows downwards.
  DrawTextW(dc, text.c_str(), int(text.size()), &needed, (label.WordWrap ? DT_WORDBREAK : DT_SINGLELINE) | DT_CALCRECT);
  // An italic last letter leans out beyond the advance the extent counts.
  ABC last{};
  // A negative abcC is the overhang, so -2 widens the rectangle by 2. The empty test must come
  // first, as back() needs a character; where the font gives no ABC widths, the extent stays as
  // measured.
  if (!text.empty() && GetCharABCWidthsW(dc, text.back(), text.back(), &last) && last.abcC < 0) needed.right -= last.abcC;
  SelectObject(dc, old);
  return GrowToFit(box, needed.right, needed.bottom, label.Alignment);
}

// Controls later in the list are painted over earlier ones. Those with a window of their own, or
// with no peer yet, fail the cast and are skipped. Without a parent window the design dpi is used.
void PaintGraphicChildren(TWinControl& parent, HDC dc) {
  TWindowPeer* parentPeer = WindowPeerOf(parent);
  const int dpi = parentPeer ? WindowDpi(parentPeer->Hwnd()) : DesignDpi;
  for (TControl* c : parent.Controls()) {
    if (!c->Visible()) continue;
    if (auto* graphic = dynamic_cast<TGraphicPeer*>(c->Peer())) graphic->Paint(dc, ScaleToDpi(c->Bounds(), dpi), dpi);
  }
}

void AddGraphicPeers(TPeerKinds& kinds) {
  kinds.Add<TLabel>(AttachGraphicPeer<TLabelPeer, TLabel>);
  kinds.Add<TImage>(AttachGraphicPeer<TImagePeer, TImage>);
  kinds.Add<TBevel>(AttachGraphicPeer<TBevelPeer, TBevel>);
  kinds.Add<TPaintBox>(AttachGraphicPeer<TPaintBoxPeer, TPaintBox>);
}

}  // namespace ui
